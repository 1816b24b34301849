// The reset tutorial: bubbles that wait their display time before their
// "next" control shows, the step that waits for the highlighted element,
// the two halves with their flags, resuming an unfinished second half at
// the next start, and the texts' data file.

#include "ui/ResetTutorialScript.hpp"

#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/UiDataError.hpp"

#include <gtest/gtest.h>

namespace tessivane::test {
namespace {

// Holds a scene with one tutorial in it and the helpers that step through its bubbles. The
// tutorial's flags live in the one shared GameData instance, so that is reset on both sides of
// each test.
class ResetTutorialScriptTest : public ::testing::Test {
protected:
    // The harness is a member, so it already exists when this body runs and still exists while the
    // destructor's body does.
    ResetTutorialScriptTest() { GameData::ResetDataInstance(); }
    ~ResetTutorialScriptTest() override { GameData::ResetDataInstance(); }

    // Builds the tutorial's objects; frames have not run yet.
    void Build() {
        tutorial = h.Create("ResetTutorial")->AddComponent<ResetTutorialScript>();
        ResetTutorialScript& t = *tutorial;
        // One second is 50 frames at the harness's step of 0.02, the count that Next() relies on.
        t.timeToWait = 1.0f;
        t.firstText = {"one", "two"};
        t.secondText = "use it";
        t.thirdText = {"three"};
        // Left empty on purpose: the first half must pass over this step without showing a bubble.
        t.fourthText = {};
        t.fifthText = {"five"};
        t.seventhText = {"seven"};
        t.eighthText = {"eight"};
        t.ninethText = {"nine"};
        t.tenthText = {"ten"};
        t.eleventhText = {"eleven", "twelve"};
        // The objects that the tutorial shows start hidden, so finding one active later proves
        // that the script switched it on.
        t.panel = Hidden("Panel");
        t.tutorialObj = Hidden("TutorialRoot");
        t.textImageOne = Hidden("BubbleOne");
        t.textBoxOne = h.Create("BubbleOneText", t.textImageOne)->AddComponent<Text>();
        t.nextOne = Hidden("NextOne", t.textImageOne);
        t.buttonOne = Hidden("ButtonOne", t.textImageOne);
        t.textImageTwo = Hidden("BubbleTwo");
        t.textBoxTwo = h.Create("BubbleTwoText", t.textImageTwo)->AddComponent<Text>();
        t.nextTwo = Hidden("NextTwo", t.textImageTwo);
        t.buttonTwo = Hidden("ButtonTwo", t.textImageTwo);
        t.highlightOne = Hidden("HighlightOne");
        t.highlightTwo = Hidden("HighlightTwo");
        t.highlightDiamond = Hidden("HighlightDiamond");
        t.highlightProfile = Hidden("HighlightProfile");
        t.playerAvatar = h.Create("TutorialAvatar")->AddComponent<Image>();
        t.realPlayerAvatar = h.Create("Avatar")->AddComponent<Image>();
        // The real pictures get names of their own, so a test can tell that the tutorial's copies
        // were filled from them.
        t.realPlayerAvatar->sprite.name = "avatar-3";
        t.playerProduct = h.Create("TutorialProduct")->AddComponent<Image>();
        t.realPlayerProduct = h.Create("Product")->AddComponent<Image>();
        t.realPlayerProduct->sprite.name = "product-2";
    }
    GameObject* Hidden(const char* name, GameObject* parent = nullptr) {
        GameObject* object = h.Create(name, parent);
        object->SetActive(false);
        return object;
    }
    // Looks at the whole hierarchy, so a button left active inside a hidden bubble does not count
    // as shown. Either bubble will do, which lets Next() serve both.
    bool NextShown() const {
        return tutorial->buttonOne->activeInHierarchy() || tutorial->buttonTwo->activeInHierarchy();
    }
    // Waits out the display time of the bubble on screen (a second: 50
    // frames), presses its next control and lets the next bubble begin.
    void Next() {
        // 48 frames are 0.96 seconds, just short of the display time, and the two after them
        // complete the second. The control must be absent at the first point and present at the
        // second. A failed ASSERT leaves only this helper, not the test that called it.
        h.RunFrames(48);
        ASSERT_FALSE(NextShown()) << "the next control showed before the display time";
        h.RunFrames(2);
        ASSERT_TRUE(NextShown());
        tutorial->PauseOff();
        // Allows the script a few frames to react. The bound keeps a control that never hides from
        // looping forever; the caller's check of the next text then fails.
        for (int i = 0; i < 5 && NextShown(); ++i) {
            h.RunFrame();
        }
    }
    std::string One() const { return tutorial->textBoxOne->text; }
    std::string Two() const { return tutorial->textBoxTwo->text; }
    // A reference into the shared instance, so tests can both set the flags and read what the
    // script wrote.
    GameInformation& info() { return GameData::dataInstance().gameInfo; }

