// The real main scene, run headless: found a company through the panel's
// controls, tap, unlock production, let time pass, buy one of each upgrade,
// save, rebuild the scene from the store and find the same state.

#include "scene/MainScene.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/GameManager.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Text.hpp"
#include "goals/MissionHandler.hpp"
#include "scene/DataFileError.hpp"
#include "services/PlayService.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace tessivane::test {
namespace {

// Plays the game through its named controls and checks the resulting state in GameData against the
// texts on screen. The fixture only builds the scene; tests that need a company call Found
// themselves, so the first start can be seen unfounded. Amounts are exact because taps run without
// frames between them, and time passes only where a test asks the harness for it. Rebuild imitates
// a restart in which the harness's store alone carries the state over. The last test needs no
// scene and loads a damaged table directly.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

class MainSceneTest : public ::testing::Test {
protected:
    MainSceneTest() {
        GameData::ResetDataInstance();
        Build();
    }
    ~MainSceneTest() override {
        main.reset();
        GameData::ResetDataInstance();
    }

    void Build() {
        main = std::make_unique<MainScene>(h.scene(), SceneData::Load(kDataDir));
        h.RunFrame();
    }
    // A new process on the same store: fresh statics, the scene built again.
    void Rebuild() {
        // The old scene is destroyed before the harness restarts and the data is reset. Without
        // the reset, the checks after a rebuild could read values still in memory instead of those
        // loaded from the store.
        main.reset();
        h.Restart();
        GameData::ResetDataInstance();
        Build();
    }
    GameObject* Object(std::string_view name) const { return main->index().Object(name); }
    // Returns a reference into the live Text component, so use it at once: it follows later
    // changes of the text and does not survive Rebuild.
    const std::string& TextOf(std::string_view name) const {
        return main->index().Get<Text>(name)->text;
    }
    // No frame runs between taps, so even thousands of them let no time pass and no automatic sale
    // mixes into the balance. The first refused tap ends the loop, but the calling test goes on.
    void Tap(int times) const {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(main->Press("TapArea"));
        }
    }
    void Found() {
        ASSERT_TRUE(Object("NewGamePanel")->activeInHierarchy());
        main->Type("PlayerNameInput", "Ada");
        main->Type("CompanyNameInput", "Loom & Co");
        h.RunFrame();
        // Both names are filled in, so the missing avatar is the one thing left to hold the button
        // back.
        EXPECT_FALSE(main->Press("ReadyButton")) << "no avatar chosen yet";
        ASSERT_TRUE(main->Press("AvatarButton0"));
        h.RunFrame();
        ASSERT_TRUE(main->Press("ReadyButton"));
        EXPECT_FALSE(Object("NewGameStepOne")->activeSelf());
        ASSERT_TRUE(Object("NewGameStepTwo")->activeInHierarchy());
        main->Type("ProductNameInput", "Socks");
        ASSERT_TRUE(main->Press("ProductButton2"));
        h.RunFrame();
        ASSERT_TRUE(main->Press("ReadyButtonTwo"));
        h.RunFrame();
    }

    // Where the first-run tutorial leaves a founded company: finished, with
    // its first three missions drawn (the tutorial itself is played in the
    // tutorial's end-to-end test).
    void PastTheTutorial() {
        info().tutorialFinised = true;
        h.scene().FindObjectOfType<MissionHandler>()->DrawFirstMissions();
    }

    // These accessors fetch the instance on each call instead of keeping a reference, so they stay
    // right after ResetDataInstance in Rebuild.
    GameData& data() const { return GameData::dataInstance(); }
    GameInformation& info() const { return data().gameInfo; }
    FloorInformation& floor() const { return data().floorInfo; }

    SceneHarness h;
    std::unique_ptr<MainScene> main;
};

