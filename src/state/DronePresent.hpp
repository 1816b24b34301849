#pragma once

// DronePresent: what a caught drone's present is and what it pays. Its
// money is a share of the last office-level price, never less than the
// least present; the pop-up's text and the payout both read it here.

#include "numbers/BigInt.hpp"
#include "state/FloorInformation.hpp"

#include <cstdint>

namespace tessivane {

class DronePresent {
public:
    DronePresent() = delete;

    // The kinds of present (the `index` a drone passes to the pop-up).
    static constexpr std::int32_t kDiamonds = 1;
    static constexpr std::int32_t kMoney = 2;
    // The least money a present pays.
    static constexpr std::int32_t kLeastMoney = 100;

    // `quantity` per cent of the last office-level price.
    static BigInt MoneyShare(const FloorInformation& floor, std::int32_t quantity) {
        return floor.LevelFormulaAssist / BigInt(100) * BigInt(quantity);
    }
    // The share is below the least present, which is paid instead.
    static bool PaysLeast(const FloorInformation& floor, std::int32_t quantity) {
        return MoneyShare(floor, quantity) < BigInt(kLeastMoney);
    }
    // The money a present of `quantity` pays.
    static BigInt Money(const FloorInformation& floor, std::int32_t quantity) {
        const BigInt share = MoneyShare(floor, quantity);
        return share < BigInt(kLeastMoney) ? BigInt(kLeastMoney) : share;
    }
};

} // namespace tessivane
