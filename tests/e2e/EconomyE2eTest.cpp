// Money in the real executable: taps, the production that sells on its
// own once unlocked, and the money upgrades bought and refused. Expected
// values come from the rules written out again in StateRules.

#include "e2e/E2eTest.hpp"

#include <algorithm>
#include <functional>

namespace tessivane::e2e {
namespace {

using Big = std::int64_t;

// --- taps ----------------------------------------------------------------------

struct TapCase {
    const char* name;
    std::function<void(nlohmann::json&)> setUp; // edits the founded state
};

// Each case founds and stores its own company, so the cases share no state and can run in any
// order.
class TapE2eTest : public E2eTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapE2eTest, EachTapEarnsTheTapValue) {
    // The edit goes into the store before the run starts, so the game loads the company as setUp
    // left it.
    FoundAndStore(GetParam().setUp);
    ExpectRan(game.Play({"taps"}));
    const nlohmann::json before = game.State("before-taps.json");
    const nlohmann::json after = game.State("after-taps.json");
    // The tap value is worked out from the state before the taps, so one test body serves every
    // case. A value of 0 would let the three money checks pass with nothing earned, hence the
    // assertion. At the 30 a tap noted for BoostedTaps, 20 taps add 600.
    const Big tap = StateRules::TapValue(before);
    ASSERT_GT(tap, 0);
    EXPECT_EQ(StateRules::Balance(after), StateRules::Balance(before) + 20 * tap);
    // A tap counts three times: in the balance, in the cash since the last reset and in the cash
    // of all time. Each must rise by the same 20 taps' worth.
    EXPECT_EQ(StateRules::Big(after["gameInfo"]["thisResetCash"]),
              StateRules::Big(before["gameInfo"]["thisResetCash"]) + 20 * tap);
    EXPECT_EQ(StateRules::Big(after["gameInfo"]["allTimeCash"]),
              StateRules::Big(before["gameInfo"]["allTimeCash"]) + 20 * tap);
    EXPECT_EQ(after["gameInfo"]["ClickCounter"],
              before["gameInfo"]["ClickCounter"].get<int>() + 20);

    // The balance on screen changed, and reads like the new balance.
    const Screenshot shotBefore = Shot("before-taps.png");
    const Screenshot shotAfter = Shot("after-taps.png");
    const SDL_Rect cash = layout().PixelRect("CashTextBox", 1);
    // The label check below compares only the proportions of the ink, within 25 per cent, so two
    // numbers of like width pass it alike. The changed pixels show that the label was redrawn at
    // all.
    EXPECT_GT(shotAfter.ChangedShare(shotBefore, cash), 0.01);
    ExpectLabelReads(shotAfter, "CashTextBox", after["gameInfo"]["totalCash"]);
}

INSTANTIATE_TEST_SUITE_P(TapValues, TapE2eTest,
                         ::testing::Values(TapCase{"FreshCompany", [](nlohmann::json&) {}},
                                           TapCase{"BoostedTaps",
                                                   [](nlohmann::json& s) {
                                                       // (4 + 1) x 3 x (2 x 1): 30 a tap.
                                                       s["floorInfo"]["ManualProduction"] = "4";
                                                       s["floorInfo"]["MarketResearchBonus"] = 1;
                                                       s["floorInfo"]["BoxPrice"] = "1";
                                                       s["gameInfo"]["ClickMilestoneMultiplier"] =
                                                           "3";
                                                       // Starting above zero shows that taps add to the
                                                       // balance and do not replace it.
                                                       s["gameInfo"]["totalCash"] = "7";
                                                   }}),
                         [](const ::testing::TestParamInfo<TapCase>& tested) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, and the names must differ within the suite.
                             return tested.param.name;
                         });

// Quick tapping covers the office with floating values; they must not pile
// up into a dark heap that hides the picture and each other.
TEST_F(TapE2eTest, QuickTapsLeaveTheOfficeInView) {
    FoundPastTutorial();
    ExpectRan(game.PlayText("wait 0.2\nscreenshot before.png\ntap 60\nscreenshot after.png\n"));
    const SDL_Rect office = layout().PixelRect("OfficeFloor");
    const auto darkShare = [&office](const Screenshot& shot) {
        int dark = 0;
        for (int y = office.y; y < office.y + office.h; ++y) {
            for (int x = office.x; x < office.x + office.w; ++x) {
                const Screenshot::Colour c = shot.At(x, y);
                dark += std::max({c[0], c[1], c[2]}) < 80 ? 1 : 0;
            }
        }
        return double(dark) / double(office.w * office.h);
    };
    const Screenshot before = Shot("before.png");
    const Screenshot after = Shot("after.png");
    EXPECT_GT(after.ChangedShare(before, office), 0.005) << "no floating values drawn";
    EXPECT_LT(darkShare(after) - darkShare(before), 0.06);
}

