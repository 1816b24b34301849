// The floor construction countdown: what starts it, the pop-up's text and
// bar, the speed-up, the finish and the claim.

#include "growth/Timer.hpp"

#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/ImageHandler.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;

// Holds one construction timer with the scene objects it drives. Every frame lasts a quarter of a
// second, so the tests can count frames: four of them take one second off the countdown.
class TimerTest : public ::testing::Test {
protected:
    TimerTest() : harness(kStep) {
        GameData::ResetDataInstance();
        floors = harness.Create("Floors")->AddComponent<FloorManager>();
        pictures = harness.Create("Pictures")->AddComponent<ImageHandler>();
        claim = harness.Create("Claim")->AddComponent<Button>();
        // The listener reads the timer member when it is clicked, not when it is added, so it may
        // be registered before the timer exists.
        claim->onClick.AddListener([this] { timer->InspectorCheckFloor(); });
        pictures->unlockButton = claim;
        timer = harness.Create("Timer")->AddComponent<Timer>();
        timer->_floorManager = floors;
        timer->_imgHandler = pictures;
        timer->timeText = harness.Create("TimeText")->AddComponent<Text>();
        timer->barImage = harness.Create("Bar")->AddComponent<Image>();
        timer->adButton = harness.Create("FasterAd")->AddComponent<Button>();
        // Hidden from the outset, so that finding it active later proves the running countdown has
        // shown it.
        timer->adButton->gameObject()->SetActive(false);
        timer->hooks.newFloorNotification = [this] { ++newFloorBadges; };
        timer->hooks.newOfficeAchievement = [this](std::int32_t which) {
            achievements.push_back(which);
        };
        // Lets the components start while nothing is being built, so each test begins with an idle
        // timer.
        harness.RunFrame();
    }
    ~TimerTest() override { GameData::ResetDataInstance(); }

