/*
 * Plays the game through its own screen, turning what is currently shown into one PlayScript
 * command for each call of Next. Next asks the screen handlers in order of urgency, from a
 * covering ad down to the buttons that open menus, and falls back to a tap or a one-frame wait.
 * The bot only reads the scene and the live GameData; the caller carries the command out and then
 * passes it to Observe. That order matters, because Observe compares prices and income with the
 * values Menu noted just before a purchase. What it learns there, the gain of a row or a refusal,
 * steers Wanted in later calls.
 */
#include "sim/Bot.hpp"

#include "economy/GameManager.hpp"
#include "economy/UpgradeRows.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputField.hpp"
#include "engine/Scene.hpp"
#include "engine/Text.hpp"
#include "growth/Timer.hpp"
#include "scene/MainScene.hpp"
#include "sim/Magnitude.hpp"
#include "state/GameData.hpp"
#include "ui/MenuHandler.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace tessivane {

namespace {

using Command = PlayScript::Command;
using Kind = PlayScript::Kind;

constexpr double kPressRest = 1.0;         // a control that did nothing is not pressed again sooner
constexpr double kRefusedRest = 30.0;      // a refused purchase waits this long
// Kept longer than those 0.4 s, so that the wait in Menu ends only once the menu counts as closed.
constexpr double kMenuSettle = 0.5;        // the bottom menu counts as closed 0.4 s after closing
constexpr double kShopRest = 30.0;         // how often the missions, shop and bonus are looked in
constexpr double kDroneLookEvery = 0.25;   // how often the sky is looked at for drones
constexpr double kShoppingLookEvery = 0.5; // how often the prices are looked at

// The first-run tutorial's controls, in the order its screens show them.
constexpr std::array<const char*, 17> kTutorialControls = {"TutorialNextWelcome",
                                                           "TutorialNext1",
                                                           "TutorialNext2",
                                                           "TutorialNext3",
                                                           "TutorialNext4",
                                                           "TutorialNext5",
                                                           "TutorialNext6",
                                                           "TutorialNext7",
                                                           "TutorialNext8",
                                                           "TutorialClickSpace",
                                                           "TutorialTapSpace",
                                                           "TutorialProductionBuy",
                                                           "TutorialUpgradesHighlight",
                                                           "TutorialUpgradeRowHighlight",
                                                           "TutorialMenuCloseHighlight",
                                                           "TutorialMenusHighlight",
                                                           "TutorialProductionRunning"};

// Kept apart from the first-run list because Tutorials puts a short rest between two presses of
// these.
constexpr std::array<const char*, 3> kResetTutorialControls = {
    "ResetTutorialNextOne", "ResetTutorialNextTwo", "ResetTutorialHighlightOne"};

// The buy buttons of the bottom menu's money page and of its diamond page.
std::vector<std::string> ControlsOf(std::span<const UpgradeRow> rows) {
    // Row order is kept, and Wanted goes through the buttons in that order.
    std::vector<std::string> controls;
    for (const UpgradeRow& row : rows) {
        controls.push_back(row.control());
    }
    return controls;
}

const std::vector<std::string>& MoneyButtons() {
    // Built at the first call and kept until the program ends, so the c_str pointers that Wanted
    // hands on stay valid.
    static const std::vector<std::string> controls = ControlsOf(UpgradeRows::Money());
    return controls;
}

const std::vector<std::string>& DiamondButtons() {
    static const std::vector<std::string> controls = ControlsOf(UpgradeRows::Diamonds());
    return controls;
}

// A name that belongs to no row counts as not a diamond purchase.
bool IsDiamondPurchase(std::string_view button) {
    const UpgradeRow* row = UpgradeRows::ByControl(button);
    return row != nullptr && row->currency == UpgradeRow::Currency::Diamonds;
}

} // namespace

Bot::Bot(const MainScene& main, Settings settings) : m_main(main), m_settings(settings) {}

// --- what a player sees -------------------------------------------------------

const GameObject* Bot::Object(std::string_view name) const {
    // The first answer for a name is kept for good, a null one included, so this suits only
    // objects that exist for as long as the scene does. Drones come and go, which is why Openers
    // asks the scene for them afresh instead of calling this.
    const auto known = m_objects.find(name);
    if (known != m_objects.end()) {
        return known->second;
    }
    const GameObject* object = m_main.index().Object(name);
    m_objects.emplace(std::string(name), object);
    return object;
}

