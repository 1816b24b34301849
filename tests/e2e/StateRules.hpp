#pragma once

// StateRules: the game's money rules written out again, independently of
// the game's code, over the `state` JSON of a run (BigInts are decimal
// strings there): what a tap and an automatic sale earn, what each money
// upgrade costs, and what buying it does to the state. Values stay small in
// these tests, so 64-bit integers are enough. Prices assume no discount.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace tessivane::e2e {

class StateRules {
public:
    enum class Upgrade {
        TapIncome,
        UnlockProduction,
        Production,
        Marketing,
        OfflineIncome,
        Office
    };

    static std::int64_t Big(const nlohmann::json& value);
    static nlohmann::json Big(std::int64_t value) { return std::to_string(value); }

    static std::int64_t Balance(const nlohmann::json& state);
    static std::int64_t TapValue(const nlohmann::json& state);
    static std::int64_t SaleValue(const nlohmann::json& state);

    // The price of the next purchase of `upgrade`.
    static std::int64_t Price(const nlohmann::json& state, Upgrade upgrade);
    // The state after buying `upgrade` at `Price`.
    static nlohmann::json Bought(nlohmann::json state, Upgrade upgrade);

    static const char* ButtonOf(Upgrade upgrade);

    // data/franchises.json as authored.
    static const nlohmann::json& Franchises();

private:
    static const nlohmann::json& Economy();
};

} // namespace tessivane::e2e
