// The diamond shop: the board's prizes square by square, a seeded roll
// moving the marker, the purchases at their prices and one diamond short,
// and the refill countdown across a pause.

#include "rewards/DiamondShopMenu.hpp"

#include "base/SystemRandom.hpp"
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "numbers/BigIntParse.hpp"
#include "numbers/BigIntParseLoader.hpp"
#include "rewards/BuyTicketScript.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/AudioManager.hpp"
#include "ui/TextManager.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;
using Prize = BoardSquare::Prize;

// Loaded once on first use and kept until the program ends, so the pointer stored in _textToParse
// stays valid for each scene built.
const BigIntParse& RealNotation() {
    static const BigIntParse notation =
        BigIntParseLoader::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/units.json");
    return notation;
}

// Production of 7 coins a 5 s cycle (12 cycles a minute) and an office price of 1000.
void SetUpEconomy() {
    FloorInformation& floor = GameData::dataInstance().floorInfo;
    floor.LevelFormulaAssist = BigInt(1000);
    floor.AutoProduction = BigInt(7);
    floor.AutoProductionLevel = 1;
    floor.TimeToAutoClick = 5.0f;
}

// Coins of `minutes` of that production, from the income formula itself.
std::int64_t Rush(std::int64_t minutes) {
    // Works on a GameData of its own, because the case lists call this when tests are registered,
    // before a fixture has reset the shared one. The production values must match SetUpEconomy, or
    // the expected coins drift from what the shop pays.
    GameData state;
    state.floorInfo.AutoProduction = BigInt(7);
    state.floorInfo.AutoProductionLevel = 1;
    // A cycle lasts 5 s, so a minute has 12; 15 minutes are 180 times the production of one cycle.
    return std::stoll(state.CalculateAutoProduction().ToString()) * 12 * minutes;
}

DiamondShopTables ShopTables() {
    DiamondShopTables tables;
    tables.DiamondPrize = {1, 2, 3, 5};
    tables.GoldPrize = {100, 250};
    tables.TimePrize = {15, 30, 45, 60};
    tables.TicketPrize = {1, 2};
    // The second field of a square is an index into the prize list of its kind: square 4 is
    // TimeRush with index 3, so 60 minutes. Squares 5 and 11 use the index for GoldPrize or
    // TicketPrize, depending on whether tickets are unlocked.
    tables.board = {
        {Prize::Diamonds, 0, 0}, {Prize::TimeRush, 0, 0}, {Prize::Coins, 1, 0},
        {Prize::Diamonds, 2, 0}, {Prize::TimeRush, 3, 0}, {Prize::TicketsOrCoins, 0, 0},
        {Prize::Diamonds, 1, 0}, {Prize::TimeRush, 2, 0}, {Prize::Coins, 0, 0},
        {Prize::Diamonds, 3, 0}, {Prize::TimeRush, 1, 0}, {Prize::TicketsOrCoins, 1, 1}};
    // A pack is its price and a fraction of the office price: {5, 1, 2} costs 5 diamonds and pays
    // 1/2 of 1000, which is 500. A time rush is a price and minutes, so {5, 120} pays two hours of
    // production.
    tables.coinPacks = {{5, 1, 2}, {10, 1, 1}, {20, 2, 1}};
    tables.timeRushes = {{5, 120}, {10, 720}, {20, 1440}};
    // Buttons 1 to 3 map to these schemes in order, so button 2 opens 10.
    tables.colours = {9, 10, 11};
    tables.ticketPrice = 10;
    return tables;
}

// Sets up the shop with its board, labels, sounds and callbacks on a freshly reset GameData. Build
// is separate from the reset so that a test can restart the scene while the saved state lives on,
// as the countdown and marker tests do.
class DiamondShopTest : public ::testing::Test {
protected:
    DiamondShopTest() {
        GameData::ResetDataInstance();
        Build();
    }
    ~DiamondShopTest() override { GameData::ResetDataInstance(); }