// An unknown name simply counts as not shown, so the handlers can ask for any control without
// checking that it exists.
bool Bot::Shown(std::string_view name) const {
    const GameObject* object = Object(name);
    return object != nullptr && object->activeInHierarchy();
}

// Stricter than Shown: the object must also carry a Button that accepts presses. The handlers use
// Shown to tell which panel is up and Usable to tell whether a press would do anything.
bool Bot::Usable(std::string_view name) const {
    if (!Shown(name)) {
        return false;
    }
    const auto* button = Object(name)->GetComponent<Button>();
    return button != nullptr && button->IsInteractable();
}

// The name must belong to an indexed InputField, since the result is dereferenced directly. The
// callers ask only once the screen that holds the field is shown.
const std::string& Bot::FieldText(std::string_view name) const {
    return m_main.index().Get<InputField>(name)->text();
}

const std::string& Bot::Label(std::string_view name) const {
    return m_main.index().Get<Text>(name)->text;
}

// --- inputs --------------------------------------------------------------------

Command Bot::Click(std::string_view name) {
    // The time is noted when the press is issued, whether or not it has any effect, and this is
    // what Rested measures from. Type notes nothing; its callers look at whether the field is
    // still empty instead.
    m_pressed[std::string(name)] = m_now;
    Command command;
    command.kind = Kind::Click;
    command.name = std::string(name);
    return command;
}

Command Bot::Type(std::string_view name, std::string_view text) {
    Command command;
    command.kind = Kind::Type;
    command.name = std::string(name);
    command.text = std::string(text);
    return command;
}

Command Bot::Wait() {
    Command command;
    command.kind = Kind::Frames;
    command.number = 1;
    return command;
}

Command Bot::Tap() {
    Command command;
    command.kind = Kind::Tap;
    command.number = 1;
    return command;
}

// A control that was never pressed counts as rested. One pressed at 10.0 with a rest of 1.0 is
// held back at 10.9 and free again at 11.0.
bool Bot::Rested(std::string_view name, double seconds) const {
    const auto pressed = m_pressed.find(name);
    return pressed == m_pressed.end() || m_now - pressed->second >= seconds;
}

// --- the screen, most urgent first ----------------------------------------------

Command Bot::Next(double now, double frame) {
    m_now = now;
    m_frame = frame;
    // Taps are paid from a credit that grows with time: at a tapRate of 5 and frames of 0.1 s it
    // gains 0.5 a frame, so every second free frame taps. The cap of 1.0 means that a long stay in
    // a menu is followed by one saved-up tap, not a burst, and that a frame never holds more than
    // one.
    m_tapCredit = std::min(m_tapCredit + m_settings.tapRate * frame, 1.0);
    // The first part that returns a command wins and the rest are not asked. The order keeps the
    // bot from pressing what lies under a panel: an ad hides everything, pop-ups come before the
    // bottom menu, and Openers runs only when nothing else needs an answer. A part that returns
    // Wait also holds back the taps.
    for (auto part :
         {&Bot::Ad, &Bot::Founding, &Bot::Tutorials, &Bot::PopUps, &Bot::Menu, &Bot::Openers}) {
        if (auto command = (this->*part)()) {
            return *command;
        }
    }
    if (m_tapCredit >= 1.0 && m_settings.tapRate > 0 && Shown("TapArea")) {
        m_tapCredit -= 1.0;
        return Tap();
    }
    return Wait();
}

std::optional<Command> Bot::Ad() {
    if (!Shown("HouseAdPanel")) {
        return std::nullopt;
    }
    // A requested ad is watched to its reward; any other is closed as soon
    // as it can be.
    const std::string& countdown = Label("HouseAdCountdown");
    const bool over = countdown.find("earned") != std::string::npos ||
                      countdown.find("Thanks") != std::string::npos;
    // With watchAds off the ad is closed as soon as its button can be used; with it on, only once
    // the countdown text shows that it is over. Until then the Wait below keeps every other part
    // from acting.
    if ((over || !m_settings.watchAds) && Usable("AdCloseButton")) {
        return Click("AdCloseButton");
    }
    return Wait();
}

