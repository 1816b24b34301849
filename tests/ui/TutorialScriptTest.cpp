// The first-run tutorial's sequence on a scene of its own: where it opens,
// what its taps and its purchase do to the state, the wait for the tap
// thresholds, and its texts' data file.

#include "ui/TutorialScript.hpp"

#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/TutorialTexts.hpp"
#include "ui/UiDataError.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace tessivane {
namespace {

using test::SceneHarness;

// Expected lines and thresholds come from the data file through the real loader, so the sequence
// tests follow its wording and line counts instead of repeating them as literals.
TutorialTexts ShippedTexts() {
    return TutorialTexts::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/tutorial.json");
}

// GameData is shared by the whole process, so it is reset before each test and again after it. The
// destructor body runs before the members are destroyed, so that last reset happens while the
// scene still exists.
class TutorialScriptTest : public ::testing::Test {
protected:
    TutorialScriptTest() { GameData::ResetDataInstance(); }
    ~TutorialScriptTest() override { GameData::ResetDataInstance(); }

    // Looks the instance up on each call, so no reference is held across the resets some tests
    // make between cases.
    GameInformation& info() { return GameData::dataInstance().gameInfo; }

    // The script with a welcome and eight screens, each a screen object with
    // a text box and a next button; the scene's first frame runs it. The
    // dimming panel has the opacity `shade` as the scene sets it.
    TutorialScript& Build(float shade = 1.0f) {
        // The script picks its opening screen in the frame at the end of this function, so a test
        // must set hasName and tutorialFinised before calling it, and every object the script uses
        // has to be wired before that frame.
        script = h.Create("Tutorial")->AddComponent<TutorialScript>();
        script->texts = ShippedTexts();
        // Shorter than the 0.2 that Next() waits, so one Next() always outlasts one line's delay.
        script->texts.timeToNext = 0.1f;
        script->tutorialPanel = h.Create("Shade")->AddComponent<CanvasGroup>();
        script->tutorialPanel->alpha = shade;
        script->tutorialPanel->gameObject()->SetActive(false);
        Screen(script->welcome, "Welcome");
        // The array counts from 0 and the screens from 1: screens[2] is screen 3, the one
        // currentScreen() reports as 3.
        for (std::size_t i = 0; i < script->screens.size(); ++i) {
            Screen(script->screens[i], std::to_string(i + 1));
        }
        script->firstTutorialClickSpace = Hidden("ClickSpace");
        script->secondClickingSpace = Hidden("TapSpace");
        h.RunFrame();
        return *script;
    }
    // Text box and button are children of the screen object and appear and vanish with it. The
    // highlight is an object of its own, which is why tests check it separately from its screen.
    void Screen(TutorialScreen& screen, const std::string& name) {
        screen.screen = Hidden("Screen" + name);
        screen.textBox = h.Create("Text" + name, screen.screen)->AddComponent<Text>();
        screen.button = h.Create("Next" + name, screen.screen);
        screen.highlight = Hidden("Highlight" + name);
    }
    GameObject* Hidden(const std::string& name) {
        GameObject* object = h.Create(name);
        object->SetActive(false);
        return object;
    }
    // Waits out a line's delay, then presses its next button.
    void Next() {
        h.RunFor(0.2);
        // isPaused means the line is waiting for its press. The assertion leaves only this helper
        // when it fails, not the calling test.
        ASSERT_TRUE(script->isPaused);
        script->PauseOff();
        // The script moves on in a frame after the press, so when Next() returns the following
        // line or screen is already in place.
        h.RunFrame();
    }

