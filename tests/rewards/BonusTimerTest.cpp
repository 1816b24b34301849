// The temporary bonus: the stages bought one after the other, the
// countdown and its text, the multiplier set and cleared on the frame the
// time ends, the time restarted after time away, the stage-3 achievements,
// and the menu returned to its start once the bonus has run out.

#include "rewards/BonusTimer.hpp"

#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "rewards/CheckBonusColor.hpp"
#include "services/NotificationHandler.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;

// Drives a BonusTimer and a CheckBonusColor in a small scene and checks what bought stages and
// passing frames do to them. The fixture wires the timer's text, stage images, icons, button and
// badge by hand and points the colour check at the same timer. Buy raises the stage number in the
// shared GameData and hands it to SetTimer, RunFrame or RunFor lets time pass, and Info, Modifier
// and Green read the outcome. GameData outlives the fixture, so it is reset before the scene is
// built and again after the test.
class BonusTimerTest : public ::testing::Test {
protected:
    BonusTimerTest() {
        GameData::ResetDataInstance();
        bonus = h.Create("Bonus")->AddComponent<BonusTimer>();
        bonus->timeText = h.Create("Time")->AddComponent<Text>();
        bonus->bonusButton1 = h.Create("Stage1")->AddComponent<Image>();
        bonus->bonusButton2 = h.Create("Stage2")->AddComponent<Image>();
        bonus->bonusButton3 = h.Create("Stage3")->AddComponent<Image>();
        bonus->adButton = h.Create("Ad")->AddComponent<Button>();
        bonus->lockIcon2 = h.Create("Lock2");
        bonus->lockIcon3 = h.Create("Lock3");
        bonus->movieIcon2 = h.Create("Movie2");
        bonus->movieIcon3 = h.Create("Movie3");
        badge = h.Create("Badge");
        bonus->notifications = h.Create("Badges")->AddComponent<NotificationHandler>();
        bonus->notifications->tempBonusNotification = badge;
        check = h.Create("Check")->AddComponent<CheckBonusColor>();
        check->bonus = bonus;
    }
    ~BonusTimerTest() override { GameData::ResetDataInstance(); }

    static GameInformation& Info() { return GameData::dataInstance().gameInfo; }
    static BigInt Modifier() {
        return GameData::dataInstance().floorInfo.TemporaryBoxPriceModifier;
    }
    // The stage the controller buys after its ad.
    void Buy() {
        // The increment has to come first: SetTimer takes the number of the stage being bought, so
        // from 0 the first call passes 1 and the third passes 3.
        ++Info().bonusNumber;
        bonus->SetTimer(Info().bonusNumber);
    }
    std::vector<bool> Green() const {
        std::vector<bool> green;
        // The order gives the result its meaning: {true, false, false} is stage 1 bought and the
        // other two not. The colour must equal green exactly to count.
        for (const Image* stage : {bonus->bonusButton1, bonus->bonusButton2, bonus->bonusButton3}) {
            green.push_back(stage->color == Color::green());
        }
        return green;
    }

    // A frame lasts a quarter of a second, which floating point holds exactly, so the tests can
    // compare remaining times such as 9.75 and 0.0 with EXPECT_EQ.
    SceneHarness h{0.25f};
    BonusTimer* bonus = nullptr;
    CheckBonusColor* check = nullptr;
    GameObject* badge = nullptr;
};