std::optional<Command> Bot::Founding() {
    // Either form may still be covered by the welcome page, so that is dismissed before anything
    // is typed.
    if (Shown("PlayerNameInput") || Shown("ProductNameInput")) {
        if (Usable("TutorialNextWelcome")) {
            return Click("TutorialNextWelcome");
        }
    }
    // Each call does one step: player name, company name, avatar, ready. A filled field is skipped
    // on the next call. The avatar has no visible state to test, so its rest stands in for one:
    // after its press there is a second in which ReadyButton gets its turn, and if the form is
    // still up after that, the avatar is pressed again.
    if (Shown("PlayerNameInput")) {
        if (FieldText("PlayerNameInput").empty()) {
            return Type("PlayerNameInput", "Robin");
        }
        if (FieldText("CompanyNameInput").empty()) {
            return Type("CompanyNameInput", "Simulated Works");
        }
        if (Rested("AvatarButton0", kPressRest)) {
            return Click("AvatarButton0");
        }
        if (Usable("ReadyButton") && Rested("ReadyButton", kPressRest)) {
            return Click("ReadyButton");
        }
        return Wait();
    }
    if (Shown("ProductNameInput")) {
        // The same scheme as the first form, but here the product is picked before its name is
        // typed.
        if (Rested("ProductButton0", kPressRest)) {
            return Click("ProductButton0");
        }
        if (FieldText("ProductNameInput").empty()) {
            return Type("ProductNameInput", "Widget");
        }
        if (Usable("ReadyButtonTwo") && Rested("ReadyButtonTwo", kPressRest)) {
            return Click("ReadyButtonTwo");
        }
        return Wait();
    }
    return std::nullopt;
}

std::optional<Command> Bot::Tutorials() {
    for (const char* control : kTutorialControls) {
        if (Usable(control)) {
            return Click(control);
        }
    }
    for (const char* control : kResetTutorialControls) {
        // A rest of one frame's length keeps the same control from being pressed again before that
        // much time has passed.
        if (Usable(control) && Rested(control, m_frame)) {
            return Click(control);
        }
    }
    return std::nullopt;
}

