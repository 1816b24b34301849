#pragma once

// BotPolicy: how the simulated player spends its money.
//
//   cheapest        buys whatever it can afford that costs the least
//   greedy-income   buys what raised the production income most per unit
//                   of price the last time, and the office levels the reset
//                   asks for; tap income only when it taps, offline income
//                   only when it goes away
//   taps-only       buys nothing; taps (the first-run tutorial's purchase
//                   is still made, as the tutorial waits for it)

#include <optional>
#include <string_view>

namespace tessivane {

enum class BotPolicy { Cheapest, GreedyIncome, TapsOnly };

inline std::optional<BotPolicy> BotPolicyNamed(std::string_view name) {
    if (name == "cheapest") {
        return BotPolicy::Cheapest;
    }
    if (name == "greedy-income") {
        return BotPolicy::GreedyIncome;
    }
    if (name == "taps-only") {
        return BotPolicy::TapsOnly;
    }
    return std::nullopt;
}

inline std::string_view BotPolicyName(BotPolicy policy) {
    switch (policy) {
    case BotPolicy::Cheapest:
        return "cheapest";
    case BotPolicy::GreedyIncome:
        return "greedy-income";
    case BotPolicy::TapsOnly:
        return "taps-only";
    }
    return "?";
}

} // namespace tessivane
