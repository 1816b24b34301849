/*
 * Builds the diamond shop and its prize pop-up, and connects dice rolls to the ad reward, the
 * badges and the achievements. Nodes turns the shop tables into captions, stacks the sections on
 * one tall content node and binds the parts that DiamondShopMenu, TextManager and other components
 * work with. A roll takes several steps: the button arms RewardKind::DiceRoll and asks for the ad,
 * the listener from OnBuilt rolls when the reward comes, and the Collect button pays the prize and
 * makes the shop's close button usable again. SceneParts is shared by the handlers and must
 * outlive them.
 */
#include "scene/panels/DiamondShopPanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/RewardKind.hpp"
#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "growth/FranchiseManager.hpp"
#include "rewards/BuyTicketScript.hpp"
#include "rewards/DiamondShopMenu.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/ScrollContent.hpp"
#include "scene/panels/Modal.hpp"
#include "services/AchievementsManager.hpp"
#include "services/NotificationHandler.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/TextManager.hpp"

#include <array>
#include <string>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// The long menu: the view shows kViewHeight of the content at a time.
constexpr float kViewY = -90.0f;
// Used for the view, the content's start, the scroll range and the handle, so these change
// together.
constexpr float kViewHeight = 1400.0f;
// Must equal the sum of the section slots: 1000 for the board and 4 x 300 for the rest make 2200.
// A new section needs its height added here, or the scroll would stop short of it.
constexpr float kContentHeight = 2200.0f;
// The handle takes the same share of the bar as the view takes of the content: 1400 x 1400 / 2200
// is about 891.
constexpr float kHandleHeight = kViewHeight * kViewHeight / kContentHeight;

// The ring of the board on a 4 x 4 grid, clockwise from the top left.
constexpr float kSquare = 200.0f;
// Each entry is {column, row}, with rows counted downwards. The index is the square's position in
// the board table, so the order here is the path round the board.
constexpr std::array<std::array<int, 2>, 12> kRing = {{{0, 0},
                                                       {1, 0},
                                                       {2, 0},
                                                       {3, 0},
                                                       {3, 1},
                                                       {3, 2},
                                                       {3, 3},
                                                       {2, 3},
                                                       {1, 3},
                                                       {0, 3},
                                                       {0, 2},
                                                       {0, 1}}};

// Prizes that leave the switch by break get the coin glyph. Board draws TicketsOrCoins squares
// with icons of their own and does not ask for a glyph there.
std::string Glyph(BoardSquare::Prize prize) {
    switch (prize) {
    case BoardSquare::Prize::Diamonds:
        return "💎";
    case BoardSquare::Prize::TimeRush:
        return "⏳";
    case BoardSquare::Prize::Coins:
    case BoardSquare::Prize::TicketsOrCoins:
        break;
    }
    return "💰";
}

// Whole hours are shown as hours and the rest as minutes: 120 gives "2 h", 90 gives "90 min".
std::string Hours(std::int32_t minutes) {
    return minutes % 60 == 0 ? std::to_string(minutes / 60) + " h"
                             : std::to_string(minutes) + " min";
}

// Here height is the slot, and the card is 20 lower, so slots that touch leave a visible gap
// between cards. The title hangs from the slot's top: with a height of 300 it sits at 150 - 55 =
// 95.
SceneNode Section(const std::string& name, float y, float height, std::string title) {
    return Card(name, 0.0f, y, 960.0f, height - 20.0f, colour::kCard)
        .Child(Label(name + "Title", 0.0f, height / 2 - 55.0f, 900.0f, 60.0f, std::move(title),
                     Bold(40)));
}