TEST_F(BonusTimerTest, ThreeStagesMakeFourHoursAndColourTheMenu) {
    h.RunFrame();
    Buy();
    EXPECT_EQ(bonus->timeRemaining, 1800.0);
    EXPECT_EQ(Modifier(), BigInt(2));
    EXPECT_EQ(Green(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(bonus->lockIcon2->activeSelf());
    EXPECT_TRUE(bonus->movieIcon2->activeSelf());
    EXPECT_TRUE(bonus->lockIcon3->activeSelf());

    h.RunFor(100.0); // a stage bought later adds to what is left
    Buy();
    // Stage 2 is worth 5400 s, so the sum is 7100 s. The tolerance of one second, four frames
    // here, keeps the test from depending on the exact number of frames RunFor makes of its 100 s.
    EXPECT_NEAR(bonus->timeRemaining, 1700.0 + 5400.0, 1.0);
    EXPECT_EQ(Green(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(bonus->lockIcon3->activeSelf());
    EXPECT_TRUE(bonus->movieIcon3->activeSelf());
    EXPECT_TRUE(bonus->adButton->interactable);

    Buy();
    // Stage 3 adds 7200 s: 1800 + 5400 + 7200 = 14400, less the 100 s that have already run off.
    EXPECT_NEAR(bonus->timeRemaining, 14400.0 - 100.0, 1.0);
    EXPECT_EQ(Green(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(bonus->adButton->interactable) << "there is no fourth stage";
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(Info().TempBonusMaxedTimes, 1);

    bonus->SetTimer(4); // out of range: nothing
    bonus->SetTimer(0);
    EXPECT_NEAR(bonus->timeRemaining, 14300.0, 1.0);
}

// Parts of a second are cut off, not rounded, so 59.9 still shows 59. Hours may need both digits,
// as 36062 s does, and a negative time shows as zero.
TEST_F(BonusTimerTest, TheCountdownShowsHoursMinutesAndSeconds) {
    const std::vector<std::pair<double, const char*>> cases = {
        {0.0f, "00:00:00"},    {59.9f, "00:00:59"},    {61.0f, "00:01:01"},
        {3599.0f, "00:59:59"}, {14400.0f, "04:00:00"}, {36000.0f + 62.0f, "10:01:02"},
        {-5.0f, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(BonusTimer::TimeText(seconds), text) << seconds;
    }
    h.RunFrame();
    Buy();
    h.RunFrame();
    // One frame leaves 1799.75 s, which is cut to 1799 s: 29 minutes and 59 seconds.
    EXPECT_EQ(bonus->timeText->text, "00:29:59");
}

TEST_F(BonusTimerTest, TheBonusEndsOnTheFrameItsTimeRunsOutAndTheMenuResets) {
    h.RunFrame();
    Buy();
    Buy();
    // Hidden by hand, so that the later check on the badge passes only if the run-out itself shows
    // it.
    badge->SetActive(false);
    bonus->SetTimerAgain(1, Info().bonusNumber); // back after time away, 1 s left
    EXPECT_EQ(Modifier(), BigInt(2));
    h.RunFrames(3); // 0.25 s left
    EXPECT_EQ(Modifier(), BigInt(2));
    EXPECT_TRUE(bonus->timerIsRunning);
    h.RunFrame(); // 0 left: ended on this frame
    EXPECT_EQ(bonus->timeRemaining, 0.0);
    EXPECT_EQ(Modifier(), BigInt(1));
    EXPECT_FALSE(bonus->timerIsRunning);
    EXPECT_TRUE(badge->activeSelf()) << "the bonus can be bought again";
    EXPECT_TRUE(h.Logged(LogLevel::Info, "Time has run out!"));
    // The timer has ended the bonus on the frame before; this further frame gives CheckBonusColor
    // its turn to put the menu back.
    h.RunFrame();
    EXPECT_EQ(Info().bonusNumber, 0);
    EXPECT_EQ(Green(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(bonus->lockIcon2->activeSelf());
    EXPECT_FALSE(bonus->movieIcon3->activeSelf());
    EXPECT_TRUE(check->hasReset);

    // Reset once per run-out: a stage bought now is not undone.
    Buy();
    h.RunFrame();
    EXPECT_EQ(Info().bonusNumber, 1);
    EXPECT_FALSE(check->hasReset);
}

TEST_F(BonusTimerTest, TimeLeftFromBeforeAPauseStartsRunningByItself) {
    h.RunFrame();
    bonus->timeRemaining = 10.0; // not running yet
    h.RunFrame();
    EXPECT_TRUE(bonus->timerIsRunning);
    EXPECT_EQ(bonus->timeRemaining, 10.0) << "the display starts on the next frame";
    h.RunFrame();
    EXPECT_EQ(bonus->timeRemaining, 9.75);
}

TEST_F(BonusTimerTest, TheFirstAndTenthTopStageReportTheAchievements) {
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
        {0, 0}, {1, 1}, {2, 0}, {9, 0}, {10, 2}, {11, 0}, {100, 0},
    };
    for (const auto& [times, step] : cases) {
        EXPECT_EQ(BonusTimer::AchievementStep(times), step) << times;
    }
    h.RunFrame();
    for (int round = 1; round <= 11; ++round) {
        // Buy raises this 2 to 3, so every round buys the top stage again. Eleven rounds pass both
        // counts that report a step, 1 and 10, and the counter must go on beyond them.
        Info().bonusNumber = 2;
        Buy();
    }
    EXPECT_EQ(Info().TempBonusMaxedTimes, 11);
}

} // namespace
} // namespace tessivane