// --- production ----------------------------------------------------------------

class ProductionE2eTest : public E2eTest {};

TEST_F(ProductionE2eTest, UnlockedProductionSellsOnItsOwn) {
    // Exactly the price of the first production level: the purchase leaves 0, so every later
    // balance in this test is sales alone.
    FoundAndStore([](nlohmann::json& s) { s["gameInfo"]["totalCash"] = "50"; });
    ExpectRan(game.Play({"production"}));
    const nlohmann::json unlocked = game.State("unlocked.json");
    EXPECT_EQ(unlocked["floorInfo"]["AutoProductionLevel"], 1);
    EXPECT_EQ(StateRules::Balance(unlocked), 0) << "the first production level costs 50";
    const Big sale = StateRules::SaleValue(unlocked);
    // With a sale of 0 the checks after one cycle could not tell a sale from none.
    ASSERT_GT(sale, 0);
    // The script's waits are fixed, so a different cycle length would move the sale to the other
    // side of a snapshot. Stopping here reports that cause instead of wrong balances further down.
    const float cycle = unlocked["floorInfo"]["TimeToAutoClick"].get<float>();
    ASSERT_FLOAT_EQ(cycle, 5.0f) << "the waits of the script assume a 5 s cycle";

    // 2.5 s in: no sale yet; 5.5 s: one, counted as earnings but not as a tap.
    EXPECT_EQ(StateRules::Balance(game.State("half-cycle.json")), 0);
    const nlohmann::json one = game.State("one-sale.json");
    EXPECT_EQ(StateRules::Balance(one), sale);
    EXPECT_EQ(StateRules::Big(one["gameInfo"]["thisResetCash"]),
              StateRules::Big(unlocked["gameInfo"]["thisResetCash"]) + sale);
    EXPECT_EQ(one["gameInfo"]["ClickCounter"], unlocked["gameInfo"]["ClickCounter"]);

    // Half a cycle in, the bar is drawn about half full.
    const Screenshot half = Shot("half-cycle.png");
    // The share of the bar's area that has the fill's own colour stands for progress: 2.5 s of a 5
    // s cycle is 0.5, and 0.4 to 0.6 is accepted.
    const SDL_Rect bar = layout().PixelRect("ProductionBarFill", 3);
    const double filled = half.ShareOf(bar, layout().ImageColour("ProductionBarFill"));
    EXPECT_NEAR(filled, 0.5, 0.1);
}

// --- money upgrades --------------------------------------------------------------

struct UpgradeCase {
    const char* name;
    StateRules::Upgrade upgrade;
    std::function<void(nlohmann::json&)> setUp; // edits the founded state
    // Defaults to false, so the grown cases leave it out and run without opening the menu or
    // comparing pictures.
    bool shown = false;                         // screenshots of the purchase
};

// Starts with production already unlocked. The UnlockProduction case uses an empty edit instead,
// because it needs the level 0 a founded company has.
void FreshCompany(nlohmann::json& s) {
    s["floorInfo"]["AutoProductionLevel"] = 1;
}

// A company some way along: tap income at level 3, the others at level 2.
void GrownCompany(nlohmann::json& s) {
    // A reference, so the lines below edit the caller's state and not a copy of it.
    nlohmann::json& f = s["floorInfo"];
    f["ManualProductionLevel"] = 3;
    f["ManualProduction"] = "4";
    f["ManualProductionFormulaAssist"] = "90000";
    f["AutoProductionLevel"] = 2;
    f["AutoProductionCounter"] = 1;
    f["AutoProductionFormulaAssist"] = "416";
    f["MarketingLevel"] = 2;
    f["MarketingCounter"] = 2;
    f["Marketing"] = 8;
    f["MarketingFormulaAssist"] = "317";
    f["OfflineIncomeLevel"] = 2;
    f["OfflineIncomeCounter"] = 3;
    f["OfflineIncomeFormulaAssist"] = "211";
    f["FloorLevel"] = 3;
}

