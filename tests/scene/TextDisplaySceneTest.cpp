// The text display's texts on the real main scene, each in the state that
// produces it and reached the way a player reaches it: the drone present's
// value, the tracker's counters, the franchise prices and multipliers, the
// money achievements a tap reports, the menus the refresh writes, and the
// warning line's fade as the data file sets it.

#include "economy/GameManager.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Text.hpp"
#include "scene/DataFileError.hpp"
#include "scene/MainScene.hpp"
#include "scene/SpoiledDataFile.hpp"
#include "scene/TextDisplayData.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/TextManager.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tessivane::test {
namespace {

// Puts the game into a chosen state and compares the words and figures the main scene then shows.
// Most tests write to GameData, then press a control or run a frame so that the scene writes its
// texts, and read them back by node name. Expected prices, multipliers, thresholds, warnings and
// the fade time are read from the JSON files, while formatted figures are spelled out in the
// cases. Several tests run a table of cases on one scene, so what a case leaves behind matters to
// the next. The last test also feeds spoiled copies of texts.json to its loader.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

// Reads the file directly, past the scene's loaders, so an expectation follows the authored figure
// and a loader that changes it is noticed.
nlohmann::json DataJson(const std::string& file) {
    std::ifstream in(kDataDir / file);
    return nlohmann::json::parse(in);
}

class TextDisplaySceneTest : public ::testing::Test {
protected:
    // GameData is reset before the scene is built on it, so nothing is left over from another
    // test. The frame gives the scene its first refresh before a test reads a text.
    TextDisplaySceneTest() {
        GameData::ResetDataInstance();
        main = std::make_unique<MainScene>(h.scene(), SceneData::Load(kDataDir));
        h.RunFrame();
    }
    // The scene is destroyed before the data it works on is reset.
    ~TextDisplaySceneTest() override {
        main.reset();
        GameData::ResetDataInstance();
    }
    // Asks for the instance on each call and keeps no reference, because one test resets GameData
    // between its cases.
    GameInformation& info() const { return GameData::dataInstance().gameInfo; }
    FloorInformation& floor() const { return GameData::dataInstance().floorInfo; }
    // Gives the stored text even when the label is hidden. Whether it is on screen is a question
    // for Shown.
    const std::string& TextOf(std::string_view name) const {
        return main->index().Get<Text>(name)->text;
    }
    // False also when the object itself is active but a parent is not, as in a closed panel.
    bool Shown(std::string_view name) const {
        return main->index().Object(name)->activeInHierarchy();
    }