    Text* Label(const std::string& name) { return h.Create(name)->AddComponent<Text>(); }

    // The whole scene; again after a restart.
    void Build() {
        // The object pointers are overwritten here, so after a restart a test works on the new
        // objects; the recorded badges, colours and roll reports are not cleared.
        audio = h.Create("Audio")->AddComponent<AudioManager>();
        // Playing looks sounds up by AudioManager index without a range check, so the list must be
        // long enough for the indexes used.
        for (int i = 0; i < 23; ++i) {
            Sound sound;
            sound.name = "sound" + std::to_string(i);
            sound.clip = AudioClip{sound.name, 0.5f};
            audio->sounds.push_back(sound);
        }
        texts = h.Create("Texts")->AddComponent<TextManager>();
        texts->_textToParse = &RealNotation();
        texts->_rollCount = Label("RollCount");
        texts->_diceTextBox = Label("Dice");
        texts->_wheelHeader = Label("PrizeHeader");
        texts->_wheelQuantity = Label("PrizeQuantity");
        shop = h.Create("DiamondShop")->AddComponent<DiamondShopMenu>();
        shop->tables = ShopTables();
        shop->_textManager = texts;
        shop->diceAnimator = shop->gameObject()->AddComponent<Animator>();
        for (int i = 0; i < 12; ++i) {
            shop->playerPosition.push_back(Object("Square" + std::to_string(i), false));
        }
        shop->coinPrize = Object("CoinPrize", false);
        shop->diamondPrize = Object("DiamondPrize", false);
        shop->timePrize = Object("TimePrize", false);
        shop->ticketPrize = Object("TicketPrize", false);
        shop->menuPanel = Object("PrizeBackdrop", false);
        shop->prizePopUp = Object("PrizePopUp", false);
        shop->button = Object("RollControl", true)->AddComponent<Button>();
        shop->rollButton = Object("RollFace", true);
        shop->timerButton = Object("TimerFace", false);
        shop->timerText = shop->timerButton->AddComponent<Text>();
        shop->goldOnBoard = Object("GoldOnBoard", true);
        shop->secondGoldOnBoard = Object("SecondGoldOnBoard", true);
        shop->ticketOnBoard = Object("TicketOnBoard", false);
        shop->secondTicketOnBoard = Object("SecondTicketOnBoard", false);
        // The callbacks only record, so a test can check what the shop reported and in which
        // order.
        shop->boardBadge = [this](bool on) { badges.push_back(on); };
        shop->unlockColor = [this](std::int32_t colour) { colours.push_back(colour); };
        shop->rollAchievement = [this] { ++rollReports; };
        // One frame lets the shop start up. State that it reads then, such as the board position,
        // must be set before Build.
        h.RunFrame();
    }

    GameObject* Object(const std::string& name, bool active) {
        GameObject* object = h.Create(name);
        object->SetActive(active);
        return object;
    }

    static GameInformation& Info() { return GameData::dataInstance().gameInfo; }
    static FloorInformation& Floor() { return GameData::dataInstance().floorInfo; }
    bool Playing(std::int32_t index) const {
        return audio->sounds[static_cast<std::size_t>(index)].source->isPlaying();
    }
    // Frames enough for a whole roll of the die to end on its square.
    void FinishRoll() { h.RunFor(2.5 + 0.18 + 5 * 0.5 + 0.3 + 0.1); }

    SceneHarness h;
    AudioManager* audio = nullptr;
    TextManager* texts = nullptr;
    DiamondShopMenu* shop = nullptr;
    std::vector<bool> badges;
    std::vector<std::int32_t> colours;
    int rollReports = 0;
};

// --- the board ---------------------------------------------------------------

struct SquareCase {
    std::int32_t square;
    bool ticketsUnlocked;
    const char* header;
    // One of the three amounts is above zero in each case; the others are checked to stay zero.
    std::int32_t diamonds;
    std::int32_t tickets;
    std::int64_t coins;
};

