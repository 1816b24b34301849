/*
 * Works out expected money results over a run's state JSON, so that end-to-end tests have their
 * own figures to compare with. Values arrive as decimal strings through `Big` or as plain numbers
 * through `Int`, are combined as 64-bit integers, and go back into the state as strings.
 * `TapValue` and `SaleValue` share `BoxFactor`; `Bought` takes the cost from `Price`, subtracts
 * it, moves the fields of that upgrade and then advances matching missions. Prices and cycle times
 * that come from tables are read from a data file parsed once. Divisions come before
 * multiplications in several places, and that order decides the result.
 */
#include "e2e/StateRules.hpp"

#include "e2e/GameWorkspace.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace tessivane::e2e {

namespace {

// The unlock needs its own price: the `Production` formula multiplies by the level, which would
// give 0 at level 0.
constexpr std::int64_t kLockedProductionPrice = 50;

// Takes plain JSON numbers; a BigInt string makes `get` throw, so mixing up the two kinds of field
// fails loudly.
std::int64_t Int(const nlohmann::json& value) {
    return value.get<std::int64_t>();
}

constexpr int kUpgradeMission = 3;
constexpr int kLevelMission = 5;

// One more step on every unfinished mission of `type`, done at its target.
void CountMissions(nlohmann::json& state, int type, const char* progress, const char* target) {
    nlohmann::json& missions = state["gameInfo"]["missionList"];
    // A missing list becomes null through the lookup above, and then no mission is counted.
    if (!missions.is_array()) {
        return;
    }
    for (nlohmann::json& mission : missions) {
        if (mission["missionType"].get<int>() != type) {
            continue;
        }
        const int goal = mission[target].get<int>();
        // The cap leaves finished missions as they are: at 5 of 5 the step gives min(6, 5) = 5. At
        // 4 of 5 it gives 5 and marks the mission done.
        const int now = std::min(mission[progress].get<int>() + 1, goal);
        mission[progress] = now;
        if (now == goal) {
            mission["isDone"] = true;
        }
    }
}

} // namespace

const nlohmann::json& StateRules::Economy() {
    // Parsed on the first call and kept until the program ends, so the returned reference stays
    // valid. If parsing throws, the next call tries again.
    static const nlohmann::json economy = nlohmann::json::parse(
        GameWorkspace::ReadFile(std::filesystem::path(TESSIVANE_DATA_DIR) / "economy.json"));
    return economy;
}

const nlohmann::json& StateRules::Franchises() {
    static const nlohmann::json franchises = nlohmann::json::parse(
        GameWorkspace::ReadFile(std::filesystem::path(TESSIVANE_DATA_DIR) / "franchises.json"));
    return franchises;
}

std::int64_t StateRules::Big(const nlohmann::json& value) {
    if (!value.is_string()) {
        throw std::invalid_argument("not a BigInt: " + value.dump());
    }
    // A number beyond 64 bits throws `std::out_of_range` instead of wrapping.
    return std::stoll(value.get<std::string>());
}

std::int64_t StateRules::Balance(const nlohmann::json& state) {
    return Big(state["gameInfo"]["totalCash"]);
}

namespace {

std::int64_t BoxFactor(const nlohmann::json& floor) {
    const std::int64_t box = StateRules::Big(floor["BoxPrice"]);
    // A box price of 0 must not wipe out the income, so it counts as factor 1. A box price of 3
    // gives 6, and a temporary modifier of 2 then makes it 12.
    const std::int64_t factor = box > 0 ? box * 2 : 1;
    return factor * StateRules::Big(floor["TemporaryBoxPriceModifier"]);
}

} // namespace

std::int64_t StateRules::TapValue(const nlohmann::json& state) {
    const nlohmann::json& floor = state["floorInfo"];
    // The bonus is added before multiplying. With production 4, bonus 1, multiplier 2 and box
    // factor 6 a tap earns (4 + 1) * 2 * 6 = 60.
    return (Big(floor["ManualProduction"]) + Int(floor["MarketResearchBonus"])) *
           Big(state["gameInfo"]["ClickMilestoneMultiplier"]) * BoxFactor(floor);
}

std::int64_t StateRules::SaleValue(const nlohmann::json& state) {
    const nlohmann::json& floor = state["floorInfo"];
    std::int64_t sale =
        Big(floor["AutoProduction"]) * BoxFactor(floor) * Int(floor["AutoProductionLevel"]);
    const std::int64_t instance = Int(floor["AutoProductionInstanceLevel"]);
    if (instance > 0) {
        // Adds a tenth of the base sale per instance level, truncated before it is multiplied: a
        // sale of 25 at instance level 3 gains 2 * 3 = 6, not 7.
        sale += sale / 10 * instance;
    }
    return sale * Int(state["gameInfo"]["FloorMilestoneMultiplier"]);
}