// Lays the squares out as a ring and puts the dice face and the roll button in the free 2 x 2
// middle. A square is built from its table entry, so prizes can change without touching the
// layout.
SceneNode Board(const DiamondShopTables& tables, SceneParts& parts) {
    SceneNode board = Section("DiceBoardSection", -500.0f, 1000.0f, "Dice board");
    // The first TicketsOrCoins square binds to goldOnBoard and ticketOnBoard; those after it bind
    // to the second pair of members.
    bool firstPair = true;
    // Stops at the shorter of the table and the ring, so a table with more than twelve entries
    // shows its first twelve.
    for (std::size_t i = 0; i < tables.board.size() && i < kRing.size(); ++i) {
        const std::string n = std::to_string(i);
        const BoardSquare& square = tables.board[i];
        // Centres the four columns on zero: column 0 lands at -300 and column 3 at 300. The rows
        // are also moved down by 50 to leave room for the title, so row 0 is at 250 and row 3 at
        // -350.
        const float x = (static_cast<float>(kRing[i][0]) - 1.5f) * kSquare;
        const float y = (1.5f - static_cast<float>(kRing[i][1])) * kSquare - 50.0f;
        // The face is 24 smaller than the highlight and lies over it, so a highlight that is
        // switched on shows as a gold rim 12 wide. The highlights all go to playerPosition, in
        // board order.
        SceneNode node =
            Box("BoardSquare" + n, x, y, kSquare, kSquare)
                .Children({
                    Card("SquareHighlight" + n, 0.0f, 0.0f, kSquare, kSquare, colour::kGold)
                        .Inactive()
                        .BindObject(Into(&DiamondShopMenu::playerPosition)),
                    Card("SquareFace" + n, 0.0f, 0.0f, kSquare - 24.0f, kSquare - 24.0f,
                         colour::kCardBlue),
                });
        // Such a square carries both icons in one place. Coins show at first and the ticket is
        // hidden, so whoever swaps them has to switch both objects.
        if (square.prize == BoardSquare::Prize::TicketsOrCoins) {
            GameObject* DiamondShopMenu::*gold =
                firstPair ? &DiamondShopMenu::goldOnBoard : &DiamondShopMenu::secondGoldOnBoard;
            GameObject* DiamondShopMenu::*ticket =
                firstPair ? &DiamondShopMenu::ticketOnBoard : &DiamondShopMenu::secondTicketOnBoard;
            firstPair = false;
            node.Child(Icon("SquareGold" + n, 0.0f, 0.0f, 110.0f, "💰").BindObject(Into(gold)));
            node.Child(Icon("SquareTicket" + n, 0.0f, 0.0f, 110.0f, "🎟️")
                           .Inactive()
                           .BindObject(Into(ticket)));
        } else {
            node.Child(Icon("SquareIcon" + n, 0.0f, 0.0f, 110.0f, Glyph(square.prize)));
        }
        board.Child(std::move(node));
    }
    // One object serves as the animated dice and as the text box for its result.
    board.Child(Label("DiceFace", 0.0f, 60.0f, 300.0f, 160.0f, "?", Bold(120, colour::kPurple))
                    .With<Animator>(Into(&DiamondShopMenu::diceAnimator))
                    .Bind<Text>(Into(&TextManager::_diceTextBox)));
    // A single button with two faces: the members rollButton and timerButton hold the captions,
    // not buttons. The roll face starts visible and the countdown hidden. The Button component
    // itself is bound to both DiamondShopMenu and GameManager, so either can change its state.
    board.Child(Card("DiceRollButton", 0.0f, -150.0f, 360.0f, 120.0f, colour::kGreen)
                    .With<Button>(Into(&DiamondShopMenu::button), Into(&GameManager::rollButton))
                    .OnClick([&parts] {
                        // Arms the roll before the ad is requested. The dice are not rolled here;
                        // that waits for the DiceRoll listener added in OnBuilt.
                        parts.gameManager->ShouldRollOn(ToIndex(RewardKind::DiceRoll));
                        parts.gameManager->CallRewardedAd();
                    })
                    .Children({
                        Label("DiceRollFace", 0.0f, 0.0f, 340.0f, 100.0f, "Roll 🎲 (ad)",
                              Bold(40, colour::kWhite))
                            .BindObject(Into(&DiamondShopMenu::rollButton)),
                        Label("DiceTimerFace", 0.0f, 0.0f, 340.0f, 100.0f, "01:00:00",
                              Bold(40, colour::kWhite))
                            .Inactive()
                            .BindObject(Into(&DiamondShopMenu::timerButton))
                            .Bind<Text>(Into(&DiamondShopMenu::timerText)),
                    }));
    return board;
}