class BoardSquareTest : public DiamondShopTest, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(BoardSquareTest, OpensItsPrizeAndCollectingPaysIt) {
    const SquareCase& c = GetParam();
    // Coin and time prizes are worked out when the square opens, so the economy has to be in place
    // before WhichBonus.
    SetUpEconomy();
    if (c.ticketsUnlocked) {
        Info().FranchisesUnlocked = 1;
        shop->CheckFranchises();
    }
    shop->WhichBonus(c.square);
    EXPECT_TRUE(shop->prizePopUp->activeSelf());
    EXPECT_EQ(texts->_wheelHeader->text, c.header);
    // Coins go through the short notation; diamonds and tickets are plain numbers, and since one
    // of them is zero their sum is the prize.
    const std::string quantity = c.coins > 0 ? texts->CashFormatting(BigInt(c.coins))
                                             : std::to_string(c.diamonds + c.tickets);
    EXPECT_EQ(texts->_wheelQuantity->text, quantity);
    shop->ApplyBonus();
    shop->ApplyBonus(); // nothing is left to pay twice
    EXPECT_EQ(Info().resetCurrency, c.diamonds);
    EXPECT_EQ(Info().playerTickets, c.tickets);
    EXPECT_EQ(Info().totalCash, BigInt(c.coins));
    // Prize coins count for the current reset as well, but not as profit.
    EXPECT_EQ(Info().thisResetCash, BigInt(c.coins));
    EXPECT_EQ(Floor().ProfitCounter, BigInt(0)) << "shop money is no earning";
}

// Covers the twelve squares, with 5 and 11 taken both locked and unlocked. Square 2 pays 250
// percent of 1000, so 2500. Square 8 stays a coin square with tickets unlocked, as it is of kind
// Coins and not TicketsOrCoins.
INSTANTIATE_TEST_SUITE_P(
    Squares, BoardSquareTest,
    ::testing::Values(SquareCase{0, false, "Diamond Reward!", 1, 0, 0},
                      SquareCase{1, false, "Time Rush Reward!", 0, 0, Rush(15)},
                      SquareCase{2, false, "Coin Reward!", 0, 0, 2500},
                      SquareCase{3, false, "Diamond Reward!", 3, 0, 0},
                      SquareCase{4, false, "Time Rush Reward!", 0, 0, Rush(60)},
                      SquareCase{5, false, "Coin Reward!", 0, 0, 1000},
                      SquareCase{5, true, "Ticket Reward!", 0, 1, 0},
                      SquareCase{6, false, "Diamond Reward!", 2, 0, 0},
                      SquareCase{7, false, "Time Rush Reward!", 0, 0, Rush(45)},
                      SquareCase{8, true, "Coin Reward!", 0, 0, 1000},
                      SquareCase{9, false, "Diamond Reward!", 5, 0, 0},
                      SquareCase{10, false, "Time Rush Reward!", 0, 0, Rush(30)},
                      SquareCase{11, false, "Coin Reward!", 0, 0, 2500},
                      SquareCase{11, true, "Ticket Reward!", 0, 2, 0}));

TEST_F(DiamondShopTest, TheShortNotationShowsCoinPrizes) {
    SetUpEconomy();
    shop->WhichBonus(2);
    EXPECT_EQ(texts->_wheelQuantity->text, "2.500K");
}

TEST_F(DiamondShopTest, CoinPrizeIsAWholePercentOfTheOfficePrice) {
    // Multiplying by the 100 percent before dividing would give 99, so this value shows the order
    // of the two steps.
    Floor().LevelFormulaAssist = BigInt(99);
    shop->WhichBonus(8);
    EXPECT_EQ(shop->goldReward, BigInt(0)) << "99 / 100 drops to 0 before the percentage";
    shop->WhichBonus(12); // no such square: the pop-up opens empty
    EXPECT_EQ(shop->goldReward, BigInt(0));
    EXPECT_EQ(shop->diamondReward, 0);
}