std::int64_t StateRules::Price(const nlohmann::json& state, Upgrade upgrade) {
    const nlohmann::json& floor = state["floorInfo"];
    // Throws rather than return a figure that ignores the discount.
    if (Int(floor["DiscountResetLevel"]) != 0) {
        throw std::invalid_argument("prices with a discount are not covered here");
    }
    // The first run, with `resetCount` 0, already doubles the formula prices; after one reset they
    // are tripled.
    const std::int64_t runs = Int(state["gameInfo"]["resetCount"]) + 2;
    switch (upgrade) {
    case Upgrade::TapIncome:
        return Big(floor["ManualProductionFormulaAssist"]) * runs;
    case Upgrade::UnlockProduction:
        return kLockedProductionPrice;
    case Upgrade::Production:
        return Big(floor["AutoProductionFormulaAssist"]) * Int(floor["AutoProductionLevel"]) * runs;
    case Upgrade::Marketing:
        return Big(floor["MarketingFormulaAssist"]) * Int(floor["MarketingLevel"]) * runs;
    case Upgrade::OfflineIncome:
        return Big(floor["OfflineIncomeFormulaAssist"]) * Int(floor["OfflineIncomeLevel"]) * runs;
    case Upgrade::Office:
        // The current level is the index of the next level's price; `at` throws once the table has
        // no further entry.
        return Economy()["LevelPrice"].at(Int(floor["FloorLevel"])).get<std::int64_t>();
    }
    throw std::invalid_argument("unknown upgrade");
}

nlohmann::json StateRules::Bought(nlohmann::json state, Upgrade upgrade) {
    // The price must be taken before the switch below, which changes the levels and assists it is
    // computed from.
    const std::int64_t price = Price(state, upgrade);
    state["gameInfo"]["totalCash"] = Big(Balance(state) - price);
    nlohmann::json& floor = state["floorInfo"];
    const std::int64_t r = Int(state["gameInfo"]["resetCount"]);
    // Raises a price base by whole fifths plus the reset count. The division truncates first: 103
    // with three fifths and r = 1 grows by 20 * 3 + 1 = 61 to 164.
    const auto grow = [&floor, r](const char* base, std::int64_t fifths) {
        const std::int64_t a = Big(floor[base]);
        floor[base] = Big(a + (a / 5 * fifths + r));
    };
    const auto count = [&floor](const char* field) { floor[field] = Int(floor[field]) + 1; };
    switch (upgrade) {
    case Upgrade::TapIncome:
        floor["ManualProduction"] = Big(Big(floor["ManualProduction"]) * 2);
        count("ManualProductionLevel");
        floor["ManualProductionFormulaAssist"] =
            Big(Big(floor["ManualProductionFormulaAssist"]) * (r + 10));
        count("ManualProductionCounter");
        break;
    case Upgrade::UnlockProduction:
        count("AutoProductionLevel");
        break;
    case Upgrade::Production:
        floor["AutoProduction"] = Big(Big(floor["AutoProduction"]) + 1);
        grow("AutoProductionFormulaAssist", 3);
        count("AutoProductionCounter");
        break;
    case Upgrade::Marketing: {
        count("Marketing");
        // Read after the count, so the cycle time is that of the step just bought. `get<float>`
        // rounds it to single precision before it is stored.
        const auto step = static_cast<std::size_t>(Int(floor["Marketing"]));
        floor["TimeToAutoClick"] = Economy()["floorTimeTable"]["timeRef"].at(step).get<float>();
        grow("MarketingFormulaAssist", 2);
        count("MarketingCounter");
        break;
    }
    case Upgrade::OfflineIncome:
        floor["OfflineIncomeMultiplier"] = Big(Big(floor["OfflineIncomeMultiplier"]) + 2);
        grow("OfflineIncomeFormulaAssist", 1);
        count("OfflineIncomeCounter");
        break;
    case Upgrade::Office:
        count("FloorLevel");
        // Keeps the price just paid, not the price of the next level.
        floor["LevelFormulaAssist"] = Big(price);
        break;
    }
    // Drawn missions count the purchase: an office level for the office
    // missions, every other upgrade but the unlock for the upgrade missions.
    if (upgrade == Upgrade::Office) {
        CountMissions(state, kLevelMission, "levelThatPlayerHas", "levelToComplete");
    } else if (upgrade != Upgrade::UnlockProduction) {
        CountMissions(state, kUpgradeMission, "upgradeThatPlayerHas", "upgradeToComplete");
    }
    return state;
}

const char* StateRules::ButtonOf(Upgrade upgrade) {
    switch (upgrade) {
    case Upgrade::TapIncome:
        return "ManualBuyButton";
    // Unlocking and raising production share one button.
    case Upgrade::UnlockProduction:
    case Upgrade::Production:
        return "AutoBuyButton";
    case Upgrade::Marketing:
        return "MarketingBuyButton";
    case Upgrade::OfflineIncome:
        return "OfflineIncomeBuyButton";
    case Upgrade::Office:
        return "LevelBuyButton";
    }
    return "";
}

} // namespace tessivane::e2e