    static GameInformation& Game() { return GameData::dataInstance().gameInfo; }
    static bool FloorOpen(std::size_t i) { return (*Game().isFloorOpen)[i]; }
    // Jumps to the construction's last second and runs until it has finished.
    void RunUntilFinished() {
        // One second is four frames, and the finish comes one frame after zero, so five frames are
        // enough. The limit of ten keeps a timer that never stops from hanging the test.
        timer->SetTimerAgain(1, Game().whichFloorBuilding);
        for (int i = 0; i < 10 && timer->timerIsRunning; ++i) {
            harness.RunFrame();
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_FALSE(timer->timerIsRunning);
    }
    // Runs one frame after the request, so a quarter of a second has already gone when this
    // returns.
    void StartFloor(std::int32_t officeLevel) {
        timer->NeedTimer(officeLevel);
        harness.RunFrame();
    }

    // 0.25 is exact in binary, so repeated subtraction from whole seconds leaves no rounding error
    // and the countdown reaches exactly 0.
    static constexpr float kStep = 0.25f;
    SceneHarness harness;
    FloorManager* floors = nullptr;
    ImageHandler* pictures = nullptr;
    Button* claim = nullptr;
    Timer* timer = nullptr;
    int newFloorBadges = 0;
    std::vector<std::int32_t> achievements;
};

TEST_F(TimerTest, FindsItsPartnersInTheScene) {
    EXPECT_EQ(timer->_floorManager, floors);
    EXPECT_EQ(timer->_imgHandler, pictures);
}

TEST_F(TimerTest, EachUnlockLevelStartsExactlyOneConstruction) {
    struct Case {
        std::int32_t level;
        std::int32_t floor; // 0: nothing starts
        float seconds;
    };
    // The neighbours of the unlock levels (4, 6, 14, 31, 81) start nothing. The level has to match
    // exactly; having passed it is not enough.
    const std::vector<Case> cases = {
        {1, 0, 0.0f},      {4, 0, 0.0f},      {5, 1, 1800.0f},  {6, 0, 0.0f},
        {14, 0, 0.0f},     {15, 2, 3600.0f},  {30, 3, 7200.0f}, {31, 0, 0.0f},
        {50, 4, 14400.0f}, {80, 5, 28800.0f}, {81, 0, 0.0f},    {100, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case needs an empty record and a new timer, otherwise a floor under construction
        // from the row before would show in the checks. No frame is run, so the values are those
        // NeedTimer sets by itself.
        GameData::ResetDataInstance();
        auto* fresh = harness.Create("Timer")->AddComponent<Timer>();
        fresh->_floorManager = floors;
        fresh->_imgHandler = pictures;
        fresh->hooks.newFloorNotification = [this] { ++newFloorBadges; };
        newFloorBadges = 0;
        fresh->NeedTimer(c.level);
        EXPECT_EQ(Game().whichFloorBuilding, c.floor) << "office level " << c.level;
        EXPECT_EQ(fresh->timerIsRunning, c.floor != 0) << "office level " << c.level;
        EXPECT_FLOAT_EQ(fresh->maxTime, c.seconds) << "office level " << c.level;
        EXPECT_EQ(newFloorBadges, c.floor != 0 ? 1 : 0) << "office level " << c.level;
    }
}

TEST_F(TimerTest, AnOpenFloorIsNotBuiltAgain) {
    // With floors 1 to 5 open, each unlock level finds its floor already there and must neither
    // start a countdown nor raise a badge.
    for (std::size_t floor = 1; floor <= 5; ++floor) {
        (*Game().isFloorOpen)[floor] = true;
    }
    for (std::int32_t level : {5, 15, 30, 50, 80}) {
        timer->NeedTimer(level);
        EXPECT_EQ(Game().whichFloorBuilding, 0) << "office level " << level;
        EXPECT_FALSE(timer->timerIsRunning);
    }
    EXPECT_EQ(newFloorBadges, 0);
}

TEST_F(TimerTest, CountdownTextAndBarDrain) {
    StartFloor(80);
    EXPECT_EQ(timer->timeText->text, "07:59:59"); // 28800 - 0.25 s, whole seconds
    EXPECT_FLOAT_EQ(timer->barImage->fillAmount(), 1.0f - kStep / 28800.0f);
    harness.RunFrames(2);
    // StartFloor ran one frame and two more have followed, hence three steps.
    EXPECT_FLOAT_EQ(timer->barImage->fillAmount(), 1.0f - 3 * kStep / 28800.0f);
    EXPECT_TRUE(timer->adButton->gameObject()->activeSelf());

    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are dropped, not rounded: 1799.5 seconds count as 1799, which is 29 minutes and 59
    // seconds.
    for (const Case& c :
         {Case{1799.5f, "00:29:59"}, Case{3600.0f, "01:00:00"}, Case{59.99f, "00:00:59"},
          Case{0.0f, "00:00:00"}, Case{28800.0f, "08:00:00"}}) {
        EXPECT_EQ(Timer::CountdownText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(TimerTest, AClaimBeforeTheEndDoesNothing) {
    StartFloor(5);
    EXPECT_FALSE(claim->interactable) << "the pop-up's claim waits for the end";
    // Calls the claim directly, past the disabled button, so the timer itself must refuse while
    // time is left.
    timer->InspectorCheckFloor();
    EXPECT_FALSE(FloorOpen(1));
    EXPECT_EQ(Game().whichFloorBuilding, 1);
    EXPECT_EQ(Game().playerFloorChoice, 0);
}

TEST_F(TimerTest, FinishingMakesTheClaimUsableAndTheClaimOpensTheFloor) {
    StartFloor(5);
    // Starting the construction has raised a badge already; clearing the count leaves only the one
    // from the finish.
    newFloorBadges = 0;
    harness.RunFor(1700.0); // whole seconds of the countdown go by frame by frame
    // StartFloor left 1799.75 seconds; 1700 later there are 99.75, shown as one minute and 39
    // seconds.
    EXPECT_EQ(timer->timeText->text, "00:01:39");
    timer->SetTimerAgain(2, 1);
    // Eight quarter-second frames use up the two seconds exactly. The timer sees that nothing is
    // left only on the frame after.
    harness.RunFrames(8);
    EXPECT_EQ(timer->timeText->text, "00:00:00");
    EXPECT_TRUE(timer->timerIsRunning) << "the finish comes one frame later";
    harness.RunFrame();
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_TRUE(harness.Logged(LogLevel::Info, "Time has run out!"));
    EXPECT_FALSE(timer->adButton->gameObject()->activeSelf());
    EXPECT_EQ(newFloorBadges, 1);
    EXPECT_FLOAT_EQ(Game().timeLeftToBuildFloor, 0.0f);
    EXPECT_TRUE(claim->interactable);

    timer->CheckNotificationFloor(); // a finished floor still waits
    EXPECT_EQ(newFloorBadges, 2);

    ASSERT_TRUE(claim->Click());
    EXPECT_TRUE(FloorOpen(1));
    EXPECT_EQ(Game().whichFloorBuilding, 0);
    // The claim opens the floor at once, but the choice changes only after the floor manager's
    // fade, so frames have to run first.
    harness.RunFor(1.5);
    EXPECT_EQ(Game().playerFloorChoice, 1) << "the new floor is revealed and chosen";
    // With the floor claimed nothing is waiting, so the count stays at 2.
    timer->CheckNotificationFloor();
    EXPECT_EQ(newFloorBadges, 2);
}

TEST_F(TimerTest, FirstAndLastFloorsReportAnOfficeAchievement) {
    for (std::int32_t level : {5, 15, 30, 50, 80}) {
        StartFloor(level);
        RunUntilFinished();
        timer->InspectorCheckFloor();
    }
    // Five floors are finished and claimed, but only two give a report: 1 for the first and 2 for
    // the last.
    EXPECT_EQ(achievements, (std::vector<std::int32_t>{1, 2}));
    for (std::size_t floor = 0; floor <= 5; ++floor) {
        EXPECT_TRUE(FloorOpen(floor)) << "floor " << floor;
    }
}

TEST_F(TimerTest, SpeedUpTakesThirtyMinutesOff) {
    StartFloor(15);
    timer->SetTimerAgain(2500, 2);
    timer->UnlockFaster();
    // 2500 seconds less 1800 leaves 700.
    EXPECT_FLOAT_EQ(timer->timeRemaining, 700.0f);
    harness.RunFrame();
    // The tolerance allows for the one frame drained since the speed-up, plus float rounding.
    EXPECT_NEAR(timer->barImage->fillAmount(), 700.0f / 3600.0f, kStep / 3600.0f + 1e-6f);

    timer->SetTimerAgain(1000, 2);
    timer->UnlockFaster();
    // 1000 less 1800 would be negative, so one second is left instead. The countdown then ends by
    // its usual path: four frames to reach zero and a fifth to finish.
    EXPECT_FLOAT_EQ(timer->timeRemaining, 1.0f);
    harness.RunFrames(4);
    EXPECT_TRUE(timer->timerIsRunning);
    harness.RunFrame();
    EXPECT_FALSE(timer->timerIsRunning);
}

TEST_F(TimerTest, ANewLevelReplacesTheRunningConstruction) {
    StartFloor(5);
    harness.RunFor(100.0);
    // Floor 1 still has about 1700 seconds to go. The new construction takes its place in the
    // record instead of waiting behind it.
    StartFloor(15);
    EXPECT_EQ(Game().whichFloorBuilding, 2);
    EXPECT_FLOAT_EQ(timer->maxTime, 3600.0f);
    EXPECT_FLOAT_EQ(timer->barImage->fillAmount(), 1.0f - kStep / 3600.0f)
        << "a second construction starts with a full bar, drained at its own rate";
    RunUntilFinished();
    timer->InspectorCheckFloor();
    // Floor 1 was never finished, yet it opens too, because claiming floor 2 also opens the floors
    // below.
    EXPECT_TRUE(FloorOpen(1));
    EXPECT_TRUE(FloorOpen(2));
    EXPECT_FALSE(FloorOpen(3));
}

TEST_F(TimerTest, ARestartWithTimeLeftResumesTheBar) {
    StartFloor(30);
    timer->SetTimerAgain(1800, 3); // a quarter of two hours left
    // The elapsed share, not the remaining one: 1 - 1800 / 7200 = 0.75. The bar shows what is
    // left, so it resumes at about 0.25.
    EXPECT_FLOAT_EQ(timer->fillPercentageOffline, 0.75f);
    harness.RunFrame();
    EXPECT_NEAR(timer->barImage->fillAmount(), 0.25f, 1e-3f);
    EXPECT_EQ(timer->timeText->text, "00:29:59");
}

} // namespace
} // namespace tessivane
