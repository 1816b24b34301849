// The diamond shop in the real executable: purchases at their prices from a
// stored state with diamonds, in both ends of the long menu, and a purchase
// refused one diamond short. Prices and amounts come from data/diamondshop.json.

#include "e2e/E2eTest.hpp"

#include <fstream>
#include <string>
#include <vector>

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

// What landing on `square` pays, from the board as authored: diamonds,
// tickets and coins (the state before collecting gives the coins' bases).
struct Prize {
    Big diamonds = 0;
    Big tickets = 0;
    Big coins = 0;
};

Prize PrizeOf(const nlohmann::json& shop, int square, const nlohmann::json& state) {
    const nlohmann::json& entry = shop["board"][square];
    const nlohmann::json& prizes = shop["prizes"];
    const std::string kind = entry["prize"];
    const bool tickets = state["gameInfo"]["FranchisesUnlocked"].get<int>() > 0;
    const Big officePrice = StateRules::Big(state["floorInfo"]["LevelFormulaAssist"]);
    const auto coins = [&](int at) {
        return officePrice / 100 * prizes["coinPercent"][at].get<Big>();
    };
    Prize prize;
    if (kind == "diamonds") {
        prize.diamonds = prizes["diamonds"][entry["entry"].get<int>()];
    } else if (kind == "timeRush") {
        const Big cyclesPerMinute = 60 / state["floorInfo"]["TimeToAutoClick"].get<Big>();
        prize.coins = StateRules::SaleValue(state) * cyclesPerMinute *
                      prizes["timeMinutes"][entry["entry"].get<int>()].get<Big>();
    } else if (kind == "coins") {
        prize.coins = coins(entry["entry"]);
    } else if (tickets) {
        prize.tickets = prizes["tickets"][entry["entry"].get<int>()];
    } else {
        prize.coins = coins(entry["coinEntry"]);
    }
    return prize;
}

TEST_F(DiamondShopE2eTest, ThreeSeededRollsPayTheSquaresTheyStopOn) {
    const nlohmann::json shop = ShopData();
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["tutorialFinised"] = true;
        s["gameInfo"]["positionOnBoard"] = 10;
        s["floorInfo"]["AutoProductionLevel"] = 1;
    });
    const nlohmann::json start = game.StoredState();
    const std::vector<std::string> seed = {"--seed", "20261224"};
    ExpectRan(game.Play({"dice"}, {}, seed));

    std::vector<int> squares;
    int square = 10;
    for (int n = 1; n <= 3; ++n) {
        const nlohmann::json rolled = game.State("roll-" + std::to_string(n) + ".json");
        const nlohmann::json collected = game.State("collected-" + std::to_string(n) + ".json");
        const int stop = rolled["gameInfo"]["positionOnBoard"];
        const int steps = (stop - square + 12) % 12;
        EXPECT_GE(steps, 1) << "roll " << n;
        EXPECT_LE(steps, 5) << "roll " << n << ": the die shows 1 to 5";
        EXPECT_EQ(rolled["gameInfo"]["availableRollCount"], 3 - n);
        EXPECT_EQ(rolled["gameInfo"]["wheelCounter"], n);
        const Prize prize = PrizeOf(shop, stop, rolled);
        EXPECT_EQ(Diamonds(collected), Diamonds(rolled) + prize.diamonds) << "square " << stop;
        EXPECT_EQ(collected["gameInfo"]["playerTickets"].get<Big>(),
                  rolled["gameInfo"]["playerTickets"].get<Big>() + prize.tickets)
            << "square " << stop;
        EXPECT_EQ(StateRules::Balance(collected), StateRules::Balance(rolled) + prize.coins)
            << "square " << stop;
        squares.push_back(stop);
        square = stop;
    }
    EXPECT_EQ(Diamonds(start), 0) << "the rolls are paid for by ads, not diamonds";

    // The same seed rolls the same die again.
    GameWorkspace again;
    const GameWorkspace::Result founded = again.Play({"found"});
    ExpectRan(founded);
    nlohmann::json state = again.StoredState();
    state["gameInfo"]["tutorialFinised"] = true;
    state["gameInfo"]["positionOnBoard"] = 10;
    state["floorInfo"]["AutoProductionLevel"] = 1;
    again.Store(state);
    ExpectRan(again.Play({"dice"}, {}, seed));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(again.State("roll-" + std::to_string(n) + ".json")["gameInfo"]["positionOnBoard"],
                  squares[static_cast<std::size_t>(n - 1)])
            << "roll " << n << " of the same seed";
    }

    // The last roll used the last of the three rolls: the hour of the refill
    // countdown runs (countdown.png shows it on the roll control).
    EXPECT_EQ(game.State("collected-3.json")["gameInfo"]["availableRollCount"], 0);
}

TEST_F(DiamondShopE2eTest, AnHourAwayGivesTheRollsBack) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["tutorialFinised"] = true;
        s["gameInfo"]["availableRollCount"] = 0;
        s["gameInfo"]["rollTimer"] = 3000;
    });
    ExpectRan(game.Play({"dice-away"}));
    EXPECT_EQ(game.State("before-away.json")["gameInfo"]["availableRollCount"], 0);
    EXPECT_EQ(game.State("refilled.json")["gameInfo"]["availableRollCount"], 3);
    const Screenshot used = Shot("rolls-used.png");
    const Screenshot back = Shot("refilled.png");
    EXPECT_GT(back.ChangedShare(used, layout().PixelRect("DiceRollButton", 4)), 0.2)
        << "the roll control still shows the countdown";
}

} // namespace
} // namespace tessivane::e2e