TEST_F(DiamondShopTest, AFranchiseTurnsTheTwoSquaresToTickets) {
    shop->CheckFranchises();
    EXPECT_FALSE(shop->ticketUnlocked);
    EXPECT_TRUE(shop->goldOnBoard->activeSelf());
    Info().FranchisesUnlocked = 1;
    shop->CheckFranchises();
    EXPECT_TRUE(shop->ticketUnlocked);
    EXPECT_FALSE(shop->goldOnBoard->activeSelf());
    EXPECT_FALSE(shop->secondGoldOnBoard->activeSelf());
    EXPECT_TRUE(shop->ticketOnBoard->activeSelf());
    EXPECT_TRUE(shop->secondTicketOnBoard->activeSelf());
}

TEST_F(DiamondShopTest, ASeededRollMovesTheMarkerSquareBySquareAndOpensItsPrize) {
    // Set before the restart, because the new shop places its marker from the saved position on
    // its first frame. Ten is near the end of the board, so a roll of 2 or more also wraps past
    // square 11.
    Info().positionOnBoard = 10;
    h.Restart();
    Build();
    EXPECT_TRUE(shop->playerPosition[10]->activeSelf());
    EXPECT_EQ(texts->_diceTextBox->text, "?");

    constexpr std::int32_t kSeed = 1234;
    shop->SeedDie(kSeed);
    // A second generator with the same seed foretells the roll. The upper bound of Next is
    // exclusive, so (1, 6) gives 1 to 5.
    SystemRandom oracle(kSeed);
    const std::int32_t roll = oracle.Next(1, 6);
    shop->RollDice();
    EXPECT_EQ(Info().availableRollCount, 2);
    EXPECT_EQ(texts->_rollCount->text, "Rolls: 2");
    EXPECT_EQ(Info().wheelCounter, 1);
    EXPECT_EQ(rollReports, 1);
    EXPECT_EQ(shop->diceAnimator->firedTriggers(), std::vector<std::string>{"ShouldRoll"});
    EXPECT_TRUE(Playing(AudioManager::DiceRollStart));
    // The face is chosen after 2.5 s, shown as text 0.18 s later, and the marker then moves a
    // square each 0.5 s: the checks at 2.6, 2.7 and 3.2 s fall just after 2.5, 2.68 and 3.18.
    h.RunFor(2.6);
    EXPECT_EQ(shop->diceAnimator->GetInteger("DiceNumber"), roll);
    h.RunFor(0.1);
    EXPECT_EQ(texts->_diceTextBox->text, std::to_string(roll));
    h.RunFor(0.5);
    const std::int32_t first = 11;
    EXPECT_TRUE(shop->playerPosition[first]->activeSelf()) << "one square after 0.5 s";
    EXPECT_FALSE(shop->playerPosition[10]->activeSelf());
    FinishRoll();
    const std::int32_t stop = (10 + roll) % 12;
    EXPECT_EQ(Info().positionOnBoard, stop);
    EXPECT_TRUE(shop->prizePopUp->activeSelf());
    for (std::int32_t square = 0; square < 12; ++square) {
        EXPECT_EQ(shop->playerPosition[static_cast<std::size_t>(square)]->activeSelf(),
                  square == stop)
            << "square " << square;
    }
}