    SceneHarness h;
    // Null until Build(), then the script of the latest Build().
    TutorialScript* script = nullptr;
};

TEST_F(TutorialScriptTest, WhereItOpens) {
    struct Case {
        const char* what;
        bool founded;
        bool finished;
        std::int32_t screen; // -1: none
    };
    const Case cases[] = {
        {"first start", false, false, 0},
        {"founded, tutorial not finished", true, false, 1},
        {"finished", true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::ResetDataInstance();
        info().hasName = c.founded;
        info().tutorialFinised = c.finished;
        // A non-zero balance makes the emptying visible: screen 1 must turn 30 into 0, the other
        // two openings must leave it at 30.
        info().totalCash = BigInt(30);
        Build();
        EXPECT_EQ(script->currentScreen(), c.screen);
        EXPECT_EQ(script->running(), c.screen >= 0);
        EXPECT_EQ(script->screens[0].screen->activeSelf(), c.screen == 1);
        EXPECT_EQ(script->welcome.screen->activeSelf(), c.screen == 0);
        // Screen 1 opens on an empty bank.
        EXPECT_EQ(info().totalCash, BigInt(c.screen == 1 ? 0 : 30));
        // All cases share one scene, so the finished case's script is switched off before the next
        // Build() runs a frame.
        script->gameObject()->SetActive(false);
    }
}

TEST_F(TutorialScriptTest, ScreenOneShowsItsLinesOneByOneThenWaitsForTheTaps) {
    info().hasName = true;
    Build();
    const TutorialTexts& texts = script->texts;
    EXPECT_FALSE(script->screens[0].button->activeSelf()) << "next shown before the delay";
    // Build() has already shown the first line and each Next() ends on the following one, so the
    // text is compared before the press.
    for (const std::string& line : texts.screens[0]) {
        EXPECT_EQ(script->screens[0].textBox->text, line);
        Next();
    }
    EXPECT_TRUE(script->firstTutorialClickSpace->activeSelf());
    // Stops one tap short: with a clickToStart of 5 this makes taps 1 to 4, each leaving screen 1
    // up, and the tap after the loop is the fifth.
    for (std::int32_t tap = 1; tap < texts.clickToStart; ++tap) {
        script->AddClickTutorial();
        h.RunFrame();
        EXPECT_EQ(script->currentScreen(), 1) << "released after " << tap << " taps";
    }
    script->AddClickTutorial();
    h.RunFrame();
    EXPECT_EQ(script->currentScreen(), 2);
    // The taps are real taps: money and the tap count.
    EXPECT_EQ(info().ClickCounter, texts.clickToStart);
    // Screen 1 emptied the bank, so one unit per tap makes the balance equal the number of taps.
    EXPECT_EQ(info().totalCash, BigInt(texts.clickToStart));
}

TEST_F(TutorialScriptTest, TheTapThresholdOpensScreenThreeOnce) {
    info().hasName = true;
    Build();
    // No frame runs between these taps, so the threshold for screen 2 is passed on the way as
    // well; the script must still end up on screen 3.
    for (std::int32_t tap = 0; tap < script->texts.howManyClicksToManual; ++tap) {
        script->AddClickTutorial();
    }
    h.RunFrame();
    EXPECT_EQ(script->currentScreen(), 3);
    EXPECT_TRUE(script->screens[2].screen->activeSelf());
    EXPECT_FLOAT_EQ(script->tutorialPanel->alpha, TutorialScript::kDimmed);
    // Long enough for the first line to reach its pause. A restart would wait out the delay again
    // and clear isPaused.
    h.RunFor(1.5);
    script->AddClickTutorial(); // past the threshold: screen 3 is not started again
    h.RunFrame();
    EXPECT_EQ(script->screens[2].textBox->text, script->texts.screens[2][0]);
    EXPECT_TRUE(script->isPaused) << "screen 3 restarted and lost its place";
}

TEST_F(TutorialScriptTest, ThePurchaseTakesFiftyWithoutACheck) {
    struct Case {
        std::int64_t balance;
        std::int64_t left;
    };
    // The price is 50: 80 - 50 leaves 30, and 30 - 50 goes through as well and leaves -20.
    for (const Case c : {Case{50, 0}, Case{80, 30}, Case{30, -20}}) {
        GameData::ResetDataInstance();
        info().hasName = true;
        // With the tutorial finished no screen opens, so nothing but the purchase touches the
        // balance. Resetting per case also keeps the production level from adding up.
        info().tutorialFinised = true;
        Build();
        info().totalCash = BigInt(c.balance);
        script->AddAutoLevelTutorial();
        EXPECT_EQ(info().totalCash, BigInt(c.left)) << c.balance;
        EXPECT_EQ(GameData::dataInstance().floorInfo.AutoProductionLevel, 1);
        script->gameObject()->SetActive(false);
    }
}

TEST_F(TutorialScriptTest, TheLastScreenFinishesTheTutorial) {
    info().hasName = true;
    Build();
    // Leaves the opening screen 1 and jumps straight to screen 3, without the taps that normally
    // lead there.
    script->CloseAll();
    script->StartThirdTutorialAgain();
    // Screen 3, then 7, then 8: lines, then each screen's highlight.
    for (const std::size_t screen : {2u, 6u}) {
        h.RunFor(2.0);
        for (std::size_t line = 0; line < script->texts.screens[screen].size(); ++line) {
            Next();
        }
        h.RunFor(1.2);
        ASSERT_TRUE(script->screens[screen].highlight->activeSelf()) << screen;
        // Releasing screen 3's highlight leads to screen 7, and releasing screen 7's leads to
        // screen 8.
        script->PauseOff();
        h.RunFrame();
    }
    EXPECT_EQ(script->currentScreen(), 8);
    h.RunFor(1.0);
    script->PauseOff(); // the second highlight
    h.RunFor(1.2);
    // Screen 8 has its highlights before its lines, and the flag is set only once the last line is
    // pressed. Until then a new start would open at screen 1 again.
    EXPECT_FALSE(info().tutorialFinised);
    for (std::size_t line = 0; line < script->texts.screens[7].size(); ++line) {
        Next();
    }
    EXPECT_TRUE(info().tutorialFinised);
    EXPECT_FALSE(script->running());
    EXPECT_FALSE(script->screens[7].screen->activeSelf());
    EXPECT_FALSE(script->tutorialPanel->gameObject()->activeSelf());
}

// Screen 3 started again from its card, then the upgrades tour from it:
// screens 4, 5 and 6 in turn and back to 7, each dimming as it says, and a
// screen started again beginning clean.
TEST_F(TutorialScriptTest, TheUpgradesTourRunsFourToSixAndHandsBackToSeven) {
    info().hasName = true;
    Build(0.6f);
    EXPECT_FLOAT_EQ(script->tutorialPanel->alpha, 0.6f) << "screen 1 keeps the scene's opacity";
    // Takes the array index, so lines(2) plays screen 3. It waits for the first line, presses
    // through them all and stops with the highlight up, leaving its release to the caller.
    const auto lines = [this](std::size_t screen) {
        h.RunFor(2.0);
        for (std::size_t line = 0; line < script->texts.screens[screen].size(); ++line) {
            Next();
        }
        h.RunFor(1.2);
    };
    script->CloseAll();
    script->StartThirdTutorialAgain();
    lines(2);
    ASSERT_TRUE(script->screens[2].highlight->activeSelf());
    // Called while the highlight is up, so the replay has something to clear.
    script->StartThirdTutorialAgain(); // "say that again"
    h.RunFrame();
    EXPECT_FALSE(script->screens[2].highlight->activeSelf()) << "the replay kept the highlight";
    EXPECT_EQ(script->screens[2].textBox->text, script->texts.screens[2][0]);

    // Screen 3 has two ways out: this call starts the tour at screen 4, while releasing its
    // highlight goes to screen 7. It works here in the middle of the replayed lines.
    script->CloseThirdTutorialAgain();
    h.RunFrame();
    EXPECT_EQ(script->currentScreen(), 4);
    EXPECT_FALSE(script->screens[2].screen->activeSelf());
    EXPECT_TRUE(script->screens[3].screen->activeSelf());
    lines(3);
    script->PauseOff(); // screen 4's highlight
    h.RunFrame();
    EXPECT_EQ(script->currentScreen(), 5);
    EXPECT_FLOAT_EQ(script->tutorialPanel->alpha, TutorialScript::kDimmed);
    lines(4);
    script->PauseOff(); // screen 5's second highlight, then its middle lines
    h.RunFrame();
    // The middle lines reuse screen 5's own text box, and the press on the last one opens screen 6
    // within Next()'s closing frame.
    for (std::size_t line = 0; line < script->texts.fifthTutorialMiddleText.size(); ++line) {
        EXPECT_EQ(script->screens[4].textBox->text, script->texts.fifthTutorialMiddleText[line]);
        Next();
    }
    EXPECT_EQ(script->currentScreen(), 6);
    EXPECT_FALSE(script->screens[4].screen->activeSelf());
    EXPECT_FLOAT_EQ(script->tutorialPanel->alpha, TutorialScript::kDimmed);
    lines(5);
    script->PauseOff(); // screen 6's highlight
    h.RunFrame();
    EXPECT_EQ(script->currentScreen(), 7);
    EXPECT_FALSE(script->screens[5].screen->activeSelf());
    EXPECT_FLOAT_EQ(script->tutorialPanel->alpha, TutorialScript::kDimmed);
    EXPECT_FALSE(info().tutorialFinised);
}

// --- the data file ---------------------------------------------------------------

nlohmann::json ShippedJson() {
    // Reads the raw JSON without the loader, so a case can change one thing in a document that is
    // otherwise valid.
    std::ifstream in(std::string(TESSIVANE_DATA_DIR) + "/tutorial.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

TEST(TutorialTextsFile, ShippedFileHoldsEveryScreen) {
    const TutorialTexts texts = ShippedTexts();
    EXPECT_FALSE(texts.nameMessage.empty());
    EXPECT_FALSE(texts.productMessage.empty());
    EXPECT_GE(texts.howManyClicksToManual, texts.clickToStart);
    // The taps before screen 3 pay for the first production level.
    EXPECT_GE(texts.howManyClicksToManual, 50);
}

TEST(TutorialTextsFile, BadValuesAreRefusedByName) {
    struct Bad {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        // Text the error message must contain; paths into arrays count from 0, so screens[3] is
        // screen 4.
        const char* named;
    };
    const Bad cases[] = {
        {"seven screens", [](nlohmann::json& d) { d["screens"].erase(0); }, "screens"},
        {"a screen without lines",
         [](nlohmann::json& d) { d["screens"][3] = nlohmann::json::array(); }, "screens[3]"},
        {"a line not text", [](nlohmann::json& d) { d["welcomeText"][1] = 7; }, "welcomeText[1]"},
        {"taps in halves", [](nlohmann::json& d) { d["clickToStart"] = 2.5; }, "clickToStart"},
        {"screen 3 before screen 2's taps",
         [](nlohmann::json& d) { d["howManyClicksToManual"] = 1; }, "howManyClicksToManual"},
        {"negative delay", [](nlohmann::json& d) { d["timeToNext"] = -1; }, "timeToNext"},
        {"misspelt field", [](nlohmann::json& d) { d["welcomeTxt"] = d["welcomeText"]; },
         "welcomeTxt"},
        {"missing message", [](nlohmann::json& d) { d.erase("nameMessage"); }, "nameMessage"},
    };
    for (const Bad& bad : cases) {
        // Parsed afresh for each case, so one case's change does not reach the next. The misspelt
        // field is added beside the correct one, leaving the unknown name as the only thing to
        // refuse.
        nlohmann::json document = ShippedJson();
        bad.spoil(document);
        // Only UiDataError is caught; an exception of another type ends the test as a failure. An
        // accepted document is recorded without stopping the remaining cases.
        try {
            TutorialTexts::Parse(document.dump());
            ADD_FAILURE() << bad.what << ": accepted";
        } catch (const UiDataError& error) {
            const std::string message = error.what();
            // Parse() is given only text, yet its message must still name the data file.
            EXPECT_NE(message.find("tutorial.json"), std::string::npos) << message;
            EXPECT_NE(message.find(bad.named), std::string::npos) << bad.what << ": " << message;
        }
    }
}

} // namespace
} // namespace tessivane
