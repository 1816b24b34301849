// The temporary bonus in the real executable: its first stage bought
// through the bonus menu's rewarded ad doubles the tap and the automatic
// sales for 30 minutes, time away included, and ends exactly then, the menu
// returning to its start.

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
    static Big Sales(const nlohmann::json& state) {
        return state["floorInfo"]["SalesCounter"].get<Big>();
    }
    // What one automatic sale paid between two states (at least one sale
    // apart, no tap and no other income in between).
    static Big PerSale(const nlohmann::json& from, const nlohmann::json& to) {
        const Big sales = Sales(to) - Sales(from);
        EXPECT_GT(sales, 0) << "no sale in between";
        return sales > 0 ? Gain(from, to) / sales : 0;
    }
    // The offline money the window paid, less the sales of the same frames.
    static Big Collected(const nlohmann::json& offered, const nlohmann::json& collected,
                         Big perSale) {
        return Gain(offered, collected) - (Sales(collected) - Sales(offered)) * perSale;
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

// A sale of 1000 every 5 s, everything produced while away paid (100 %,
// offline level 1: an hour at most).
TEST_F(BonusE2eTest, TheBonusDoublesAutomaticSalesForItsTimeAlsoAway) {
    FoundAndStore([](nlohmann::json& s) {
        s["floorInfo"]["AutoProductionLevel"] = 1;
        s["floorInfo"]["AutoProduction"] = StateRules::Big(1000);
        s["floorInfo"]["OfflineIncomeLevel"] = 1;
        s["floorInfo"]["OfflineIncomeMultiplier"] = StateRules::Big(100);
    });
    ExpectRan(game.Play({"bonus-auto"}));
    const auto state = [this](const char* name) {
        return game.State(std::string("bonus-") + name + ".json");
    };
    EXPECT_EQ(Modifier(state("on")), "2");
    EXPECT_EQ(PerSale(state("on"), state("on-later")), 2000) << "a sale under the bonus";
    // Twenty minutes away, all of it bonus time: 240 sales at double.
    EXPECT_EQ(Collected(state("away-offer"), state("away-collected"), 2000), 240 * 2000);
    EXPECT_EQ(PerSale(state("away-collected"), state("back-later")), 2000)
        << "the bonus goes on after the return";

    // The next 1000 s away outlast what was left of the bonus (stored when
    // leaving): that part pays double, the rest single.
    const nlohmann::json overOffer = state("over-offer");
    const double left = overOffer["gameInfo"]["bonusTimeLeft"].get<double>();
    ASSERT_GT(left, 500.0);
    ASSERT_LT(left, 600.0);
    // Sales are whole seconds over 5, to the nearest; the fraction of a
    // second of the frames may move one sale across.
    const auto sales = [](double seconds) { return std::nearbyint(std::trunc(seconds) / 5.0); };
    const double expected = 2000.0 * sales(left) + 1000.0 * sales(1000.0 - left);
    EXPECT_NEAR(static_cast<double>(Collected(overOffer, state("over-collected"), 2000)), expected,
                1000.0);
    EXPECT_EQ(Modifier(state("ended")), "1") << "still on after it ran out away";
    EXPECT_EQ(state("ended")["gameInfo"]["bonusNumber"], 0);
    EXPECT_EQ(PerSale(state("ended"), state("ended-later")), 1000) << "a sale after the end";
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