std::optional<Command> Bot::PopUps() {
    if (Shown("NotificationBanner") && Rested("NotificationBanner", kPressRest)) {
        return Click("NotificationBanner");
    }
    if (Usable("RateNoButton")) {
        return Click("RateNoButton");
    }
    if (Shown("OfflineCollectButton")) {
        // The long rest gives the ad one try per minute. If the panel is still up after that
        // press, the next call collects the plain amount instead of asking for the ad again.
        if (m_settings.watchAds && Usable("OfflineAdButton") && Rested("OfflineAdButton", 60)) {
            return Click("OfflineAdButton");
        }
        return Usable("OfflineCollectButton") ? Click("OfflineCollectButton") : Wait();
    }
    if (Shown("ResetCloseButton")) {
        // The steps are tested from last to first, so each call does the furthest one now
        // possible: confirm, else type a name, else unlock. When none is possible the panel is
        // closed, and Openers leaves its button alone for 5 seconds.
        if (Usable("ResetConfirmButton")) {
            ++m_resetsNamed;
            return Click("ResetConfirmButton");
        }
        if (Shown("ResetProductNameInput") && FieldText("ResetProductNameInput").empty()) {
            // With m_resetsNamed at 0 the name is "Widget 2", following the "Widget" that Founding
            // typed. The count goes up when the confirm button is pressed, so the next reset gets
            // "Widget 3".
            return Type("ResetProductNameInput", "Widget " + std::to_string(m_resetsNamed + 2));
        }
        if (Usable("ResetUnlockButton") && Rested("ResetUnlockButton", kPressRest)) {
            return Click("ResetUnlockButton");
        }
        return Click("ResetCloseButton");
    }
    // The drone's present: diamonds offer the doubling ad, coins the
    // retrieve button; closing pays either.
    if (Shown("DroneCloseButton")) {
        if (m_settings.watchAds && Usable("DroneAdButton") && Rested("DroneAdButton", kPressRest)) {
            return Click("DroneAdButton");
        }
        if (Usable("DroneRetrieveButton")) {
            return Click("DroneRetrieveButton");
        }
        return Usable("DroneCloseButton") ? Click("DroneCloseButton") : Wait();
    }
    if (Shown("ConstructionCloseButton")) {
        // A floor that can be claimed comes before the ad that speeds it up. With neither
        // available the panel is closed, so that it does not block the menu and the taps.
        if (Usable("ClaimFloorButton")) {
            return Click("ClaimFloorButton");
        }
        if (m_settings.watchAds && Usable("FasterFloorAdButton") &&
            Rested("FasterFloorAdButton", kPressRest)) {
            return Click("FasterFloorAdButton");
        }
        return Click("ConstructionCloseButton");
    }
    if (Shown("MissionsCloseButton")) {
        // One reward is taken per call, and the panel stays open until no button is both usable
        // and rested.
        for (const char* collect : {"CollectButton0", "CollectButton1", "CollectButton2"}) {
            if (Usable(collect) && Rested(collect, kPressRest)) {
                ++m_missionsCollected;
                return Click(collect);
            }
        }
        if (Usable("TaskRewardButton") && Rested("TaskRewardButton", kPressRest)) {
            return Click("TaskRewardButton");
        }
        return Click("MissionsCloseButton");
    }
    for (const char* letter :
         {"LetterCollectButton1", "LetterCollectButton2", "LetterCollectButton3",
          "LetterCollectButton4", "LetterCollectButton5", "LetterCollectButton6"}) {
        // These buttons are tested directly, without first checking for a panel of their own.
        if (Usable(letter) && Rested(letter, kPressRest)) {
            return Click(letter);
        }
    }
    if (Shown("BonusCloseButton")) {
        if (m_settings.watchAds && Usable("BonusAdButton") && Rested("BonusAdButton", kPressRest)) {
            return Click("BonusAdButton");
        }
        return Click("BonusCloseButton");
    }
    if (Shown("DiamondShopCloseButton")) {
        // A prize is collected before another roll. After a roll the shop is kept open for 3
        // seconds, since the bot would otherwise close it before the prize button could appear; a
        // shop in which nothing was rolled is closed at once.
        if (Usable("PrizeCollectButton")) {
            return Click("PrizeCollectButton");
        }
        if (m_settings.watchAds && Usable("DiceRollButton") && Rested("DiceRollButton", 3)) {
            return Click("DiceRollButton");
        }
        if (!Rested("DiceRollButton", 3)) {
            return Wait(); // the marker is on its way
        }
        return Usable("DiamondShopCloseButton") ? Click("DiamondShopCloseButton") : Wait();
    }
    return std::nullopt;
}

std::optional<Command> Bot::Menu() {
    const MenuHandler* menu = m_main.parts().menu;
    if (menu == nullptr || !menu->isOpen) {
        // After closing the menu the bot idles until m_settledAt, which keeps Openers from
        // pressing and Next from tapping while it slides away.
        return m_now < m_settledAt ? std::optional<Command>(Wait()) : std::nullopt;
    }
    if (const auto purchase = Wanted(); purchase && Affords(*purchase)) {
        // m_diamondPage is the bot's own note of which page is showing; Openers sets it when it
        // opens the menu. A purchase on the other page takes two calls: this one presses the tab,
        // the next one buys.
        if (purchase->diamonds != m_diamondPage) {
            m_diamondPage = purchase->diamonds;
            return Click(purchase->diamonds ? "DiamondPageTab" : "UpgradePageTab");
        }
        // All four values must be taken before the press, because Observe can tell a paid purchase
        // from a refused one, and work out its gain, only by comparing with them.
        m_pendingPurchase = purchase->button;
        m_priceBefore = PriceOf(purchase->button);
        m_diamondsBefore = GameData::dataInstance().gameInfo.resetCurrency;
        m_incomeBefore = Income();
        return Click(purchase->button);
    }
    // Reached when nothing wanted can be paid for. The overlay serves as the way out when the
    // close button cannot be pressed.
    m_settledAt = m_now + kMenuSettle;
    return Usable("MenuCloseButton") ? Click("MenuCloseButton") : Click("MenuOverlay");
}

