// The first-run tutorial in the real executable: a first start on an empty
// data folder played through every screen with the controls the tutorial
// shows, a quit in the middle taken up again at the next start, the save as
// text opened over it, and a game imported in the middle of it.

#include "e2e/E2eTest.hpp"

#include <filesystem>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace tessivane::e2e {
namespace {

using Big = std::int64_t;

class TutorialE2eTest : public E2eTest {
protected:
    static int MissionsDrawn(const nlohmann::json& state) {
        int drawn = 0;
        for (const nlohmann::json& mission : state["gameInfo"]["missionList"]) {
            drawn += mission["missionType"].get<int>() != 0 ? 1 : 0;
        }
        return drawn;
    }
    // Each screenshot shows a line on the named text box of a card.
    void ExpectLinesShown(std::initializer_list<std::pair<const char*, const char*>> shots) {
        for (const auto& [shot, text] : shots) {
            EXPECT_GT(Shot(shot).InkIn(layout().PixelRect(text, 1)).pixels, 500) << shot;
        }
    }
    // The missions drawn, without their progress (which sales go on moving).
    static std::vector<std::string> MissionTitles(const nlohmann::json& state) {
        std::vector<std::string> titles;
        for (const nlohmann::json& mission : state["gameInfo"]["missionList"]) {
            titles.push_back(mission["missionTitle"].get<std::string>());
        }
        return titles;
    }
};

TEST_F(TutorialE2eTest, AFirstStartPlaysThroughEveryScreen) {
    ExpectRan(game.Play({"tutorial-welcome", "tutorial-to-seven", "tutorial-end"}));

    // Screen 1's taps are real taps, on a bank emptied when it opened.
    const nlohmann::json tapped = game.State("tutorial-tapped.json");
    EXPECT_EQ(tapped["gameInfo"]["hasName"], true);
    EXPECT_EQ(tapped["gameInfo"]["ClickCounter"], 5);
    EXPECT_EQ(StateRules::Balance(tapped), 5 * StateRules::TapValue(tapped));
    EXPECT_EQ(tapped["gameInfo"]["tutorialFinised"], false);

    // Screen 3 offers the first production level once the taps paid 50.
    const nlohmann::json before = game.State("tutorial-before-buy.json");
    EXPECT_EQ(StateRules::Balance(before), 50);
    EXPECT_EQ(before["floorInfo"]["AutoProductionLevel"], 0);
    const nlohmann::json bought = game.State("tutorial-bought.json");
    EXPECT_EQ(StateRules::Balance(bought), 0);
    EXPECT_EQ(bought["floorInfo"]["AutoProductionLevel"], 1);
    EXPECT_EQ(MissionsDrawn(bought), 0) << "missions come at the end";

    // The end: finished, three missions drawn, saved.
    const nlohmann::json finished = game.State("tutorial-finished.json");
    EXPECT_EQ(finished["gameInfo"]["tutorialFinised"], true);
    EXPECT_EQ(MissionsDrawn(finished), 3);
    const nlohmann::json stored = game.StoredState();
    EXPECT_EQ(stored["gameInfo"]["tutorialFinised"], true);
    // The store holds the end of the run (leaving saves), so the drawn missions
    // are compared, not the progress that later sales made on them.
    EXPECT_EQ(MissionTitles(stored), MissionTitles(finished));
    EXPECT_EQ(stored["floorInfo"]["AutoProductionLevel"], 1);

    // Production runs on its own afterwards: a sale within a cycle, no tap.
    const nlohmann::json producing = game.State("tutorial-producing.json");
    EXPECT_GE(StateRules::Balance(producing), StateRules::SaleValue(finished));
    EXPECT_EQ(producing["gameInfo"]["ClickCounter"], finished["gameInfo"]["ClickCounter"]);

    // Each screen's card shows its line; the last card is gone at the end.
    ExpectLinesShown({{"tutorial-welcome.png", "TutorialTextWelcome"},
                      {"tutorial-one.png", "TutorialText1"},
                      {"tutorial-two.png", "TutorialText2"},
                      {"tutorial-three.png", "TutorialText3"},
                      {"tutorial-seven.png", "TutorialText7"}});
    // Screen 3's card says its lines again from the first.
    const SDL_Rect line = layout().PixelRect("TutorialText3", 1);
    EXPECT_LT(Shot("tutorial-three-again.png").ChangedShare(Shot("tutorial-three-first.png"), line),
              0.01);
    EXPECT_GT(
        Shot("tutorial-three-second.png").ChangedShare(Shot("tutorial-three-first.png"), line),
        0.05);

    // The main screen shows through the dimming, darkened by its opacity: a
    // quarter while screen 3 points at it, none once the tutorial is over.
    const SDL_Rect office = layout().PixelRect("TutorialClickSpace", 1);
    const double dimmed = Shot("tutorial-three.png").Luminance(office);
    const double clear = Shot("tutorial-finished.png").Luminance(office);
    EXPECT_NEAR(dimmed / clear, 0.75, 0.05);

    const SDL_Rect card = layout().PixelRect("TutorialCard8", 1);
    EXPECT_GT(Shot("tutorial-finished.png").ChangedShare(Shot("tutorial-eight.png"), card), 0.3)
        << "the last screen's card is still there";
}

TEST_F(TutorialE2eTest, ScreenSevenLeadsThroughTheUpgradesTourAndBack) {
    // The tour is taken twice: screen 6's card starts it again. A control
    // pressed that is not on screen stops the run, so a finished run shows
    // each screen came in its turn.
    ExpectRan(
        game.Play({"tutorial-welcome", "tutorial-to-seven", "tutorial-tour-open", "tutorial-tour",
                   "tutorial-tour-again", "tutorial-tour", "tutorial-tour-close", "tutorial-end"}));
    ExpectLinesShown({{"tutorial-seven-first.png", "TutorialText7"},
                      {"tutorial-four.png", "TutorialText4"},
                      {"tutorial-five.png", "TutorialText5"},
                      {"tutorial-five-middle.png", "TutorialText5"},
                      {"tutorial-six.png", "TutorialText6"}});
    // Each screen's highlight is lit over the element it points at.
    for (const auto& [before, lit, highlight] :
         {std::tuple{"tutorial-four.png", "tutorial-four-highlight.png",
                     "TutorialUpgradesHighlight"},
          std::tuple{"tutorial-five.png", "tutorial-five-highlight.png",
                     "TutorialUpgradeRowHighlight"},
          std::tuple{"tutorial-six.png", "tutorial-six-highlight.png",
                     "TutorialMenuCloseHighlight"}}) {
        EXPECT_GT(Shot(lit).ChangedShare(Shot(before), layout().PixelRect(highlight, 1)), 0.3)
            << lit;
    }
    // The tour buys nothing on an empty bank: the level bought on screen 3
    // is the only one, and the end is the same as without the tour.
    const nlohmann::json toured = game.State("tour-five-done.json");
    EXPECT_EQ(toured["floorInfo"]["AutoProductionLevel"], 1);
    EXPECT_EQ(toured["gameInfo"]["tutorialFinised"], false);
    const nlohmann::json finished = game.State("tutorial-finished.json");
    EXPECT_EQ(finished["gameInfo"]["tutorialFinised"], true);
    EXPECT_EQ(MissionsDrawn(finished), 3);
    EXPECT_EQ(finished["floorInfo"]["AutoProductionLevel"], 1);

    // The tour's highlights do what the controls under them do: screen 4's
    // opens the upgrades menu, screen 5's production price refuses the
    // purchase on the warning line (the bank is empty), screen 6's closes
    // the menu before screen 7 points at the menu buttons.
    layout().OpenMenu("UpgradePageTab");
    const SDL_Rect productionRow = layout().PixelRect("AutoRow", 2);
    EXPECT_GT(Shot("tutorial-five.png").ChangedShare(Shot("tutorial-four.png"), productionRow), 0.5)
        << "screen 4 did not open the upgrades menu";
    ExpectLabelReads(Shot("tutorial-five-middle.png"), "WarningText",
                     WarningMessage("notEnoughCoins"));
    EXPECT_LT(
        Shot("tutorial-seven.png").ChangedShare(Shot("tutorial-seven-first.png"), productionRow),
        0.02)
        << "the menu is still open on screen 7";
}

TEST_F(TutorialE2eTest, TheSaveAsTextOpensOverItAndItGoesOnAfter) {
    // Every press is a finger's but the settings button's, which the
    // tutorial's dimming covers: the panels' controls over the tutorial and
    // the tutorial's own after they closed are pressed where they are drawn.
    ExpectRan(game.PlayText(ByFinger(GameWorkspace::ReadScript("tutorial-welcome") +
                                     GameWorkspace::ReadScript("tutorial-to-seven")) +
                            GameWorkspace::ReadScript("tutorial-save-text") +
                            ByFinger(GameWorkspace::ReadScript("tutorial-end"))));
    // The export gave the game in its tutorial.
    const std::string text = GameWorkspace::ReadFile(game.File("tutorial-export.txt"));
    ASSERT_GT(text.size(), 1000U) << "nothing was copied";
    const GameWorkspace::Result decoded =
        game.Tessivane({"save", "decode", game.File("tutorial-export.txt").string()});
    ExpectRan(decoded);
    const nlohmann::json exported = nlohmann::json::parse(decoded.out);
    EXPECT_EQ(exported["floorInfo"]["CompanyName"], "Widget Works");
    EXPECT_EQ(exported["gameInfo"]["tutorialFinised"], false);

    // The panel is drawn where the card was, and the card comes back as it was.
    const SDL_Rect card = layout().PixelRect("TutorialCard7", 1);
    const Screenshot before = Shot("tutorial-seven-card.png");
    EXPECT_GT(Shot("tutorial-export.png").ChangedShare(before, card), 0.3)
        << "the tutorial's card is drawn over the panel";
    EXPECT_GT(
        Shot("tutorial-export.png").InkIn(layout().PixelRect("SaveTextExportField", 8)).pixels,
        500);
    EXPECT_LT(Shot("tutorial-seven-again.png").ChangedShare(before, card), 0.01);
    EXPECT_EQ(game.State("tutorial-finished.json")["gameInfo"]["tutorialFinised"], true);
}

TEST_F(TutorialE2eTest, AGameImportedInTheMiddleTakesItAsItsStartWould) {
    struct Case {
        const char* what;
        bool finished;
        int productionLevel;
    };
    for (const Case& c : {Case{"a finished game: the tutorial closes", true, 3},
                          Case{"a game in its tutorial: screen 1 again", false, 0}}) {
        SCOPED_TRACE(c.what);
        GameWorkspace source;
        ExpectRan(source.Play({"found"}));
        nlohmann::json stored = source.StoredState();
        stored["floorInfo"]["CompanyName"] = "Imported Co";
        stored["floorInfo"]["AutoProductionLevel"] = c.productionLevel;
        stored["gameInfo"]["totalCash"] = "1000";
        stored["gameInfo"]["tutorialFinised"] = c.finished;
        source.Store(stored);
        const std::string text = source.File("save.txt").string();
        ExpectRan(source.Tessivane({"save", "export", text}));

        GameWorkspace player;
        ExpectRan(player.Play({"tutorial-welcome", "tutorial-to-seven", "tutorial-import"},
                              {{"TEXT", text}}));
        const nlohmann::json imported = player.State("imported.json");
        EXPECT_EQ(imported["floorInfo"]["CompanyName"], "Imported Co");
        EXPECT_EQ(imported["gameInfo"]["tutorialFinised"], c.finished);
        const Screenshot before = Screenshot::Load(player.File("import-before.png"));
        const Screenshot after = Screenshot::Load(player.File("imported.png"));
        const nlohmann::json later = player.State("imported-later.json");
        if (c.finished) {
            EXPECT_GT(after.ChangedShare(before, layout().PixelRect("TutorialCard7", 1)), 0.3)
                << "the tutorial's card is still shown";
            // Its production runs without the tutorial's end: sales, no taps.
            EXPECT_GT(StateRules::Balance(later), StateRules::Balance(imported));
            EXPECT_EQ(later["gameInfo"]["ClickCounter"], imported["gameInfo"]["ClickCounter"]);
        } else {
            // Screen 1 opened on an empty bank, as at a start of that game.
            EXPECT_EQ(StateRules::Balance(imported), 0);
            const SDL_Rect line = layout().PixelRect("TutorialText1", 1);
            EXPECT_GT(after.InkIn(line).pixels, 500) << "no card shows";
            EXPECT_GT(after.ChangedShare(before, line), 0.05) << "screen 7's line still shows";
        }
    }
}

// Whether it starts with the welcome or is taken up again at screen 1, the
// tutorial's dimming leaves the player only its own controls: the main
// screen's are drawn under it and out of a finger's reach, and the tutorial
// plays to its end by finger.
TEST_F(TutorialE2eTest, ItsDimmingKeepsTheMainScreenOutOfReachOnEitherStart) {
    struct Case {
        const char* what;
        const char* before; // played before the start looked at, or null
        const char* start;  // the welcome pressed through, or null
    };
    for (const Case& c : {Case{"a first start", nullptr, "tutorial-welcome"},
                          Case{"a start after a quit", "tutorial-quit", nullptr}}) {
        SCOPED_TRACE(c.what);
        const std::string start =
            c.start != nullptr ? ByFinger(GameWorkspace::ReadScript(c.start)) : std::string();
        for (const char* control : {"SettingsButton", "ResetMenuButton", "OfficeTabButton"}) {
            GameWorkspace covered;
            if (c.before != nullptr) {
                ExpectRan(covered.Play({c.before}));
            }
            const GameWorkspace::Result refused =
                covered.PlayText(start + "wait 0.7\npress " + control + "\nstate never.json\n");
            EXPECT_NE(refused.exitCode, 0) << control;
            EXPECT_NE(refused.err.find(std::string("'") + control +
                                       "' cannot be pressed where it is drawn: 'TutorialShade' "
                                       "is on top of it"),
                      std::string::npos)
                << refused.err;
            EXPECT_FALSE(std::filesystem::exists(covered.File("never.json"))) << control;
        }
        GameWorkspace player;
        if (c.before != nullptr) {
            ExpectRan(player.Play({c.before}));
        }
        ExpectRan(player.PlayText(start + ByFinger(GameWorkspace::ReadScript("tutorial-to-seven") +
                                                   GameWorkspace::ReadScript("tutorial-end"))));
        EXPECT_EQ(player.State("tutorial-finished.json")["gameInfo"]["tutorialFinised"], true);
        EXPECT_EQ(MissionsDrawn(player.State("tutorial-finished.json")), 3);
    }
}

TEST_F(TutorialE2eTest, AQuitInTheMiddleStartsAgainAtScreenOne) {
    ExpectRan(game.Play({"tutorial-quit"}));
    const nlohmann::json quit = game.State("quit-tapped.json");
    ASSERT_EQ(StateRules::Balance(quit), 3 * StateRules::TapValue(quit));

    ExpectRan(game.Play({"tutorial-resumed"}));
    const nlohmann::json resumed = game.State("resumed.json");
    EXPECT_EQ(resumed["gameInfo"]["tutorialFinised"], false);
    EXPECT_EQ(resumed["gameInfo"]["PlayerName"], "Ada") << "the company is kept";
    EXPECT_EQ(StateRules::Balance(resumed), 0) << "screen 1 starts on an empty bank";
    EXPECT_GT(Shot("resumed.png").InkIn(layout().PixelRect("TutorialText1", 1)).pixels, 500)
        << "screen 1's card is not shown";
}

TEST_F(TutorialE2eTest, AQuitBeforeFoundingStartsAgainWithTheWelcome) {
    ExpectRan(game.Play({"tutorial-quit-early"}));
    ExpectRan(game.Play({"tutorial-welcome-again"}));
    EXPECT_EQ(game.State("welcome-again.json")["gameInfo"]["hasName"], false);
}

} // namespace
} // namespace tessivane::e2e