// Three buttons in a row, each showing its price and what it buys.
SceneNode ButtonRow(const std::string& section, float y, const std::string& title,
                    const std::string& key, const std::array<std::string, 3>& prices,
                    const std::array<std::string, 3>& captions,
                    const std::array<Text * TextManager::*, 3>& captionTargets,
                    const std::function<void(SceneParts&, std::int32_t)>& buy, SceneParts& parts) {
    // Shared by the coin, time rush and colour rows, which differ in their texts and in the buy
    // callback.
    SceneNode row = Section(section, y, 300.0f, title);
    // Counts from 1 because the number goes into the object names and to buy; at is the matching
    // index from 0 for the arrays.
    for (std::int32_t i = 1; i <= 3; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        const std::string name = key + std::to_string(i);
        SceneNode caption = Label(name + "Caption", 0.0f, 22.0f, 280.0f, 56.0f, captions[at],
                                  Bold(36, colour::kWhite));
        // A null target means the caption is fixed text; otherwise the label is bound to a
        // TextManager member that can rewrite it.
        if (captionTargets[at] != nullptr) {
            caption.Bind<Text>(Into(captionTargets[at]));
        }
        // Centres fall at -310, 0 and 310, which leaves 20 between buttons 290 wide. The handler
        // keeps its own copy of buy, because the function passed in may be a temporary that is
        // gone before the first press.
        row.Child(Card(name, -310.0f + 310.0f * static_cast<float>(at), -30.0f, 290.0f, 150.0f,
                       colour::kPurple)
                      .With<Button>()
                      .OnClick([&parts, buy, i] { buy(parts, i); })
                      .Children({
                          std::move(caption),
                          Label(name + "Price", 0.0f, -38.0f, 280.0f, 50.0f, prices[at],
                                Bold(32, colour::kGold)),
                      }));
    }
    return row;
}

// Builds the ticket counter, whose buttons all pass their presses to BuyTicketScript. The tables
// are captured by reference, so they must stay alive until the component has been set up. The
// second and third ticket icons start hidden, each 30 to the right of the one before, so that the
// tickets overlap like a fan.
SceneNode Tickets(const DiamondShopTables& tables, SceneParts& parts) {
    return Section("TicketsSection", -2050.0f, 300.0f, "Tickets")
        .With<BuyTicketScript>(
            [&tables](BuyTicketScript& tickets) { tickets.basePrice = tables.ticketPrice; })
        .Bind<BuyTicketScript>(Into(parts.tickets))
        .Children({
            // Where tickets are spent: the franchise menu, once a franchise is unlocked.
            CaptionButton("TicketsFranchiseButton", 330.0f, 95.0f, 240.0f, 70.0f, "🏪 Use",
                          colour::kNavy, 32)
                .Configure<Button>([](Button& button) { button.interactable = false; })
                .Bind<Button>(Into(&FranchiseManager::franchiseButtonTwo))
                .OnClick([&parts] {
                    // Clears the franchise badge, then swaps the shop for the franchise panel so
                    // that the two are not open together.
                    parts.notifications->FranchiseNotificationOff();
                    parts.diamondShopPanel->SetActive(false);
                    parts.franchisePanel->SetActive(true);
                })
                .Child(Badge("TicketsFranchiseBadge", 105.0f, 26.0f)
                           .BindObject(Into(&NotificationHandler::franchiseNotificationTwo))),
            Icon("TicketOne", -400.0f, -30.0f, 90.0f, "🎟️"),
            Icon("TicketTwo", -370.0f, -30.0f, 90.0f, "🎟️")
                .Inactive()
                .BindObject(Into(&BuyTicketScript::twoTicket)),
            Icon("TicketThree", -340.0f, -30.0f, 90.0f, "🎟️")
                .Inactive()
                .BindObject(Into(&BuyTicketScript::threeTicket)),
            CaptionButton("TicketMinusButton", -200.0f, -30.0f, 100.0f, 100.0f, "-",
                          colour::kOrange, 56)
                .Bind<Button>(Into(&BuyTicketScript::oneLess))
                .OnClick([&parts] { parts.tickets->OneLess(); }),
            Label("TicketCount", -90.0f, -30.0f, 110.0f, 90.0f, "1", Bold(52))
                .Bind<Text>(Into(&BuyTicketScript::numberOnScreen)),
            CaptionButton("TicketPlusButton", 20.0f, -30.0f, 100.0f, 100.0f, "+", colour::kOrange,
                          56)
                .OnClick([&parts] { parts.tickets->OneMore(); }),
            Card("TicketBuyButton", 300.0f, -30.0f, 300.0f, 120.0f, colour::kPurple)
                .With<Button>()
                .OnClick([&parts] { parts.tickets->BuyTicket(); })
                .Children({
                    Label("TicketBuyCaption", -60.0f, 0.0f, 120.0f, 80.0f, "💎",
                          Bold(44, colour::kWhite)),
                    Label("TicketPrice", 50.0f, 0.0f, 160.0f, 80.0f, "0", Bold(44, colour::kGold))
                        .Bind<Text>(Into(&BuyTicketScript::priceOnScreen)),
                }),
        });
}

} // namespace