// Both tests of a case go through Buy and differ only in the balance they hand it: the price
// itself or one less. Together they pin the exact limit at which a purchase is allowed.
class UpgradeE2eTest : public E2eTest, public ::testing::WithParamInterface<UpgradeCase> {
protected:
    // Stores the case's company with `balance`, presses the button once;
    // `shown` opens the menu first and takes screenshots.
    void Buy(const std::function<Big(const nlohmann::json&)>& balance, bool shown) {
        nlohmann::json state = Founded();
        GetParam().setUp(state);
        state["gameInfo"]["totalCash"] = StateRules::Big(balance(state));
        game.Store(state);
        // The same scripts serve all upgrades: the marker @BUTTON@ in them is replaced by the name
        // of this upgrade's button.
        ExpectRan(game.Play({shown ? "buy-one-shown" : "buy-one"},
                            {{"BUTTON", StateRules::ButtonOf(GetParam().upgrade)}}));
    }
    Big Price(const nlohmann::json& s) const { return StateRules::Price(s, GetParam().upgrade); }

private:
    // A company founded through the panel, once for all cases.
    nlohmann::json Founded() {
        // The static is filled by the first case to run in this process, in that test's own
        // workspace. Later cases start from an empty workspace and get the company through Store
        // in Buy. Returning a copy keeps one case's edits out of the next.
        static const nlohmann::json founded = [this] { return FoundPastTutorial(); }();
        return founded;
    }
};

TEST_P(UpgradeE2eTest, BoughtAtExactlyItsPrice) {
    const bool shown = GetParam().shown;
    Buy([this](const nlohmann::json& s) { return Price(s); }, shown);
    const nlohmann::json before = game.State("before-buy.json");
    const nlohmann::json after = game.State("after-buy.json");
    EXPECT_EQ(StateRules::Balance(after), 0);
    // The whole state is compared with the rules' prediction, so a purchase that also changes an
    // unrelated field fails here. Both sides go through Comparable because their floats may be
    // rounded differently.
    EXPECT_EQ(Comparable(after), Comparable(StateRules::Bought(before, GetParam().upgrade)));
    if (shown) {
        // The button shows the next price now, faded: nothing is left to pay it.
        layout().OpenMenu("UpgradePageTab");
        // The menu has to be opened in the layout first, as the script did in the game, for the
        // button's rectangle to match the screenshots.
        const SDL_Rect button = layout().PixelRect(StateRules::ButtonOf(GetParam().upgrade), 4);
        EXPECT_GT(Shot("after-buy.png").ChangedShare(Shot("before-buy.png"), button), 0.2);
    }
}

TEST_P(UpgradeE2eTest, RefusedOneShortOfItsPrice) {
    // For UnlockProduction, whose price is 50, this stores 49. The press must then leave the
    // entire state as it was, not just the balance.
    Buy([this](const nlohmann::json& s) { return Price(s) - 1; }, false);
    EXPECT_EQ(Comparable(game.State("after-buy.json")), Comparable(game.State("before-buy.json")));
}

// Each of the cases runs both tests above. The fresh ones check the first purchase of each kind,
// the grown ones that prices and effects still follow the rules at higher levels.
INSTANTIATE_TEST_SUITE_P(
    MoneyUpgrades, UpgradeE2eTest,
    ::testing::Values(
        UpgradeCase{"TapIncome", StateRules::Upgrade::TapIncome, FreshCompany, true},
        UpgradeCase{"UnlockProduction", StateRules::Upgrade::UnlockProduction,
                    [](nlohmann::json&) {}, true},
        UpgradeCase{"Production", StateRules::Upgrade::Production, FreshCompany, true},
        UpgradeCase{"Marketing", StateRules::Upgrade::Marketing, FreshCompany, true},
        UpgradeCase{"OfflineIncome", StateRules::Upgrade::OfflineIncome, FreshCompany, true},
        UpgradeCase{"Office", StateRules::Upgrade::Office, FreshCompany, true},
        UpgradeCase{"GrownTapIncome", StateRules::Upgrade::TapIncome, GrownCompany},
        UpgradeCase{"GrownProduction", StateRules::Upgrade::Production, GrownCompany},
        UpgradeCase{"GrownMarketing", StateRules::Upgrade::Marketing, GrownCompany},
        UpgradeCase{"GrownOfflineIncome", StateRules::Upgrade::OfflineIncome, GrownCompany},
        UpgradeCase{"GrownOffice", StateRules::Upgrade::Office, GrownCompany}),
    [](const ::testing::TestParamInfo<UpgradeCase>& tested) { return tested.param.name; });

} // namespace
} // namespace tessivane::e2e