TEST_F(DiamondShopTest, TheDieShowsOneToFiveAndNeverSix) {
    h.SetStep(0.1f);
    std::vector<int> seen(7, 0);
    // With five equally likely faces, 60 rolls would miss one of them less than once in 100,000
    // runs, so the last check hardly depends on luck.
    for (int roll = 0; roll < 60; ++roll) {
        // Topped up so that a roll never takes the last one, which would start the refill
        // countdown.
        Info().availableRollCount = 3;
        const std::int32_t before = Info().positionOnBoard;
        shop->RollDice();
        FinishRoll();
        const std::int32_t face = std::stoi(texts->_diceTextBox->text);
        // Fatal checks, because the face is used as an index below.
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 5);
        EXPECT_EQ(Info().positionOnBoard, (before + face) % 12);
        ++seen[static_cast<std::size_t>(face)];
        shop->ApplyBonus();
    }
    for (int face = 1; face <= 5; ++face) {
        EXPECT_GT(seen[static_cast<std::size_t>(face)], 0) << "face " << face;
    }
}

// --- the refill countdown ----------------------------------------------------

TEST_F(DiamondShopTest, TheThirdRollStartsAnHourAndTheRollsComeBack) {
    h.SetStep(0.25f);
    for (int i = 0; i < 3; ++i) {
        shop->RollDice();
    }
    h.RunFrame();
    EXPECT_EQ(Info().availableRollCount, 0);
    EXPECT_EQ(shop->timerText->text, "01:00:00");
    EXPECT_TRUE(shop->timerButton->activeSelf());
    EXPECT_FALSE(shop->rollButton->activeSelf());
    EXPECT_FALSE(shop->button->interactable);
    // The badge goes off when the last roll is spent; the first two rolls report nothing.
    EXPECT_EQ(badges, std::vector<bool>{false});
    h.RunFor(1.0);
    EXPECT_EQ(shop->timer, 3599);

    shop->RollDice(); // nothing left: spends nothing, starts the hour again
    EXPECT_EQ(Info().availableRollCount, 0);
    EXPECT_EQ(shop->timer, 3600);
    h.RunFor(1.0);
    // A second countdown left running would take two seconds off here and show 3598.
    EXPECT_EQ(shop->timer, 3599) << "one countdown, not two";
    h.RunFor(3598.0);
    EXPECT_EQ(Info().availableRollCount, 0);
    EXPECT_EQ(shop->timer, 1);
    EXPECT_EQ(shop->timerText->text, "00:00:02") << "the face shows the frame before";
    h.RunFor(1.0);
    EXPECT_EQ(Info().availableRollCount, 3);
    EXPECT_EQ(texts->_rollCount->text, "Rolls: 3");
    EXPECT_TRUE(shop->rollButton->activeSelf());
    EXPECT_FALSE(shop->timerButton->activeSelf());
    EXPECT_TRUE(shop->button->interactable);
    // The two false reports come from the third roll and from the call with no rolls left; the
    // true comes with the refill.
    EXPECT_EQ(badges, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(shop->timerOnline) << "stays marked after the countdown ends";
}

TEST_F(DiamondShopTest, TheCountdownSurvivesAPauseThroughTheStoredSeconds) {
    h.SetStep(0.25f);
    Info().rollTimer = 77;
    shop->SaveTimer();
    EXPECT_EQ(Info().rollTimer, 77) << "no countdown: the stored seconds stay";

    // One roll left, so a single call starts the hour; 600 s later 3000 remain to be stored.
    Info().availableRollCount = 1;
    shop->RollDice();
    h.RunFor(600.0);
    shop->SaveTimer();
    EXPECT_EQ(Info().rollTimer, 3000);
    // Ignored while a countdown runs, or this call would cut 3000 to 5.
    shop->ResumeTimer(5); // the countdown of this run goes on from where it was
    EXPECT_EQ(shop->timer, 3000);

    // The app comes back later: a new run of the scene resumes what is left.
    h.Restart();
    // The new shop has no countdown, so this time ResumeTimer takes the value it is given.
    Build();
    EXPECT_FALSE(shop->timerOnline);
    EXPECT_TRUE(shop->timerButton->activeSelf()) << "no rolls: the countdown face shows";
    // The caller takes off the time spent away: 3000 - 1000 = 2000, and 1999 after one second.
    shop->ResumeTimer(Info().rollTimer - 1000);
    h.RunFor(1.0);
    EXPECT_EQ(shop->timer, 1999);
    h.RunFor(1999.0);
    EXPECT_EQ(Info().availableRollCount, 3);
    // timerOnline stays true after the end, so SaveTimer cannot go by that mark alone.
    shop->SaveTimer();
    EXPECT_EQ(Info().rollTimer, 3000) << "an ended countdown leaves the stored seconds";
}

TEST(CountdownTextTest, HoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    // Negative time shows zero, and hours are not cut at two digits or folded into days: 360000 s
    // is 100 hours.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {3600, "01:00:00"}, {59, "00:00:59"},   {0, "00:00:00"},
        {-4, "00:00:00"},   {3599, "00:59:59"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DiamondShopMenu::CountdownText(seconds), text) << seconds;
    }
}