    SceneHarness h;
    ResetTutorialScript* tutorial = nullptr;
};

TEST_F(ResetTutorialScriptTest, TheFirstHalfLeadsUpToTheReset) {
    Build();
    h.RunFrame();
    tutorial->StartTutorial();
    EXPECT_TRUE(tutorial->panel->activeSelf());
    EXPECT_TRUE(tutorial->tutorialObj->activeSelf());
    EXPECT_EQ(One(), "one");
    Next();
    EXPECT_EQ(One(), "two");
    Next();
    // The highlighted element, not a next control, moves on.
    EXPECT_EQ(One(), "use it");
    EXPECT_TRUE(tutorial->highlightOne->activeSelf());
    // Three times the display time goes by and still no control appears, so this step does not end
    // by waiting.
    h.RunFor(3);
    EXPECT_FALSE(NextShown());
    EXPECT_TRUE(tutorial->isPaused);
    // Stands in for the press on the highlighted element; the loop after it gives the script at
    // most five frames to move on.
    tutorial->PauseOff();
    for (int i = 0; i < 5 && One() == "use it"; ++i) {
        h.RunFrame();
    }
    EXPECT_FALSE(tutorial->highlightOne->activeSelf());
    EXPECT_EQ(One(), "three");
    Next();
    // An empty list skips its steps; its highlight comes and goes.
    EXPECT_EQ(One(), "five");
    EXPECT_FALSE(tutorial->highlightTwo->activeSelf());
    Next();
    EXPECT_EQ(One(), "seven");
    Next();
    EXPECT_EQ(One(), "eight");
    // Still unset while the last bubble is on screen: the half counts as finished only once that
    // bubble is dismissed.
    EXPECT_FALSE(info().resetTutorialMiddleFinished);
    Next();
    EXPECT_TRUE(info().resetTutorialMiddleFinished);
    // The first half must leave the second half's flag alone, as that flag decides whether the
    // second half is resumed.
    EXPECT_FALSE(info().resetTutorialFinised);
    EXPECT_FALSE(tutorial->tutorialObj->activeSelf());
    EXPECT_FALSE(tutorial->panel->activeSelf());
}

TEST_F(ResetTutorialScriptTest, TheSecondHalfShowsTheDiamondsAndTheProfile) {
    Build();
    h.RunFrame();
    tutorial->ContinueTutorial();
    // Checks either side of the one-second delay: nothing at 0.5 seconds, the bubble at 0.5 + 0.52
    // = 1.02.
    h.RunFor(0.5);
    EXPECT_FALSE(tutorial->textImageOne->activeSelf()) << "a second passes first";
    h.RunFor(0.52);
    EXPECT_TRUE(tutorial->highlightDiamond->activeSelf());
    EXPECT_EQ(tutorial->playerProduct->sprite.name, "product-2") << "the bubble's picture";
    EXPECT_EQ(One(), "nine");
    Next();
    EXPECT_FALSE(tutorial->highlightDiamond->activeSelf());
    EXPECT_TRUE(tutorial->highlightProfile->activeSelf());
    EXPECT_EQ(tutorial->playerAvatar->sprite.name, "avatar-3");
    // From here on the texts appear in the second bubble, so the checks read the other text box.
    EXPECT_EQ(Two(), "ten");
    Next();
    EXPECT_FALSE(tutorial->highlightProfile->activeSelf());
    EXPECT_EQ(Two(), "eleven");
    Next();
    EXPECT_EQ(Two(), "twelve");
    Next();
    EXPECT_TRUE(info().resetTutorialFinised);
    EXPECT_FALSE(tutorial->tutorialObj->activeSelf());
}

// A start of the app: the resets made so far, whether the second half was finished, and whether it
// should run again. Only a start with a reset behind it and the flag unset resumes.
struct ResumeCase {
    const char* name;
    std::int32_t resets;
    bool finished;
    bool resumes;
};

class ResumeTest : public ResetTutorialScriptTest,
                   public ::testing::WithParamInterface<ResumeCase> {};

// Closing the app during the second half must not leave it undone for good.
TEST_P(ResumeTest, AnUnfinishedSecondHalfRunsAgainAtTheNextStart) {
    // Set before the tutorial is built, as a loaded game would have them; nothing here calls
    // ContinueTutorial, so the component has to decide from these values by itself.
    info().resetCount = GetParam().resets;
    info().resetTutorialFinised = GetParam().finished;
    Build();
    // Just past the second that the second half waits before its first bubble.
    h.RunFor(1.1);
    EXPECT_EQ(tutorial->tutorialObj->activeSelf(), GetParam().resumes);
    // The text box starts blank and must stay so when nothing is resumed.
    EXPECT_EQ(One(), GetParam().resumes ? "nine" : "");
}

INSTANTIATE_TEST_SUITE_P(Start, ResumeTest,
                         ::testing::Values(ResumeCase{"BeforeAnyReset", 0, false, false},
                                           ResumeCase{"LeftDuringIt", 1, false, true},
                                           ResumeCase{"Finished", 3, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ResetTutorialTextsTest, TheDataFileNamesItsBadValue) {
    // The smallest kind of file that loads. Several lists are empty here and accepted, whereas the
    // first bad case shows that firstText may not be.
    const std::string good = R"({"timeToWait": 2, "firstText": ["a"], "secondText": "b",
        "thirdText": [], "fourthText": [], "fifthText": [], "seventhText": [],
        "eighthText": [], "ninethText": ["c"], "tenthText": ["d"], "eleventhText": []})";
    // The name is only a label for error messages; the text itself comes from the string.
    const ResetTutorialTexts texts = ResetTutorialTexts::LoadText(good, "t.json");
    EXPECT_FLOAT_EQ(texts.timeToWait, 2.0f);
    EXPECT_EQ(texts.tenthText, std::vector<std::string>{"d"});

    struct Bad {
        std::string from;
        std::string to;
        std::string field;
    };
    // Each case spoils one value of the good text. A wrong list entry is named with its index, and
    // a misspelt key is named as it was written, secondTxt, so the reader can find it in the file.
    for (const Bad& bad : {Bad{R"("firstText": ["a"])", R"("firstText": [])", "firstText"},
                           Bad{R"("tenthText": ["d"])", R"("tenthText": [3])", "tenthText[0]"},
                           Bad{R"("timeToWait": 2)", R"("timeToWait": -1)", "timeToWait"},
                           Bad{R"("secondText": "b")", R"("secondTxt": "b")", "secondTxt"}}) {
        std::string text = good;
        // The fragment must match the good text exactly. If it is not found, replace throws
        // outside the try block and the test fails instead of checking an unchanged text.
        text.replace(text.find(bad.from), bad.from.size(), bad.to);
        try {
            (void)ResetTutorialTexts::LoadText(text, "t.json");
            // Records the failure and goes on, so one accepted value does not hide the cases after
            // it.
            ADD_FAILURE() << "accepted " << bad.to;
        } catch (const UiDataError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.field), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("t.json"), std::string::npos);
        }
    }
}

// Loads the real data file from the source folder, so an edit that breaks its format is caught
// here and not at the game's start.
TEST(ResetTutorialTextsTest, TheShippedTextsLoad) {
    const ResetTutorialTexts texts = ResetTutorialTexts::LoadFile(
        std::filesystem::path(TESSIVANE_SOURCE_DIR) / "data" / "reset-tutorial.json");
    EXPECT_FALSE(texts.firstText.empty());
    EXPECT_FALSE(texts.secondText.empty());
}

} // namespace
} // namespace tessivane::test