TEST_F(MainSceneTest, FirstStartOpensTheFoundingPanelAndShowsTheFreshPrices) {
    EXPECT_TRUE(Object("NewGamePanel")->activeSelf());
    EXPECT_EQ(TextOf("ManualFormula"), "6.000K");
    EXPECT_EQ(TextOf("AutoLevel"), "Locked");
    EXPECT_EQ(TextOf("CashTextBox"), "0");
    EXPECT_EQ(h.ErrorCount(), 0U);
}

TEST_F(MainSceneTest, AWholeFirstSessionSurvivesARestart) {
    Found();
    PastTheTutorial();
    EXPECT_FALSE(Object("NewGamePanel")->activeSelf());
    EXPECT_EQ(info().PlayerName, std::string("Ada"));
    EXPECT_EQ(floor().CompanyName, std::string("Loom & Co"));
    EXPECT_EQ(floor().ProductName, std::string("Socks"));
    EXPECT_EQ(info().PlayerAvatar, 0);
    EXPECT_EQ(info().PlayerProduct, 2);
    EXPECT_EQ(TextOf("ProfileCompany"), "CEO of Loom & Co");
    EXPECT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey)) << "founding saves";

    Tap(50);
    EXPECT_EQ(info().totalCash, BigInt(50));
    EXPECT_EQ(TextOf("CashTextBox"), "50");
    ASSERT_TRUE(main->Press("AutoBuyButton")); // production is sold for 50 while locked
    EXPECT_EQ(floor().AutoProductionLevel, 1);
    EXPECT_EQ(info().totalCash, BigInt(0));

    // 100 s at 5 s a cycle make 20 automatic sales. The counter adds them to the 50 taps, giving
    // 70, and the cash goes from 0 to 100, so each sale paid 5.
    h.RunFor(100.0);
    EXPECT_EQ(floor().SalesCounter, 50 + 20) << "twenty sales of a 5 s cycle";
    EXPECT_EQ(info().totalCash, BigInt(100));
    EXPECT_EQ(TextOf("AutoLevel"), "Level: 1");

    // Money for one of each money upgrade from taps; diamonds come from
    // resets, which this session has not made.
    const int price = 6000 + 200 + 150 + 120 + 390;
    Tap(price - 100);
    info().resetCurrency = 10 + 15 + 12 + 25;
    for (const char* control : {"ManualBuyButton", "AutoBuyButton", "MarketingBuyButton",
                                "OfflineIncomeBuyButton", "LevelBuyButton"}) {
        ASSERT_TRUE(main->Press(control));
    }
    ASSERT_TRUE(main->Press("DiamondTabButton"));
    EXPECT_TRUE(Object("DiamondMenu")->activeSelf());
    for (const char* control : {"ManualResetBuyButton", "AutoResetBuyButton",
                                "DiscountResetBuyButton", "BoxPriceResetBuyButton"}) {
        ASSERT_TRUE(main->Press(control));
    }
    // The purchases ran without a frame between them; this one lets the texts and the button's
    // alpha catch up before they are read.
    h.RunFrame();

    EXPECT_EQ(info().totalCash, BigInt(0));
    EXPECT_EQ(info().resetCurrency, 0);
    EXPECT_EQ(floor().ManualProductionLevel, 2);
    EXPECT_EQ(floor().ManualProduction, BigInt(2));
    EXPECT_EQ(floor().AutoProduction, BigInt(6));
    EXPECT_EQ(floor().Marketing, 2);
    EXPECT_FLOAT_EQ(floor().TimeToAutoClick, 4.8f);
    EXPECT_EQ(floor().OfflineIncomeMultiplier, BigInt(7));
    EXPECT_EQ(floor().FloorLevel, 2);
    EXPECT_EQ(floor().MarketResearchBonus, 1);
    EXPECT_EQ(floor().AutoProductionInstanceLevel, 1);
    EXPECT_EQ(floor().DiscountResetLevel, 1);
    EXPECT_EQ(floor().BoxPrice, BigInt(1));
    EXPECT_EQ(floor().SalesPerClick, 2);
    EXPECT_EQ(TextOf("ManualLevel"), "Level: 2");
    EXPECT_EQ(TextOf("FloorLevelTextBox"), "Level: 2");
    EXPECT_EQ(TextOf("MarketingDescription"), "Spread the word!\nSales speed: 4.8s");
    EXPECT_FLOAT_EQ(main->index().Get<CanvasGroup>("ManualBuyButton")->alpha, 0.7f);

    // The open menu hides the row of menu buttons until it is closed.
    ASSERT_TRUE(main->Press("MenuOverlay"));
    h.RunFor(0.5);
    // The taps passed six tap milestones; each is paid once the paper
    // airplane of the one before has landed.
    h.RunFor(25.0);
    // Production went on selling during these seconds, so cash and sales are no longer round
    // numbers, and the checks after the restart do not compare the cash.
    EXPECT_EQ(info().ClickMilestone, 6);
    ASSERT_TRUE(main->Press("SettingsButton"));
    ASSERT_TRUE(main->Press("SaveProgressButton"));
    const std::string saved = PlayerPrefs::GetString(GameData::StorageKey);

    Rebuild();
    EXPECT_FALSE(Object("NewGamePanel")->activeSelf()) << "a founded company opens no panel";
    EXPECT_EQ(info().PlayerName, std::string("Ada"));
    EXPECT_EQ(floor().CompanyName, std::string("Loom & Co"));
    EXPECT_EQ(floor().ManualProductionLevel, 2);
    EXPECT_EQ(floor().Marketing, 2);
    EXPECT_FLOAT_EQ(floor().TimeToAutoClick, 4.8f);
    EXPECT_EQ(floor().FloorLevel, 2);
    EXPECT_EQ(floor().BoxPrice, BigInt(1));
    EXPECT_EQ(floor().DiscountResetLevel, 1);
    EXPECT_EQ(floor().SalesCounter, floor().SalesToReset) << "capped at the reset target";
    // Unlike the sales counter, this one takes taps alone and is not capped: 50 + 6860 - 100 =
    // 6810.
    EXPECT_EQ(info().ClickCounter, 50 + price - 100);
    EXPECT_EQ(TextOf("ProfileCompany"), "CEO of Loom & Co");
    EXPECT_EQ(TextOf("ManualLevel"), "Level: 2");
    EXPECT_TRUE(main->parts().production->cycleRunning()) << "production restarts by itself";
    // Saving straight after loading must give the same text again. This compares the whole record,
    // so a field that was lost or altered on the way shows up even if no line above names it.
    main->parts().gameManager->OnDiskSave();
    EXPECT_EQ(PlayerPrefs::GetString(GameData::StorageKey), saved)
        << "the state read back is the state that was saved";
}