    // Declared before `main`, so the harness is still there when the scene built in it is
    // destroyed.
    SceneHarness h;
    std::unique_ptr<MainScene> main;
};

TEST_F(TextDisplaySceneTest, TheDronePresentShowsItsValue) {
    // `levelPrice` is text so that it can be turned into a BigInt; `kind` is 1 for diamonds and 2
    // for coins.
    struct Case {
        const char* what;
        const char* levelPrice; // the last office-level price
        std::int32_t quantity;
        std::int32_t kind;
        const char* shown;
    };
    // Coins are a hundredth of the level price times the quantity, and at least 100. A price of
    // 1,000,000 gives 10,000 times 20, shown as 200.0K; 2,000 gives 20 times 5, exactly 100;
    // 10,000 gives 100 times 9, or 900. The diamond case has a price too, which must not count: it
    // shows the quantity 4.
    const Case cases[] = {
        {"diamonds, as many as drawn", "300", 4, 1, "4"},
        {"coins: the per cent of the level price", "1000000", 20, 2, "200.0K"},
        // 1% of 1,999 is 19 (whole hundredths first), times 5: 95, shown as the least.
        {"coins below the least present", "1999", 5, 2, "100"},
        {"coins exactly the least present", "2000", 5, 2, "100"},
        {"coins in plain digits below a thousand", "10000", 9, 2, "900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        floor().LevelFormulaAssist = BigInt(std::string(c.levelPrice));
        // The value is compared without running a frame, so opening the pop-up must write it.
        main->parts().gameManager->OpenDronePopUp(c.quantity, c.kind);
        EXPECT_TRUE(Shown("DronePopUp"));
        EXPECT_EQ(TextOf("DroneValue"), c.shown);
        // Closed again, so that Shown in the next case proves a new opening and not the old one.
        ASSERT_TRUE(main->Press("DroneCloseButton"));
    }
    // A present of no known kind leaves the value as it was.
    main->parts().gameManager->OpenDronePopUp(7, 3);
    // The 900 comes from the last case of the table; a case added after it changes this figure.
    EXPECT_EQ(TextOf("DroneValue"), "900");
}

// The five counters have different values, so a row connected to the wrong counter shows a wrong
// number.
TEST_F(TextDisplaySceneTest, TheTrackerShowsTheCountersWhenOpened) {
    info().droneCounter = 3;
    info().wheelCounter = 12;
    info().customizationCounter = 1;
    info().diamondMenuCounter = 0;
    info().adCounter = 250;
    ASSERT_TRUE(main->Press("StatisticsButton"));
    // The statistics menu gets a frame to open before the tracker's button inside it is pressed.
    h.RunFrame();
    ASSERT_TRUE(main->Press("StatisticsTrackerButton"));
    EXPECT_TRUE(Shown("TrackerPanel"));
    const std::pair<const char*, const char*> rows[] = {
        {"TrackerDrone", "3"},   {"TrackerWheel", "12"}, {"TrackerCustom", "1"},
        {"TrackerDiamond", "0"}, {"TrackerAd", "250"},
    };
    for (const auto& [text, shown] : rows) {
        EXPECT_EQ(TextOf(text), shown) << text;
    }
    // Written when opened: a later catch shows at the next opening.
    info().droneCounter = 4;
    EXPECT_EQ(TextOf("TrackerDrone"), "3");
    ASSERT_TRUE(main->Press("TrackerCloseButton"));
    EXPECT_FALSE(Shown("TrackerPanel"));
    ASSERT_TRUE(main->Press("StatisticsTrackerButton"));
    EXPECT_EQ(TextOf("TrackerDrone"), "4");
}

// Prices and multipliers are indexed differently. ticketPrice[level] is the price of the next
// level, so franchise 4 at level 4 shows entry 4, and level 5 has no next price and shows "max".
// The multiplier table also has an entry for level 0, which has no mark, so the mark numbered 2
// shows entry 3.
TEST_F(TextDisplaySceneTest, FranchiseRowsShowTheNextPriceAndTheMultipliers) {
    const nlohmann::json franchises = DataJson("franchises.json")["franchises"];
    // Levels 0 to 5, one per franchise, the fifth at the top level.
    const std::int32_t levels[] = {0, 1, 2, 4, 5};
    info().FranchiseOneLevel = levels[0];
    info().FranchiseTwoLevel = levels[1];
    info().FranchiseThreeLevel = levels[2];
    info().FranchiseFourLevel = levels[3];
    info().FranchiseFiveLevel = levels[4];
    h.RunFrame(); // the controller's refresh
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE("franchise " + std::to_string(f + 1));
        // The file counts franchises from 1 and the scene's nodes from 0: franchise1 is compared
        // with FranchisePrice0.
        const nlohmann::json& table = franchises["franchise" + std::to_string(f + 1)];
        const std::string n = std::to_string(f);
        const std::string price =
            levels[f] == 5 ? "max" : std::to_string(table["ticketPrice"][levels[f]].get<int>());
        EXPECT_EQ(TextOf("FranchisePrice" + n), price);
        // Each level's mark is labelled with the multiplier that level gives.
        for (int level = 0; level < 5; ++level) {
            // The labels do not depend on the level reached: the five marks are compared for each
            // franchise, whatever its level.
            EXPECT_EQ(TextOf("FranchiseMultiplier" + n + std::to_string(level)),
                      "x" + std::to_string(table["multiplier"][level + 1].get<int>()));
        }
    }
}

// A tap moves the counter by one step at most. With the billion reached and nothing reported yet,
// one tap gives 1 and not 2; the second is reported by a tap that starts from 1. At 5 there is
// nothing left to report.
TEST_F(TextDisplaySceneTest, ATapReportsTheMoneyAchievementsOneAtATime) {
    const nlohmann::json thresholds = DataJson("services.json")["achievements"]["thresholds"];
    struct Case {
        const char* what;
        std::int32_t counter;    // achievements reported so far
        std::string allTimeCash; // before the tap
        std::int32_t counterAfter;
    };
    // The thresholds are stored as text in the file, so they go into BigInt without passing
    // through a number type.
    const std::string million = thresholds["millionaire"].get<std::string>();
    const std::string billion = thresholds["billionaire"].get<std::string>();
    const Case cases[] = {
        {"short of the first", 0, "0", 0},
        {"the first reached", 0, million, 1},
        {"past two, only the next one", 0, billion, 1},
        {"the second reached", 1, billion, 2},
        {"all five reported: no more checks", 5, billion, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are written before each tap, since the tap before may have changed them. The
        // cases therefore do not build on one another.
        info().cashAchievementCounter = c.counter;
        info().allTimeCash = BigInt(c.allTimeCash);
        ASSERT_TRUE(main->Press("TapArea"));
        // Compared right after the press, without a frame: the tap itself does the reporting.
        EXPECT_EQ(info().cashAchievementCounter, c.counterAfter);
    }
}

// What the controller's refresh writes every frame, in the state that
// produces it: the upgrade rows' levels and previews, their tops, the
// diamond rows locked, bought and at their top, and the balances.
TEST_F(TextDisplaySceneTest, TheRefreshWritesTheMenusFromTheState) {
    using Texts = std::vector<std::pair<const char*, std::string>>;
    // `state` changes a few fields of a new game, and `shown` lists the nodes to compare after one
    // frame. Nodes not listed are not looked at.
    struct Case {
        const char* what;
        std::function<void(FloorInformation&, GameInformation&)> state;
        Texts shown;
    };
    // The previews show the next purchase. Sales speed goes from 3.2 s to 3 s, but from 3.0 s to
    // 2.9 s, so the step is smaller from 3 s down. A discount level is worth 15%: level 5 gives
    // 75% and previews 90%, and level 6 is the top. The production row gains 10% a level, so level
    // 2 reads 20% and previews 30%. The coin packs are worth half, one and two times the
    // office-level price.
    const Case cases[] = {
        {"part-way: production locked, marketing above 3 s",
         [](FloorInformation& f, GameInformation& g) {
             f.ManualProductionLevel = 3;
             f.AutoProductionLevel = 0;
             f.MarketingLevel = 2;
             f.TimeToAutoClick = 3.2f;
             f.OfflineIncomeLevel = 2;
             f.OfflineIncomeMultiplier = 10;
             f.FloorLevel = 4;
             g.availableRollCount = 7;
             g.playerTickets = 12;
             g.resetCurrency = 45;
         },
         {{"ManualLevel", "Level: 3"},
          {"AutoLevel", "Locked"},
          {"AutoNext", "Next: 1"},
          {"MarketingLevel", "Level: 2"},
          {"MarketingDescription", "Spread the word!\nSales speed: 3.2s"},
          {"MarketingNext", "Next: 3s"},
          {"OfflineIncomeLevel", "Level: 2"},
          {"OfflineIncomeDescription", "Max idle time: 120 min\nIdle production percentage: 10%"},
          {"OfflineIncomeNext", "Next: 12%"},
          {"FloorLevelTextBox", "Level: 4"},
          {"RollCount", "Rolls: 7"},
          {"TicketTextBox", "12"},
          {"ResetCurrencyBox", "45"}}},
        {"the tap income at its top",
         [](FloorInformation& f, GameInformation&) {
             // Level 6 with its five purchases done is the end of the row: the level and the price
             // read MAX, and the preview is emptied.
             f.ManualProductionLevel = 6;
             f.ManualProductionCounter = 5;
         },
         {{"ManualLevel", "Level: MAX"}, {"ManualFormula", "MAX"}, {"ManualNext", ""}}},
        // A row's five purchases done wait for the next tap income level.
        {"the other rows full at the tap income level",
         [](FloorInformation& f, GameInformation&) {
             // The other rows stand at the tap income's level with five purchases done. Their
             // price reads MAX although they are not finished, so the level still reads "Level:
             // 3".
             f.ManualProductionLevel = 3;
             f.AutoProductionLevel = 3;
             f.AutoProductionCounter = 5;
             f.MarketingLevel = 3;
             f.MarketingCounter = 5;
             f.OfflineIncomeLevel = 3;
             f.OfflineIncomeCounter = 5;
         },
         {{"AutoLevel", "Level: 3"},
          {"AutoFormula", "MAX"},
          {"AutoNext", ""},
          {"MarketingFormula", "MAX"},
          {"MarketingNext", ""},
          {"OfflineIncomeFormula", "MAX"},
          {"OfflineIncomeNext", ""}}},
        {"a marketing preview at 3 s and below",
         [](FloorInformation& f, GameInformation&) { f.TimeToAutoClick = 3.0f; },
         {{"MarketingNext", "Next: 2.9s"}}},
        {"diamond rows locked",
         [](FloorInformation& f, GameInformation&) {
             // Level 0 reads as locked, but the preview must still show what the first purchase
             // gives.
             f.MarketResearchBonus = 0;
             f.AutoProductionInstanceLevel = 0;
             f.DiscountResetLevel = 0;
             f.BoxPrice = 0;
         },
         {{"ManualResetLevel", "Locked"},
          {"ManualResetNextLevel", "Next Level: +1"},
          {"AutoResetLevel", "Locked"},
          {"AutoResetNextLevel", "Next Level: 10%"},
          {"DiscountResetLevel", "Locked"},
          {"DiscountResetNextLevel", "Next Level: 15%"},
          {"BoxPriceResetLevel", "Locked"},
          {"BoxPriceResetNextLevel", "Next Level: 100%"}}},
        {"diamond rows bought",
         [](FloorInformation& f, GameInformation&) {
             f.MarketResearchBonus = 3;
             f.AutoProductionInstanceLevel = 2;
             f.DiscountResetLevel = 5;
             f.BoxPrice = 2;
         },
         {{"ManualResetLevel", "Level: 3"},
          {"ManualResetDescription", "Work hard! Play hard! Raise your new product price by 3!"},
          {"ManualResetNextLevel", "Next Level: +4"},
          {"AutoResetLevel", "Level: 2"},
          {"AutoResetDescription", "Brand new machinery!\r\nMore 20% Production!"},
          {"AutoResetNextLevel", "Next Level: 30%"},
          {"DiscountResetLevel", "Level: 5"},
          {"DiscountResetDescription", "Guess what? New providers!\r\n75% cost reduction!"},
          {"DiscountResetNextLevel", "Next Level: 90%"},
          {"BoxPriceResetLevel", "Level: 2"},
          {"BoxPriceResetDescription", "New supervisor in the house!\r\nSales per tap: 2"},
          {"BoxPriceResetNextLevel", "Next Level: 300%"}}},
        {"the discount at its top",
         [](FloorInformation& f, GameInformation&) { f.DiscountResetLevel = 6; },
         {{"DiscountResetFormula", "Max"},
          {"DiscountResetNextLevel", "Max Level"},
          {"DiscountResetDescription", "Guess what? New providers!\r\n90% cost reduction!"}}},
        {"the coin packs from the office-level price",
         [](FloorInformation& f, GameInformation&) { f.LevelFormulaAssist = BigInt(1000000); },
         {{"CoinPackButton1Caption", "500.0K"},
          {"CoinPackButton2Caption", "1.000M"},
          {"CoinPackButton3Caption", "2.000M"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes before `state`, so a case differs from a new game just in the fields it
        // sets. The scene is not rebuilt and still holds the last case's texts, so the refresh has
        // to overwrite them.
        GameData::ResetDataInstance();
        c.state(floor(), info());
        // One frame must be enough for the refresh to write the texts.
        h.RunFrame();
        for (const auto& [text, shown] : c.shown) {
            EXPECT_EQ(TextOf(text), shown) << text;
        }
    }
}

// The warning line on the main screen: a warning stays 5 s, then fades over
// the data file's time; a second warning within the 5 s runs a fade of its
// own, so the line shows again after the first fade.
TEST_F(TextDisplaySceneTest, TheWarningLineHoldsThenFadesOverTheDataFilesTime) {
    // The timing below needs a fade shorter than 2.9 s, or the last wait would be negative, and
    // longer than about half a second, or the line would already be under 0.8 at the last check.
    const float fade = DataJson("texts.json")["warningFadeOutTime"].get<float>();
    // A reference to the live label, so the checks below read its present text and colour.
    const Text& line = *main->index().Get<Text>("WarningText");
    TextManager& texts = *main->parts().texts;
    texts.WarningText("Not enough coins yet");
    EXPECT_EQ(line.text, "Not enough coins yet");
    EXPECT_FLOAT_EQ(line.color.a, 1.0f);
    h.RunFor(3.0);
    // Given at 3 s, so its own hold ends at 8 s, while the first one still ends at 5 s.
    texts.WarningText("Still not enough");
    // This reaches 4.9 s, just before the first warning's hold ends.
    h.RunFor(1.9);
    EXPECT_FLOAT_EQ(line.color.a, 1.0f) << "faded before 5 s";
    // Half a fade past 5 s the alpha should be near 0.5. The wide limits leave room for the length
    // of a frame.
    h.RunFor(0.1 + fade / 2.0);
    EXPECT_GT(line.color.a, 0.2f);
    EXPECT_LT(line.color.a, 0.8f) << "not half way through its fade";
    // Now 0.2 s past the end of the first fade.
    h.RunFor(fade / 2.0 + 0.2);
    EXPECT_LE(line.color.a, 0.0f);
    // The waits add up to 8.1 s. The second fade starts from full opacity at 8 s, so the line that
    // had vanished is almost opaque again.
    h.RunFor(3.0 - fade - 0.1); // just past the second warning's 5 s
    EXPECT_GT(line.color.a, 0.8f) << "the second warning's fade did not run";
    EXPECT_EQ(line.text, "Still not enough");
}

// The refusing controls each show their own message from the data file; a
// purchase that goes through, or a row at its limit (its button reads MAX),
// shows none.
TEST_F(TextDisplaySceneTest, RefusedPressesShowTheirWarning) {
    const nlohmann::json warnings = DataJson("texts.json")["warnings"];
    // An empty `shown` means that the press must leave the warning line empty.
    struct Case {
        const char* what;
        std::function<void(GameData&)> setUp;
        bool unlockDiamondRows;
        const char* control;
        std::string shown;
    };
    // In this order: the diamond rows stay uncovered once unlocked.
    const std::vector<Case> cases = {
        {"tap income without the coins", [](GameData& d) { d.gameInfo.totalCash = 5; }, false,
         "ManualBuyButton", warnings["notEnoughCoins"]},
        {"office level without the coins", [](GameData& d) { d.gameInfo.totalCash = 5; }, false,
         "LevelBuyButton", warnings["notEnoughCoins"]},
        {"a locked diamond row", [](GameData& d) { d.gameInfo.resetCurrency = 1000; }, false,
         "DiscountResetLock", warnings["lockedUpgrade"]},
        {"a diamond row without the diamonds", [](GameData& d) { d.gameInfo.resetCurrency = 1; },
         true, "AutoResetBuyButton", warnings["notEnoughDiamonds"]},
        {"tap income bought", [](GameData& d) { d.gameInfo.totalCash = BigInt("1000000000"); },
         false, "ManualBuyButton", ""},
        {"tap income at its top level",
         [](GameData& d) {
             // The coins are plentiful here, so the missing warning is due to the row's limit and
             // not to a price that could be paid or refused.
             d.floorInfo.ManualProductionLevel = 6;
             d.gameInfo.totalCash = BigInt("1000000000000000000");
         },
         false, "ManualBuyButton", ""},
    };
    // Not const, because each case clears the line before its press.
    Text& line = *main->index().Get<Text>("WarningText");
    // The diamond rows are on this tab, and Shown below needs them on screen.
    ASSERT_TRUE(main->Press("DiamondTabButton"));
    floor().AutoProductionLevel = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GameData is not reset between these cases: what one sets stays until another overwrites
        // it, such as the low cash of the second case during the third.
        c.setUp(GameData::dataInstance());
        if (c.unlockDiamondRows) {
            // The count goes into the data and is also handed to VisualUnlock, so the stored state
            // and the covers on the rows agree. From here on the lock of the third case can no
            // longer be tested.
            floor().UnlockedUpgrades = 4;
            main->parts().upgrades->VisualUnlock(floor().UnlockedUpgrades);
        }
        // Without this the message of the case before would remain, and the cases that expect no
        // warning would fail.
        line.text.clear();
        h.RunFrame(); // the refresh prices the rows
        // Proves that the control is on screen, so an empty line comes from the press and not from
        // a hidden button.
        ASSERT_TRUE(Shown(c.control));
        main->Press(c.control);
        h.RunFrame();
        EXPECT_EQ(line.text, c.shown);
    }
}

// First the built scene must hold the authored time, then the loader alone is given one spoiled
// value after another. The scene is not rebuilt for these.
TEST_F(TextDisplaySceneTest, TheWarningFadeComesFromItsDataFile) {
    const float authored = DataJson("texts.json")["warningFadeOutTime"].get<float>();
    EXPECT_FLOAT_EQ(main->parts().texts->_fadeOutTime, authored);
    // The limits are tried from both sides, with 0 and -1.5 below and 600 above. The wrong types
    // are refused as well: 1.5 in quotes is a text and not a time, and 7 is not a message.
    for (const SpoiledValue& spoilt : {
             SpoiledValue{"zero", "/warningFadeOutTime", 0, "warningFadeOutTime"},
             SpoiledValue{"negative", "/warningFadeOutTime", -1.5, "warningFadeOutTime"},
             SpoiledValue{"too long", "/warningFadeOutTime", 600, "warningFadeOutTime"},
             SpoiledValue{"not a number", "/warningFadeOutTime", "1.5", "warningFadeOutTime"},
             SpoiledValue{"empty message", "/warnings/notEnoughCoins", "",
                          "warnings.notEnoughCoins"},
             SpoiledValue{"message not a text", "/warnings/lockedUpgrade", 7,
                          "warnings.lockedUpgrade"},
         }) {
        SCOPED_TRACE(spoilt.name);
        // ExpectRefused parses the file again on each call, so the spoiled values do not add up.
        ExpectRefused("texts.json", spoilt,
                      [](const DataFile& file) { return TextDisplayData::From(file); });
    }
}

} // namespace
} // namespace tessivane::test