std::optional<Command> Bot::Openers() {
    // A drone is looked for a few times a second and caught once: it stays
    // on screen until its flight ends, and a player taps it only once.
    if (Rested("Drone", kDroneLookEvery)) {
        m_pressed["Drone"] = m_now;
        for (const char* kind : {"GoldenDrone", "Drone"}) {
            const GameObject* drone = m_main.scene().Find(kind);
            // The pointer serves only to recognise a drone that was already clicked. The same
            // object is not clicked twice, and once the scene no longer finds one the note is
            // cleared, so a new drone counts as new even if it has the same address.
            std::optional<const GameObject*>& caught = m_caughtDrones[kind];
            if (drone == nullptr) {
                caught.reset(); // gone: the next one is new
            } else if (caught != drone) {
                caught = drone;
                return Click(kind);
            }
        }
    }
    if (Usable("LetterButton") && Rested("LetterButton", kPressRest)) {
        return Click("LetterButton");
    }
    if (Shown("MissionBadge") && Usable("MissionsButton") && Rested("MissionsButton", kShopRest)) {
        return Click("MissionsButton");
    }
    const Timer* floorTimer = m_main.parts().floorTimer;
    const bool floorReady = floorTimer != nullptr && floorTimer->timeRemaining <= 0;
    // A finished floor is visited with a rest of 1 second. An unfinished one is worth a visit only
    // for the ad that speeds it up, so it is visited only with watchAds on and at most every 30
    // seconds.
    if (Usable("BuildingButton") && (floorReady || m_settings.watchAds) &&
        Rested("BuildingButton", floorReady ? kPressRest : kShopRest)) {
        return Click("BuildingButton");
    }
    if (Shown("ResetBadge") && Usable("ResetMenuButton") && Rested("ResetMenuButton", 5)) {
        return Click("ResetMenuButton");
    }
    if (m_settings.watchAds) {
        if (Shown("BonusBadge") && Usable("BonusButton") && Rested("BonusButton", kShopRest)) {
            return Click("BonusButton");
        }
        if (Shown("DiamondShopBadge") && Usable("DiamondShopButton") &&
            Rested("DiamondShopButton", kShopRest)) {
            return Click("DiamondShopButton");
        }
    }
    // The rests on both tab buttons give a menu that was just asked for a second to open before
    // its button is pressed again. The separate look time limits how often all the prices are
    // worked out.
    if (m_now >= m_nextShoppingLook && Rested("UpgradeTabButton", kPressRest) &&
        Rested("DiamondTabButton", kPressRest)) {
        m_nextShoppingLook = m_now + kShoppingLookEvery;
        if (const auto purchase = Wanted(); purchase && Affords(*purchase)) {
            m_diamondPage = purchase->diamonds;
            const char* tab = purchase->diamonds ? "DiamondTabButton" : "UpgradeTabButton";
            if (Usable(tab)) {
                return Click(tab);
            }
        }
    }
    return std::nullopt;
}

// --- spending ------------------------------------------------------------------

BigInt Bot::PriceOf(std::string_view button) const {
    // A button without a row gives a null price, which Affords rejects. The scene must have its
    // upgrades part for any other button.
    const UpgradeRow* row = UpgradeRows::ByControl(button);
    return row != nullptr ? row->price(*m_main.parts().upgrades) : BigInt::Null();
}

bool Bot::Affords(const Purchase& purchase) const {
    const BigInt price = PriceOf(purchase.button);
    // A null price means there is nothing to buy and a negative one is no valid price, so neither
    // may reach the comparison, where a negative one would always pass. A row that is not shown is
    // not for sale either.
    if (price.IsNull() || price.IsNegative() || !Shown(purchase.button)) {
        return false;
    }
    const GameInformation& info = GameData::dataInstance().gameInfo;
    return purchase.diamonds ? price <= BigInt(info.resetCurrency) : price <= info.totalCash;
}

// Estimates the money earned per second. An automatic production of 100 every 2 s and manual taps
// worth 3 at a tapRate of 5 make 50 + 15 = 65. Automatic production counts only from level 1 on,
// and the cycle is taken as at least 0.05 s so that a zero time cannot divide.
double Bot::Income() const {
    const GameData& data = GameData::dataInstance();
    const double cycle = std::max(0.05, static_cast<double>(data.floorInfo.TimeToAutoClick));
    const double production = data.floorInfo.AutoProductionLevel > 0
                                  ? Magnitude::Approximately(data.CalculateAutoProduction()) / cycle
                                  : 0.0;
    return production +
           Magnitude::Approximately(data.CalculateManualProduction()) * m_settings.tapRate;
}

