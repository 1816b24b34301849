// The diamond shop in the real executable: purchases at their prices from a
// stored state with diamonds, in both ends of the long menu, and a purchase
// refused one diamond short. Prices and amounts come from data/diamondshop.json.

#include "e2e/E2eTest.hpp"

#include <fstream>

namespace tessivane::e2e {
namespace {

using Big = std::int64_t;

nlohmann::json ShopData() {
    std::ifstream in(std::string(TESSIVANE_DATA_DIR) + "/diamondshop.json");
    return nlohmann::json::parse(in);
}

Big Diamonds(const nlohmann::json& state) {
    return state["gameInfo"]["resetCurrency"].get<Big>();
}

class DiamondShopE2eTest : public E2eTest {};

TEST_F(DiamondShopE2eTest, CoinsATimeRushAndTicketsAtTheirPrices) {
    const nlohmann::json shop = ShopData();
    const int coinPack = shop["coinPacks"][0]["price"];
    const int rush = shop["timeRushes"][0]["price"];
    const int minutes = shop["timeRushes"][0]["minutes"];
    const int ticket = shop["ticketPrice"];
    const int bigRush = shop["timeRushes"][2]["price"];
    // What the three purchases cost, and one diamond short of the big rush after them.
    const Big diamonds = coinPack + rush + 2 * ticket + bigRush - 1;
    FoundAndStore([&](nlohmann::json& s) {
        s["gameInfo"]["tutorialFinised"] = true;
        s["gameInfo"]["resetCurrency"] = diamonds;
        s["floorInfo"]["AutoProductionLevel"] = 1; // production earns, so a rush pays
    });
    ExpectRan(game.Play({"shop-purchases"}));
    const nlohmann::json open = game.State("shop-open.json");
    const nlohmann::json coins = game.State("after-coins.json");
    const nlohmann::json rushed = game.State("after-rush.json");
    const nlohmann::json tickets = game.State("after-tickets.json");
    const nlohmann::json refused = game.State("refused.json");

    EXPECT_EQ(Diamonds(open), diamonds);
    EXPECT_EQ(Diamonds(coins), diamonds - coinPack);
    const Big pack = StateRules::Big(open["floorInfo"]["LevelFormulaAssist"]) / 2;
    EXPECT_EQ(StateRules::Balance(coins), StateRules::Balance(open) + pack);

    // 5 s a cycle: 12 cycles a minute of the production's sale.
    EXPECT_EQ(open["floorInfo"]["TimeToAutoClick"], 5.0);
    const Big rushCoins = StateRules::SaleValue(coins) * 12 * minutes;
    ASSERT_GT(rushCoins, 0);
    EXPECT_EQ(Diamonds(rushed), Diamonds(coins) - rush);
    EXPECT_EQ(StateRules::Balance(rushed), StateRules::Balance(coins) + rushCoins);
    EXPECT_EQ(StateRules::Big(rushed["floorInfo"]["ProfitCounter"]),
              StateRules::Big(coins["floorInfo"]["ProfitCounter"]))
        << "shop money counts towards no reset target";

    EXPECT_EQ(Diamonds(tickets), Diamonds(rushed) - 2 * ticket);
    EXPECT_EQ(tickets["gameInfo"]["playerTickets"],
              rushed["gameInfo"]["playerTickets"].get<int>() + 2);

    EXPECT_EQ(Diamonds(refused), bigRush - 1);
    EXPECT_EQ(Comparable(refused), Comparable(tickets)) << "a refused purchase changes nothing";

    // The top of the menu (the dice board and the coin packs) and its bottom
    // (time rushes, colours, tickets) show different sections in the view.
    const Screenshot top = Shot("shop-top.png");
    const Screenshot bottom = Shot("shop-bottom.png");
    EXPECT_GT(bottom.ChangedShare(top, layout().PixelRect("DiamondShopView")), 0.3);
}

} // namespace
} // namespace tessivane::e2e