// --- purchases ---------------------------------------------------------------

struct PurchaseCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<void(DiamondShopMenu&)> buy;
    std::int32_t needed;  // the balance that buys it
    std::int32_t charged; // what it takes
    std::int64_t coins;
};

class ShopPurchaseTest : public DiamondShopTest,
                         public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseTest, RefusedOneDiamondShortAndBoughtAtItsPrice) {
    const PurchaseCase& c = GetParam();
    SetUpEconomy();
    Info().resetCurrency = c.needed - 1;
    // Copies the values on each call, so the two results can be compared after the shop has acted.
    // The size of colours would show an unlock reported without payment.
    const auto snapshot = [this] {
        return std::make_tuple(Info().resetCurrency, Info().totalCash.ToString(),
                               Info().allTimeCash.ToString(), colours.size(), Info().playerTickets);
    };
    const auto before = snapshot();
    c.buy(*shop);
    EXPECT_EQ(snapshot(), before);
    // Checked before the good purchase, which plays this same sound.
    EXPECT_FALSE(Playing(AudioManager::DiamondShopPurchase));

    Info().resetCurrency = c.needed;
    c.buy(*shop);
    EXPECT_EQ(Info().resetCurrency, c.needed - c.charged);
    EXPECT_EQ(Info().totalCash, BigInt(c.coins));
    EXPECT_EQ(Info().allTimeCash, BigInt(c.coins));
    EXPECT_EQ(Floor().ProfitCounter, BigInt(0));
    EXPECT_TRUE(Playing(AudioManager::DiamondShopPurchase));
}

// The coins1 pack is half the office price of 1000, so 500. A colour asks for a balance of 1000
// and takes 100, which is why needed and charged are kept apart.
INSTANTIATE_TEST_SUITE_P(
    Purchases, ShopPurchaseTest,
    ::testing::Values(
        PurchaseCase{"coins1", [](DiamondShopMenu& s) { s.BuyGold(1); }, 5, 5, 500},
        PurchaseCase{"coins2", [](DiamondShopMenu& s) { s.BuyGold(2); }, 10, 10, 1000},
        PurchaseCase{"coins3", [](DiamondShopMenu& s) { s.BuyGold(3); }, 20, 20, 2000},
        PurchaseCase{"rush1", [](DiamondShopMenu& s) { s.ButtonRushTimeBuy(1); }, 5, 5, Rush(120)},
        PurchaseCase{"rush2", [](DiamondShopMenu& s) { s.ButtonRushTimeBuy(2); }, 10, 10,
                     Rush(720)},
        PurchaseCase{"rush3", [](DiamondShopMenu& s) { s.ButtonRushTimeBuy(3); }, 20, 20,
                     Rush(1440)},
        PurchaseCase{"colour1", [](DiamondShopMenu& s) { s.CanBuyNewColor(1); }, 1000, 100, 0},
        PurchaseCase{"colour3", [](DiamondShopMenu& s) { s.CanBuyNewColor(3); }, 1000, 100, 0}),
    [](const ::testing::TestParamInfo<PurchaseCase>& param) { return param.param.name; });