TEST_F(MainSceneTest, EveryControlIsReachableByItsName) {
    // Only presence in the index is asked, so controls on closed panels count too. EXPECT lets one
    // run report each missing name.
    for (const char* control : {"TapArea",
                                "ManualBuyButton",
                                "AutoBuyButton",
                                "MarketingBuyButton",
                                "OfflineIncomeBuyButton",
                                "LevelBuyButton",
                                "ManualResetBuyButton",
                                "AutoResetBuyButton",
                                "DiscountResetBuyButton",
                                "BoxPriceResetBuyButton",
                                "UpgradeTabButton",
                                "DiamondTabButton",
                                "StatisticsButton",
                                "SettingsButton",
                                "StatisticsCloseButton",
                                "SettingsCloseButton",
                                "SaveProgressButton",
                                "SignInButton",
                                "MusicToggleButton",
                                "SoundToggleButton",
                                "DroneAdButton",
                                "DroneRetrieveButton",
                                "DroneCloseButton",
                                "ReadyButton",
                                "ReadyButtonTwo",
                                "AvatarButton0",
                                "ProductButton0"}) {
        EXPECT_TRUE(main->index().Has(control)) << control;
    }
}

TEST_F(MainSceneTest, StatisticsPanelRefreshesWhileOpen) {
    Found();
    Tap(3);
    ASSERT_TRUE(main->Press("StatisticsButton"));
    h.RunFrame();
    // Three taps at one each, with production still locked, so nothing else adds to the profit.
    EXPECT_EQ(TextOf("StatisticsThisResetCash"), "$3");
    EXPECT_EQ(TextOf("StatisticsThisResetName"), "Socks's profit:");
    ASSERT_TRUE(main->Press("StatisticsCloseButton"));
    EXPECT_FALSE(Object("StatisticsPanel")->activeSelf());
}