// Prepares the captions, stacks the sections into the scrolling content, then returns three
// top-level nodes: the shop, the prize backdrop and the prize pop-up.
std::vector<SceneNode> DiamondShopPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    const DiamondShopTables& tables = context.data.diamondShop;
    const auto diamonds = [](std::int32_t price) { return "💎 " + std::to_string(price); };

    std::array<std::string, 3> packPrices;
    std::array<std::string, 3> rushPrices;
    std::array<std::string, 3> rushCaptions;
    // Three entries for three buttons, so the tables need at least three packs and rushes. Coin
    // packs get only a price here, as their captions are bound to TextManager.
    for (std::size_t i = 0; i < 3; ++i) {
        packPrices[i] = diamonds(tables.coinPacks[i].price);
        rushPrices[i] = diamonds(tables.timeRushes[i].price);
        rushCaptions[i] = Hours(tables.timeRushes[i].minutes);
    }
    // The three colours share one price.
    const std::string colourPrice = diamonds(tables.colourPrice);
    std::array<std::string, 3> colourCaptions;
    for (std::size_t i = 0; i < 3; ++i) {
        // Scheme indexes count from 0 but are shown from 1, so index 4 reads "Scheme 5". The
        // button itself passes its place in the row, 1 to 3, and not this index.
        colourCaptions[i] = "Scheme " + std::to_string(tables.colours[i] + 1);
    }

    // The content's origin is its top edge, placed at the top of the view (700), and the sections
    // hang below it at negative heights.
    SceneNode content = Box("DiamondShopContent", 0.0f, kViewHeight / 2, 960.0f, kContentHeight)
                            .With<ScrollContent>([](ScrollContent& scroll) {
                                scroll.topY = kViewHeight / 2;
                                // The content can move 2200 - 1400 = 800, while the handle moves
                                // only about 509 along the bar; both ranges are given so that they
                                // can be kept in step.
                                scroll.travel = kContentHeight - kViewHeight;
                                scroll.viewHeight = kViewHeight;
                                scroll.handleTravel = kViewHeight - kHandleHeight;
                            });
    content.Child(Board(tables, parts));
    content.Child(
        ButtonRow(
            "CoinPacksSection", -1150.0f, "Coins", "CoinPackButton", packPrices, {"", "", ""},
            {&TextManager::textPriceOne, &TextManager::textPriceTwo, &TextManager::textPriceThree},
            [](SceneParts& p, std::int32_t i) { p.diamondShop->BuyGold(i); }, parts)
            .Child(Badge("CoinPacksBadge", 80.0f, 95.0f)
                       .BindObject(Into(&NotificationHandler::buyGoldNotificationTwo))));
    content.Child(ButtonRow(
        "TimeRushSection", -1450.0f, "Time rush: production paid at once", "TimeRushButton",
        rushPrices, rushCaptions, {nullptr, nullptr, nullptr},
        [](SceneParts& p, std::int32_t i) { p.diamondShop->ButtonRushTimeBuy(i); }, parts));
    // The balance needed is only displayed by this row; a press goes straight to CanBuyNewColor
    // with no check here.
    content.Child(ButtonRow(
        "ColoursSection", -1750.0f,
        "Special colours (from " + std::to_string(tables.colourBalanceNeeded) + " 💎)",
        "SpecialColourButton", {colourPrice, colourPrice, colourPrice}, colourCaptions,
        {nullptr, nullptr, nullptr},
        [](SceneParts& p, std::int32_t i) { p.diamondShop->CanBuyNewColor(i); }, parts));
    content.Child(Tickets(tables, parts));

    std::vector<SceneNode> card = {
        Label("DiamondShopTitle", -60.0f, 760.0f, 800.0f, 90.0f, "Diamond shop", Bold(60)),
        CaptionButton("DiamondShopCloseButton", 420.0f, 760.0f, 120.0f, 100.0f, "X",
                      colour::kOrange, 44)
            .Bind<Button>(Into(m_closeButton), Into(&GameManager::rollCloseButton))
            .OnClick([this, &parts] {
                // The handler reads m_shop at the press, by which time the binding below has
                // filled it.
                m_shop->SetActive(false);
                parts.notifications->BuyGoldShopNotificationOff(); // the coin packs were seen
            }),
        Box("DiamondShopView", 0.0f, kViewY, 960.0f, kViewHeight).Child(std::move(content)),
        Card("DiamondShopScrollBar", 500.0f, kViewY, 28.0f, kViewHeight, colour::kTrack)
            .With<Scrollbar>([](Scrollbar& bar) {
                bar.SetSize(kViewHeight / kContentHeight);
                // Sets the starting value without calling the bar's listeners, so building the
                // shop does not count as a scroll.
                bar.SetValueWithoutNotify(1.0f);
            })
            .Child(
                Card("DiamondShopScrollHandle", 0.0f, 0.0f, 28.0f, kHandleHeight, colour::kPurple)
                    .BindObject(Into(&ScrollContent::handle)))
            .Bind<Scrollbar>(Into(parts.diamondShopScroll), Into(&ScrollContent::bar),
                             Into(&MenuHandler::diamondMenuScrollBar)),
    };

    std::vector<SceneNode> nodes;
    // The same object is kept twice: m_shop for this panel's close button, and
    // parts.diamondShopPanel for code that reaches the shop through SceneParts.
    nodes.push_back(Modal("DiamondShopPanel", "DiamondShopCard", 1060.0f, 1780.0f, colour::kCream,
                          std::move(card))
                        .BindObject(Into(m_shop), Into(parts.diamondShopPanel)));
    // Added after the shop and before the pop-up, so that it shades the one and stays behind the
    // other.
    nodes.push_back(Panel("PrizeBackdrop", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kShade)
                        .Inactive()
                        .BindObject(Into(m_prizeBackdrop), Into(&DiamondShopMenu::menuPanel)));
    // The four prize icons share one place and start hidden, so only the icon of the prize won
    // should be switched on at a time.
    nodes.push_back(Card("PrizePopUp", 0.0f, 0.0f, 820.0f, 640.0f, colour::kCream)
                        .Inactive()
                        .BindObject(Into(m_prizePopUp), Into(&DiamondShopMenu::prizePopUp))
                        .Children({
                            Label("PrizeHeader", 0.0f, 220.0f, 760.0f, 80.0f, {}, Bold(52))
                                .Bind<Text>(Into(&TextManager::_wheelHeader)),
                            Icon("PrizeCoins", 0.0f, 60.0f, 170.0f, "💰")
                                .Inactive()
                                .BindObject(Into(&DiamondShopMenu::coinPrize)),
                            Icon("PrizeDiamonds", 0.0f, 60.0f, 170.0f, "💎")
                                .Inactive()
                                .BindObject(Into(&DiamondShopMenu::diamondPrize)),
                            Icon("PrizeTime", 0.0f, 60.0f, 170.0f, "⏳")
                                .Inactive()
                                .BindObject(Into(&DiamondShopMenu::timePrize)),
                            Icon("PrizeTickets", 0.0f, 60.0f, 170.0f, "🎟️")
                                .Inactive()
                                .BindObject(Into(&DiamondShopMenu::ticketPrize)),
                            Label("PrizeQuantity", 0.0f, -100.0f, 700.0f, 90.0f, {},
                                  Bold(60, colour::kDeepGreen))
                                .Bind<Text>(Into(&TextManager::_wheelQuantity)),
                            CaptionButton("PrizeCollectButton", 0.0f, -230.0f, 420.0f, 110.0f,
                                          "Collect", colour::kGreen)
                                .OnClick([this, &parts] {
                                    // Pays the prize before the pop-up goes away.
                                    parts.diamondShop->ApplyBonus();
                                    m_prizePopUp->SetActive(false);
                                    m_prizeBackdrop->SetActive(false);
                                    // GameManager holds this same button as rollCloseButton, so
                                    // collecting must leave it usable, or the player could not
                                    // close the shop with it.
                                    m_closeButton->interactable = true;
                                    // Comes last, when the prize is paid and the pop-up is closed.
                                    parts.diamondShop->CheckForRoll();
                                }),
                        }));
    return nodes;
}

// Connects the shop to its neighbours through callbacks. The handlers may keep &parts after this
// call, since it refers to the shared object and not to a local.
void DiamondShopPanel::OnBuilt(const PanelContext& context) {
    SceneParts& parts = context.parts;
    parts.gameManager->Rewarded(RewardKind::DiceRoll).AddListener([&parts] {
        parts.diamondShop->RollDice();
    });
    // Passes the colour number on unchanged.
    parts.diamondShop->unlockColor = [&parts](std::int32_t colour) {
        parts.floorManager->UnlockColor(colour);
    };
    // The board's badge sits on the shop's opener; the badges' component
    // shows and hides it.
    NotificationHandler* badges = parts.notifications;
    // Turns one on/off flag into the two separate calls that NotificationHandler offers.
    parts.diamondShop->boardBadge = [badges](bool on) {
        if (on) {
            badges->BoardNotification();
        } else {
            badges->BoardNotificationOff();
        }
    };
    // The instance is looked up at each roll, and a missing one just means no achievement is
    // counted.
    parts.diamondShop->rollAchievement = [] {
        if (AchievementsManager* achievements = AchievementsManager::achievementsInstance()) {
            achievements->RollAchievement();
        }
    };
}

} // namespace tessivane