TEST_F(DiamondShopTest, AColourIsOpenedEvenWhenItWasOpenAndUnknownButtonsDoNothing) {
    Info().resetCurrency = 1000;
    shop->CanBuyNewColor(2);
    EXPECT_EQ(colours, std::vector<std::int32_t>{10});
    EXPECT_EQ(Info().resetCurrency, 900);
    Info().resetCurrency = 999;
    shop->CanBuyNewColor(2);
    EXPECT_TRUE(Playing(AudioManager::Refused));
    EXPECT_EQ(Info().resetCurrency, 999);

    Info().resetCurrency = 5000;
    // With no callback the shop marks the scheme in isColorOpen itself. Button 1 is scheme 9, and
    // two purchases take 200 from 5000.
    shop->unlockColor = nullptr; // no floor component: the scheme opens in the state
    shop->CanBuyNewColor(1);
    shop->CanBuyNewColor(1);
    EXPECT_TRUE((*Info().isColorOpen)[9]);
    EXPECT_EQ(Info().resetCurrency, 4800) << "buying an open colour charges again";
    // Buttons run from 1 to 3. The balance of 4800 would cover any purchase, so only the index can
    // stop these.
    for (std::int32_t index : {0, 4, -1}) {
        shop->BuyGold(index);
        shop->ButtonRushTimeBuy(index);
        shop->CanBuyNewColor(index);
    }
    EXPECT_EQ(Info().resetCurrency, 4800);
    EXPECT_EQ(Info().totalCash, BigInt(0));
}

// --- the ticket widget -------------------------------------------------------

TEST_F(DiamondShopTest, TheTicketWidgetCountsPricesAndBuys) {
    auto* widget = h.Create("Tickets")->AddComponent<BuyTicketScript>();
    widget->basePrice = 10;
    widget->numberOnScreen = Label("TicketCount");
    widget->priceOnScreen = Label("TicketPrice");
    widget->oneLess = h.Create("Minus")->AddComponent<Button>();
    widget->twoTicket = Object("TwoTickets", false);
    widget->threeTicket = Object("ThreeTickets", false);
    h.RunFrame();
    EXPECT_EQ(widget->priceOnScreen->text, "10");
    EXPECT_FALSE(widget->oneLess->interactable);

    // From 1 to 3 tickets at 10 each, hence 30, with an extra ticket object shown for the second
    // and the third.
    widget->OneMore();
    widget->OneMore();
    EXPECT_EQ(widget->numberOnScreen->text, "3");
    EXPECT_EQ(widget->priceOnScreen->text, "30");
    EXPECT_TRUE(widget->oneLess->interactable);
    EXPECT_TRUE(widget->twoTicket->activeSelf());
    EXPECT_TRUE(widget->threeTicket->activeSelf());

    Info().resetCurrency = 29;
    widget->BuyTicket();
    EXPECT_EQ(Info().resetCurrency, 29);
    EXPECT_EQ(Info().playerTickets, 0);
    Info().resetCurrency = 30;
    widget->BuyTicket();
    EXPECT_EQ(Info().resetCurrency, 0);
    EXPECT_EQ(Info().playerTickets, 3);
    EXPECT_EQ(widget->numberOfTickets, 3) << "the count stays after a purchase";

    // Going from 3 to 2 hides the third ticket; the next call reaches 1, hides the second and
    // turns the minus off.
    widget->OneLess();
    EXPECT_FALSE(widget->threeTicket->activeSelf());
    widget->OneLess();
    widget->OneLess(); // the minus is off at one
    EXPECT_EQ(widget->numberOfTickets, 1);
    EXPECT_FALSE(widget->twoTicket->activeSelf());
    EXPECT_FALSE(widget->oneLess->interactable);
    EXPECT_EQ(widget->priceOnScreen->text, "10");
}

} // namespace
} // namespace tessivane