double Bot::Score(const Purchase& purchase) const {
    const std::string_view button = purchase.button;
    const FloorInformation& floor = GameData::dataInstance().floorInfo;
    // Infinity ranks above the largest double that untried rows get, and that ranks above any
    // measured score. So levels needed for the reset come first, then rows never bought, then the
    // best known gain per price.
    if (button == "LevelBuyButton" && floor.FloorLevel < floor.LevelToReset) {
        return std::numeric_limits<double>::infinity(); // the reset asks for these
    }
    const auto learned = m_learned.find(button);
    if (learned == m_learned.end() || !learned->second.tried) {
        return std::numeric_limits<double>::max(); // not tried yet: try it
    }
    // The gain is that of the row's last purchase, the price is today's. A gain of 20 for 400
    // scores 0.05 and loses to a gain of 3 for 30, which scores 0.1. The floor of 1 keeps a free
    // row from dividing by zero.
    const double price = std::max(1.0, Magnitude::Approximately(PriceOf(button)));
    return learned->second.gain / price;
}

// Picks only among rows that can be paid for now, so the bot never saves up for a dearer one. Menu
// and Openers both ask it, so the menu is opened for the same choice that is then bought there.
std::optional<Bot::Purchase> Bot::Wanted() const {
    if (m_settings.policy == BotPolicy::TapsOnly) {
        return std::nullopt;
    }
    std::optional<Purchase> best;
    double bestValue = 0;
    auto consider = [&](const char* button, bool diamonds) {
        // Without this pause a refused row that still looks affordable would be chosen again at
        // once, and Menu would keep pressing it.
        if (const auto refused = m_refused.find(button);
            refused != m_refused.end() && m_now - refused->second < kRefusedRest) {
            return;
        }
        const Purchase purchase{button, diamonds};
        if (!Affords(purchase)) {
            return;
        }
        // cheapest: the lowest price wins; greedy: the best score, then the lowest price.
        const double price = Magnitude::Approximately(PriceOf(button));
        const double value =
            m_settings.policy == BotPolicy::Cheapest || diamonds ? -price : Score(purchase);
        // The first candidate is taken through the empty best, not through bestValue: a price of
        // 50 gives the value -50, which would lose to the starting 0.
        if (!best || value > bestValue) {
            best = purchase;
            bestValue = value;
        }
    };
    for (const std::string& button : MoneyButtons()) {
        const std::string_view name = button;
        // These rows cannot raise what this player earns: one pays only for taps, the other only
        // for time away. A low score would not keep them out, because any affordable row is taken
        // when there is no better one. The cheapest policy still buys them.
        if (m_settings.policy == BotPolicy::GreedyIncome &&
            ((name == "ManualBuyButton" && m_settings.tapRate <= 0) ||
             (name == "OfflineIncomeBuyButton" && !m_settings.goesAway))) {
            continue;
        }
        consider(button.c_str(), false);
    }
    // Diamonds are spent only when no money row qualifies, and then by lowest price under either
    // buying policy.
    if (!best) {
        for (const std::string& button : DiamondButtons()) {
            consider(button.c_str(), true);
        }
    }
    return best;
}

void Bot::Observe(const Command& done) {
    // Only the purchase press noted by Menu is judged; tabs, waits and taps pass through without
    // effect. The note is then cleared, so each purchase is judged once.
    if (done.kind != Kind::Click || done.name != m_pendingPurchase) {
        return;
    }
    m_pendingPurchase.clear();
    const GameInformation& info = GameData::dataInstance().gameInfo;
    // A purchase made moves its price on (or, for diamonds, spends some).
    const bool paid = !(PriceOf(done.name) == m_priceBefore) ||
                      (IsDiamondPurchase(done.name) && info.resetCurrency < m_diamondsBefore);
    if (!paid) {
        // Starts the 30-second pause that Wanted respects. What was learned about the row earlier
        // is kept.
        m_refused[done.name] = m_now;
        return;
    }
    m_refused.erase(done.name);
    Learned& learned = m_learned[done.name];
    learned.tried = true;
    // If the income estimate was 65 before and is 80 now, the gain is 15. It replaces the earlier
    // figure, so Score follows the latest purchase; a drop is stored as 0.
    learned.gain = std::max(0.0, Income() - m_incomeBefore);
}

} // namespace tessivane
