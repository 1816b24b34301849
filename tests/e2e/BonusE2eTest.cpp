// The temporary bonus in the real executable: its first stage bought
// through the bonus menu's rewarded ad doubles the tap for 30 minutes and
// ends exactly then, the menu returning to its start.

#include "e2e/E2eTest.hpp"

namespace tessivane::e2e {
namespace {

using Big = std::int64_t;

constexpr Screenshot::Colour kGreen{0, 255, 0, 255}; // a bought stage

class BonusE2eTest : public E2eTest {
protected:
    static Big Gain(const nlohmann::json& before, const nlohmann::json& after) {
        return StateRules::Balance(after) - StateRules::Balance(before);
    }
    static std::string Modifier(const nlohmann::json& state) {
        return state["floorInfo"]["TemporaryBoxPriceModifier"].get<std::string>();
    }
};

TEST_F(BonusE2eTest, TheFirstStageDoublesTheTapForHalfAnHourThenEnds) {
    FoundPastTutorial();
    ExpectRan(game.Play({"bonus-buy"}));
    const nlohmann::json before = game.State("bonus-before.json");
    const nlohmann::json bought = game.State("bonus-bought.json");
    const nlohmann::json tap = game.State("bonus-tap.json");
    const nlohmann::json nearEnd = game.State("bonus-near-end.json");
    const nlohmann::json nearEndTap = game.State("bonus-near-end-tap.json");
    const nlohmann::json ended = game.State("bonus-ended.json");
    const nlohmann::json afterTap = game.State("bonus-after-tap.json");

    EXPECT_EQ(Modifier(before), "1");
    EXPECT_EQ(bought["gameInfo"]["bonusNumber"], 1);
    EXPECT_EQ(Modifier(bought), "2");
    const Big single = StateRules::TapValue(before);
    ASSERT_GT(single, 0);
    EXPECT_EQ(Gain(bought, tap), 2 * single) << "the tap is not doubled";
    EXPECT_EQ(Modifier(nearEnd), "2") << "ended before its 30 minutes";
    EXPECT_EQ(Gain(nearEnd, nearEndTap), 2 * single);
    EXPECT_EQ(Modifier(ended), "1") << "still on after its 30 minutes";
    EXPECT_EQ(ended["gameInfo"]["bonusNumber"], 0) << "the menu did not return to its start";
    EXPECT_EQ(Gain(ended, afterTap), single);

    // The menu shows the first stage bought (green) and its countdown.
    const Screenshot menu = Shot("bonus-menu.png");
    EXPECT_GT(menu.ShareOf(layout().PixelRect("BonusStage1", 8), kGreen), 0.5)
        << "stage 1 is not green";
    EXPECT_LT(menu.ShareOf(layout().PixelRect("BonusStage2", 8), kGreen), 0.1);
    ExpectLabelReads(menu, "BonusTime", "00:29:59");
}

TEST_F(BonusE2eTest, TimeAwayCountsDownTheBonus) {
    FoundPastTutorial();
    ExpectRan(game.Play({"bonus-away"}));
    const nlohmann::json before = game.State("bonus-before.json");
    const nlohmann::json back = game.State("bonus-back.json");
    const nlohmann::json backTap = game.State("bonus-back-tap.json");
    const nlohmann::json over = game.State("bonus-over.json");
    const nlohmann::json overTap = game.State("bonus-over-tap.json");

    const Big single = StateRules::TapValue(before);
    ASSERT_GT(single, 0);
    EXPECT_EQ(Modifier(back), "2") << "ten minutes away ended a half-hour bonus";
    EXPECT_EQ(Gain(back, backTap), 2 * single);
    // Only seconds of play passed: the bonus ended because the time away counted.
    EXPECT_EQ(Modifier(over), "1") << "still on after outlasting it away";
    EXPECT_EQ(over["gameInfo"]["bonusNumber"], 0);
    EXPECT_EQ(Gain(over, overTap), single);
}

} // namespace
} // namespace tessivane::e2e