// Before the first reset no run is recorded: the best and last run rows
// have no product name to show, and still say what their value is.
TEST_F(MainSceneTest, EveryStatisticsRowHasACaptionBeforeAnyReset) {
    Found();
    ASSERT_TRUE(main->Press("StatisticsButton"));
    h.RunFrame();
    int rows = 0;
    for (const GameObject* row : Object("StatisticsCard")->children()) {
        if (!row->name.starts_with("StatisticsRow")) {
            continue;
        }
        ++rows;
        // The last text of a row is taken as its value, and its left edge is the line a caption
        // has to end at or before.
        const float valueLeft =
            row->GetComponentsInChildren<Text>().back()->gameObject()->CanvasRect().x;
        bool captioned = false;
        for (const Text* text : row->GetComponentsInChildren<Text>()) {
            const bool leftOfValue = text->gameObject()->CanvasRect().max().x <= valueLeft;
            // Any one non-empty text left of the value is enough. The value cannot pass as its own
            // caption, because its right edge lies beyond its own left edge.
            captioned = captioned || (leftOfValue && !text->text.empty());
        }
        EXPECT_TRUE(captioned) << row->name << " shows its value with no caption";
    }
    // Without this count, a changed row name would make the loop skip its rows and pass with
    // nothing checked.
    EXPECT_EQ(rows, 8);
}

TEST_F(MainSceneTest, DroneMoneyPopUpPaysThroughItsControls) {
    Found();
    main->parts().gameManager->OpenDronePopUp(5, 2);
    EXPECT_TRUE(Object("DronePopUp")->activeSelf());
    EXPECT_EQ(TextOf("DroneValue"), "100");
    ASSERT_TRUE(main->Press("DroneRetrieveButton"));
    EXPECT_FALSE(Object("DronePopUp")->activeSelf());
    // Founding leaves the balance at 0, so the 100 shown in the pop-up is exactly what was paid.
    EXPECT_EQ(info().totalCash, BigInt(100));
}

TEST(MainSceneDataTest, ABadTableStopsTheStartNamingTheField) {
    const std::filesystem::path dir =
        std::filesystem::path(TESSIVANE_BINARY_DIR) / "scene-data-with-bad-table";
    std::filesystem::create_directories(dir);
    for (const char* file : {"units.json", "sounds.json", "pictures.json"}) {
        // Overwriting lets the test run again in a build directory that still holds the files of
        // the last run.
        std::filesystem::copy_file(kDataDir / file, dir / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::ifstream in(kDataDir / "economy.json");
    nlohmann::json economy = nlohmann::json::parse(in);
    economy["discountLevelReference"][3] = 0;
    // The stream is a temporary destroyed at the end of this statement, which flushes and closes
    // the file before SceneData::Load reads it.
    std::ofstream(dir / "economy.json") << economy.dump();
    try {
        (void)SceneData::Load(dir);
        // Reached only if Load returns normally. An exception of another type passes the handler
        // below, and Google Test reports it as a failure too.
        FAIL() << "a zero divisor was accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.ParamName(), "discountLevelReference[3]");
    }
}

} // namespace
} // namespace tessivane::test
