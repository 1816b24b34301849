/*
 * Builds the sample states the save tests start from, and turns a state into JSON so that two can
 * be compared as a whole. The late state is the base: it deliberately holds negative amounts,
 * which suit a pure round trip. The playable variant replaces those amounts, so the intake finds
 * nothing to repair in it.
 */
#include "state/save/SaveTestStates.hpp"

#include "state/MissionInfo.hpp"
#include "state/save/GameDataJson.hpp"

#include <memory>
#include <vector>

namespace tessivane::test {

GameData FreshState() {
    GameData data;
    data.gameInfo.PlayerName = std::string(GameData::NoNameYet);
    data.floorInfo.CompanyName = std::string(GameData::NoNameYet);
    return data;
}

GameData LateState() {
    GameData data;
    GameInformation& gi = data.gameInfo;
    FloorInformation& fi = data.floorInfo;
    gi.hasName = true;
    gi.tutorialFinised = true;
    gi.RemindLater = false;
    gi.PlayerAvatar = 3;
    gi.PlayerName = "Zoë Ångström";
    fi.CompanyName = "株式会社テスト 🚀";
    fi.ProductName = "Crème brûlée";
    // Only 647 below the largest 32-bit signed value.
    gi.ClickCounter = 2147483000;
    gi.resetCount = 7;
    gi.resetCurrency = 105;
    gi.bonusTimeLeft = 97.25f;
    gi.fillPercentageToSet = 0.1f;
    gi.timeLeftToBuildFloor = 1234.5f;
    gi.whichFloorBuilding = 4;
    fi.TimeToAutoClick = 0.35f;

    const BigInt big("123456789012345678901234567890");
    gi.totalCash = big * BigInt(1000000007);                        // four words, "DigitsArray"
    gi.allTimeCash = gi.totalCash * gi.totalCash;                   // seven words
    gi.thisResetCash = BigInt(3) - BigInt(5);                       // -2
    fi.ProfitCounter = BigInt(-5);                                  // side text "-1"
    fi.BoxPrice = BigInt(std::vector<std::uint8_t>{1, 2, 3, 4, 5}); // no side text
    // Makes 4294967296, one more than a 32-bit word can hold. Both run summaries get a copy of
    // this one number, which the round-trip test expects to find still shared.
    const BigInt lastRun = BigInt(4294967295u) + BigInt(1);
    gi.bestReset = ProductInfo{"Crème brûlée", 3, lastRun};
    gi.lastReset = ProductInfo{"Tea", 1, lastRun};
    // Copied, not computed again, so that the two members share one number.
    fi.TemporaryBoxPriceModifier = gi.ClickMilestoneMultiplier;
    fi.ResetUpgradeManualProductionModifier = BigInt(128);

    (*gi.isFloorOpen)[1] = true;
    (*gi.isColorOpen)[5] = true;
    // Relies on the default state already having its missions in place.
    MissionInfo& cash = (*gi.missionList)[0];
    cash.missionType = 2;
    cash.missionTitle = "Earn 1.5aa";
    cash.missionReward = "25 💎";
    cash.cashThatPlayerHas = -big;
    cash.cashToComplete = big;
    cash.diamondReward = 25;
    MissionInfo& taps = (*gi.missionList)[1];
    taps.missionType = 1;
    taps.clickThatPlayerHas = 500;
    taps.clickToComplete = 500;
    taps.isDone = true;
    data.lastLogin = "3/14/2024 11:59:59 PM";
    return data;
}

GameData PlayableLateState() {
    GameData data = LateState();
    // These three replace the late state's -2, -5 and negative mission cash.
    data.gameInfo.thisResetCash = BigInt(2);
    data.floorInfo.ProfitCounter = BigInt(5);
    (*data.gameInfo.missionList)[0].cashThatPlayerHas = BigInt(7);
    return data;
}

nlohmann::ordered_json Exact(const GameData& data) {
    return GameDataJson::ToJson(data, GameDataJson::BigIntForm::Exact);
}

} // namespace tessivane::test
