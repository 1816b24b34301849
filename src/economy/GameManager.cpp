/*
 * Joins the live state, reached through gd, to prices, pictures, texts and controls. Taps,
 * finished ads, drone presents and loaded saves change the state, and CheckEverything brings the
 * screen back in line with it. Pricing, fading and bar filling walk the same UpgradeRows table
 * through member pointers, and fading reads the prices that pricing left in FormulaManager, so
 * FormulaCheck has to come before CallFadeBuy. A reward is armed, then noticed by the polling in
 * Update once the ad reports success, then paid by RewardPool, which disarms it. Component
 * pointers are tested before use, so a partly wired scene still runs.
 */
#include "economy/GameManager.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/FormulaManager.hpp"
#include "economy/RewardKind.hpp"
#include "economy/UpgradeRows.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Application.hpp"
#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Wired.hpp"
#include "services/AdsManager.hpp"
#include "services/PlayService.hpp"
#include "state/DronePresent.hpp"
#include "state/SaturatingInt32.hpp"
#include "state/UpgradeStage.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/TextManager.hpp"

namespace tessivane {

using wired::Show;

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kAffordableAlpha = 1.0f;
constexpr float kTooDearAlpha = 0.7f;
constexpr float kLevelTooDearAlpha = 0.55f;

// The test is needed because calling an empty std::function throws std::bad_function_call.
template <typename Hook, typename... Args>
void CallIfWired(const Hook& hook, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

} // namespace

// --- start-up ----------------------------------------------------------------

GameManager::GameManager() {
    // The lambdas capture this, so the controller has to stay at its address for as long as the
    // slots can be invoked.
    Rewarded(RewardKind::DiceRoll).AddListener([this] { HoldDiceButtons(); });
    Rewarded(RewardKind::DroneDiamonds).AddListener([this] { DoubleDronePresent(); });
    Rewarded(RewardKind::TemporaryBonusStage).AddListener([this] { NextBonusStage(); });
}

void GameManager::Awake() {
    // Checked before the load, and the name again after it, since loading may replace the state.
    // Both checks can call NewGame in one start; it only shows two panels, so the second call
    // changes nothing.
    if (!PlayerPrefs::HasKey(GameData::StorageKey)) {
        NewGame();
    }
    if (_playService != nullptr) {
        _playService->LoadFromDisk();
    }
    if (gd.gameInfo.PlayerName == GameData::NoNameYet) {
        NewGame();
    }
    // Comes after the load because shouldLogin is part of the state.
    TryLogin();
}

void GameManager::Start() {
    Application::SetTargetFrameRate(kTargetFrameRate);
    CheckEverything();
    if (_imageHandler != nullptr) {
        _imageHandler->CheckSprites();
    }
    if (_textManager != nullptr) {
        _textManager->CheckText();
    }
    if (gd.gameInfo.tutorialFinised) {
        CallIfWired(later.checkOffMoney);
        CallIfWired(later.checkTimeOff);
    }
    if (_textManager != nullptr) {
        _textManager->CheckAllNames();
    }
    CheckSpeed();
}

void GameManager::Update() {
    RewardHandler();
}

void GameManager::OnCloudStateLoaded() {
    if (gd.gameInfo.PlayerName != GameData::NoNameYet) {
        // Undoes what NewGame showed in Awake. While the loaded company has no name the panels
        // stay as they are.
        Show(newGamePanel, false);
        Show(newGameScript, false);
    }
    CheckEverything();
    if (_imageHandler != nullptr) {
        _imageHandler->CheckSprites();
    }
    if (_textManager != nullptr) {
        _textManager->CheckText();
        _textManager->CheckAllNames();
    }
    CheckSpeed();
    if (_autoProduction != nullptr) {
        // Runs after CheckSpeed because the production routine reads TimeToAutoClick for its wait.
        // When a cycle is already running, StartCycle leaves it alone.
        _autoProduction->StartIfProducing();
    }
}

void GameManager::NewGame() {
    Show(newGamePanel, true);
    Show(newGameScript, true);
}

void GameManager::TryLogin() {
    if (gd.gameInfo.shouldLogin && _playService != nullptr) {
        _playService->Authenticate();
    }
}

// Derives the cycle time from the Marketing step, then the bar's fill rate from that time. The
// order matters: CheckFillValue takes 1 / TimeToAutoClick, so a cycle of 5 s gives 0.2 of the bar
// per second, and calling it first would keep the old rate.
void GameManager::CheckSpeed() {
    if (_upgradeScript != nullptr) {
        gd.floorInfo.TimeToAutoClick = _upgradeScript->TimeChange(gd.floorInfo.Marketing);
    }
    if (_autoProduction != nullptr) {
        _autoProduction->CheckFillValue();
    }
}

// --- the tap -----------------------------------------------------------------

void GameManager::AddClick() {
    if (_particles != nullptr) {
        _particles->CallParticle();
    }
    // The state changes before the text and the fades, which both show the balance. Prices are not
    // worked out again here.
    gd.AddClick();
    if (_textManager != nullptr) {
        _textManager->CheckText();
    }
    CallFadeBuy();
}

// --- the full refresh ----------------------------------------------------------

void GameManager::CheckEverything() {
    // The prices and the menu's texts follow the state they are computed
    // from; the balance alone changes only what the buy buttons show.
    const bool pricesCurrent = PricesCurrent();
    if (!pricesCurrent) {
        m_pricedFor.reset(); // until this refresh has run to its end
        FormulaCheck();
    }
    CallFadeBuy();
    FillBars();
    if (_textManager != nullptr) {
        _textManager->CashText(gd.gameInfo.totalCash);
        _textManager->CheckResetCurrency();
        _textManager->FranchisePriceUpdate();
    }
    if (_upgradeScript != nullptr) {
        // With unchanged prices the lighter MenuFillCheck is enough; MenuCheck runs only when the
        // prices were just worked out again.
        if (pricesCurrent) {
            _upgradeScript->MenuFillCheck();
        } else {
            _upgradeScript->MenuCheck();
        }
    }
    // Recorded only after MenuCheck, so that m_pricedFor vouches for the menu's texts as well as
    // the prices. If an exception ends the refresh earlier, it stays empty and the next call does
    // the full work again.
    if (!pricesCurrent) {
        RememberPrices();
    }
    CanResetNewWay();
    CheckForStripes();
    if (_textManager != nullptr) {
        _textManager->RollCountUpdate();
    }
}

bool GameManager::PricesCurrent() const {
    if (!m_pricedFor || _fManager == nullptr) {
        return false;
    }
    // The prices kept by the rules are still the ones this refresh left
    // (the rules' start-up zeroes them), and their inputs are unchanged.
    const FormulaManager& rules = *_fManager;
    const std::array<const BigInt*, kKeptPrices> kept = KeptPrices(rules);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // RememberPrices stored copies, so this shortcut relies on a copied BigInt counting as the
        // same object as its source. A price field that was assigned some other object since then
        // forces a full refresh.
        if (!kept.at(i)->SameObject(m_pricesLeft.at(i))) {
            return false;
        }
    }
    return *m_pricedFor == PriceInputs::Read(gd, rules);
}

void GameManager::RememberPrices() {
    // FormulaCheck does nothing unless both parts are present, so the same pair is required here.
    // Returning leaves m_pricedFor empty.
    if (_fManager == nullptr || _upgradeScript == nullptr) {
        return; // nothing priced: refresh in full every time
    }
    const std::array<const BigInt*, kKeptPrices> kept = KeptPrices(*_fManager);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        m_pricesLeft.at(i) = *kept.at(i);
    }
    m_pricedFor = PriceInputs::Read(gd, *_fManager);
}

// Collects pointers in table order, so an index means the same price in PricesCurrent and
// RememberPrices. The table must have exactly kKeptPrices rows with a keptPrice: one more makes
// at() throw, and one fewer leaves a null pointer that both callers would dereference.
std::array<const BigInt*, GameManager::kKeptPrices>
GameManager::KeptPrices(const FormulaManager& rules) {
    std::array<const BigInt*, kKeptPrices> kept{};
    std::size_t count = 0;
    for (const UpgradeRow& row : UpgradeRows::All()) {
        if (row.keptPrice != nullptr) {
            kept.at(count++) = &(rules.*row.keptPrice);
        }
    }
    return kept;
}

void GameManager::FormulaCheck() {
    if (_upgradeScript == nullptr || _fManager == nullptr) {
        return;
    }
    // The table's order is the order of the rules. It shows in FormulaManager's auxNum, which
    // keeps the base read by the last money rule to run.
    for (const UpgradeRow& row : UpgradeRows::All()) {
        row.reprice(*_upgradeScript, *_fManager);
    }
}

void GameManager::CallFadeBuy() {
    if (_fManager == nullptr) {
        return;
    }
    const FloorInformation& floor = gd.floorInfo;
    for (const UpgradeRow& row : UpgradeRows::All()) {
        // A null member pointer means the row has no button at all. A button that is merely not
        // wired passes this test and is caught by the null check in the fade functions.
        if (row.buyButton == nullptr) {
            continue;
        }
        CanvasGroup* button = this->*row.buyButton;
        // A row without a stage has no maximum to reach, so it takes the level button's fade. Its
        // keptPrice must be set, as it is read without a test.
        if (row.stage == nullptr) {
            FadeLevelButton(_fManager->*row.keptPrice, button);
            continue;
        }
        // While production is locked its button sells the first level at the
        // fixed price, which the production rule returns without recording it.
        const bool lockedProduction =
            row.buy == &UpgradeScript::AutoProductionUpgrade && floor.AutoProductionLevel == 0;
        // With production at level 0 and the row not full, a balance of 50 gives alpha 1.0 and a
        // balance of 49 gives 0.7.
        const BigInt price = lockedProduction ? BigInt(FormulaManager::LockedProductionPrice)
                                              : _fManager->*row.keptPrice;
        FadeBuyButton(price, button, UpgradeStage::Full(floor.*row.stage));
    }
}

void GameManager::FadeBuyButton(const BigInt& price, CanvasGroup* group, bool isMax) const {
    if (group == nullptr) {
        return;
    }
    // The price rules have not run yet before the first refresh: not affordable.
    const bool affordable = !price.IsNull() && gd.gameInfo.totalCash >= price;
    // A row at its maximum is shown at full strength whatever the balance. Only the alpha changes;
    // the button's ability to be pressed is not touched here.
    group->alpha = isMax || affordable ? kAffordableAlpha : kTooDearAlpha;
}

void GameManager::FadeLevelButton(const BigInt& price, CanvasGroup* group) const {
    if (group == nullptr) {
        return;
    }
    const bool affordable = !price.IsNull() && gd.gameInfo.totalCash >= price;
    group->alpha = affordable ? kAffordableAlpha : kLevelTooDearAlpha;
}

void GameManager::FillBars() {
    for (const UpgradeRow& row : UpgradeRows::All()) {
        // The first test asks whether the row has a bar, the second whether the scene wired it. A
        // row with a bar must also have a stage, because the fill is read through it unchecked.
        if (row.bar != nullptr && this->*row.bar != nullptr) {
            (this->*row.bar)->SetFillAmount(UpgradeStage::Filled(gd.floorInfo.*row.stage));
        }
    }
}

void GameManager::CanResetNewWay() {
    const FloorInformation& floor = gd.floorInfo;
    // The counters are capped at their targets, so equality means reached.
    if (floor.FloorLevel >= floor.LevelToReset && floor.SalesCounter == floor.SalesToReset &&
        floor.ProfitCounter == floor.ProfitToReset) {
        // Only ever set here: once reached, the reset stays available until ResetFalse clears it,
        // even if the counters change.
        _canReset = true;
    }
}

void GameManager::CheckForStripes() {
    // The limit of 1 s matches SetAutoProductionBar, which keeps the bar full for cycles of that
    // length or shorter.
    Show(barStripes, gd.floorInfo.TimeToAutoClick <= 1.0f);
}

// --- rewarded ads ------------------------------------------------------------

bool GameManager::AdLoaded() {
    const AdsManager* ads = AdsManager::adInstance();
    // A missing ads component counts as no ad loaded, which is also what lets ArmReward use
    // adInstance() without a test of its own.
    return ads != nullptr && ads->IsLoaded();
}

Event<>& GameManager::Rewarded(RewardKind kind) {
    return m_rewards.at(static_cast<std::size_t>(ToIndex(kind))).paid;
}

bool GameManager::RewardArmed(RewardKind kind) const {
    return m_rewards.at(static_cast<std::size_t>(ToIndex(kind))).armed;
}

bool GameManager::ArmReward(RewardKind kind) {
    return ArmReward(kind, ToIndex(kind));
}

// The ad carries adKind back as the index into m_rewards, so it has to equal the number of kind.
// With another number RewardPool would look at a different slot and this one would stay armed.
bool GameManager::ArmReward(RewardKind kind, std::int32_t adKind) {
    if (!AdLoaded()) {
        return false;
    }
    m_rewards.at(static_cast<std::size_t>(ToIndex(kind))).armed = true;
    AdsManager::adInstance()->whichAdIsShowing = adKind;
    return true;
}

void GameManager::ShouldRollOn(std::int32_t index) {
    ArmReward(RewardKind::DiceRoll, index);
}
void GameManager::OfflineMoneyBonus(std::int32_t index) {
    ArmReward(RewardKind::OfflineMoney, index);
}
void GameManager::DoubleDiamond(std::int32_t index) {
    ArmReward(RewardKind::DroneDiamonds, index);
}
void GameManager::UnlockFasterOn(std::int32_t index) {
    ArmReward(RewardKind::FasterConstruction, index);
}
void GameManager::TemporaryBonusOn(std::int32_t index) {
    ArmReward(RewardKind::TemporaryBonusStage, index);
}

void GameManager::ShouldSkipMission(std::int32_t index) {
    // Here index is a mission slot and not an ad number, hence the overload that takes the number
    // from the kind. If arming fails, the earlier mission number is kept.
    if (ArmReward(RewardKind::SkipMission)) {
        tempMissionNumber = index;
    }
}

void GameManager::CallRewardedAd() {
    if (AdsManager* ads = AdsManager::adInstance()) {
        ads->AdModeOnline();
        ads->ShowRewardedAd();
    }
}

void GameManager::TestAdOk() {
    if (AdsManager* ads = AdsManager::adInstance()) {
        ads->AdOkTest();
    }
}

void GameManager::RewardHandler() {
    if (const AdsManager* ads = AdsManager::adInstance()) {
        ShouldReward(ads->isAdOk, ads->whichAdIsShowing);
    }
}

void GameManager::ShouldReward(bool isAdOk, std::int32_t whichAdIsShowing) {
    if (whichAdIsShowing == 0 || !isAdOk) {
        return;
    }
    // Every completed ad is counted, even when its slot turns out not to be armed.
    gd.gameInfo.adCounter = SaturatingAdd(gd.gameInfo.adCounter, 1);
    RewardPool(whichAdIsShowing);
    if (AdsManager* ads = AdsManager::adInstance()) {
        // Update polls these two fields each frame; left set, they would raise adCounter again on
        // every frame.
        ads->whichAdIsShowing = ToIndex(RewardKind::None);
        ads->isAdOk = false;
    }
}

void GameManager::RewardPool(std::int32_t index) {
    // Guards the cast and the slot look-up, since the number comes from the ads component as a
    // plain integer.
    if (index <= ToIndex(RewardKind::None) || index >= static_cast<std::int32_t>(kRewardKinds)) {
        return;
    }
    const auto kind = static_cast<RewardKind>(index);
    RewardSlot& slot = m_rewards.at(static_cast<std::size_t>(index));
    if (!slot.armed) {
        return;
    }
    // Disarmed before the listeners run, because DronePayOut doubles diamonds while the slot is
    // armed. A present of 5 becomes 10 in DoubleDronePresent and is then paid as 10; still armed,
    // it would be paid as 20.
    slot.armed = false;
    slot.paid.Invoke();
    if (RefreshesAfterPayout(kind)) {
        CheckEverything();
    }
}

void GameManager::HoldDiceButtons() const {
    if (rollButton != nullptr) {
        rollButton->interactable = false;
    }
    if (rollCloseButton != nullptr) {
        rollCloseButton->interactable = false;
    }
}

void GameManager::DoubleDronePresent() {
    // The ad button gives way to the retrieve button, so the same present is not offered for
    // doubling again.
    Show(adButton, false);
    Show(retrieveButton, true);
    quantityRef *= 2;
    if (_textManager != nullptr) {
        _textManager->SetDronePopUp(quantityRef, indexRef);
    }
}

void GameManager::NextBonusStage() {
    gd.gameInfo.bonusNumber = SaturatingAdd(gd.gameInfo.bonusNumber, 1);
}

// --- the drone pop-up --------------------------------------------------------

void GameManager::OpenDronePopUp(std::int32_t quantity, std::int32_t index) {
    // The pop-up is reused, so everything that depends on the kind is hidden first; an earlier
    // present may have left its image or the retrieve button showing.
    Show(adButton, false);
    Show(retrieveButton, false);
    Show(cashImage, false);
    Show(diamondImage, false);
    // Kept because DoubleDronePresent and DronePayOut run later and read the present from these
    // fields.
    quantityRef = quantity;
    indexRef = index;
    if (_textManager != nullptr) {
        _textManager->SetDronePopUp(quantity, index);
    }
    // Money can be retrieved at once, while diamonds open with the ad button and get the retrieve
    // button from DoubleDronePresent. Any other index opens the pop-up with neither image nor
    // button, and no burst plays.
    if (index == kDroneDiamonds) {
        Show(adButton, true);
        Show(diamondImage, true);
    } else if (index == kDroneMoney) {
        Show(cashImage, true);
        Show(retrieveButton, true);
    }
    Show(dronePopUp, true);
    Show(overlayPanel, true);
    ParticleSystem* burst = index == kDroneDiamonds ? diamondParticle
                            : index == kDroneMoney  ? cashParticle
                                                    : nullptr;
    if (burst != nullptr) {
        burst->Play();
    }
}

BigInt GameManager::DroneMoney(std::int32_t quantity) const {
    return DronePresent::Money(gd.floorInfo, quantity);
}

void GameManager::DronePayOut() {
    GameInformation& info = gd.gameInfo;
    if (indexRef == kDroneMoney) {
        // Worked out before quantityRef may be replaced below, so that the amount and the
        // PaysLeast test both use the quantity the present was opened with.
        const BigInt amount = DroneMoney(quantityRef);
        if (DronePresent::PaysLeast(gd.floorInfo, quantityRef)) {
            quantityRef = DronePresent::kLeastMoney; // the present paid is the least one
        }
        info.allTimeCash += amount;
        info.thisResetCash += amount;
        info.totalCash += amount;
    } else if (indexRef == kDroneDiamonds) {
        RewardSlot& doubling =
            m_rewards.at(static_cast<std::size_t>(ToIndex(RewardKind::DroneDiamonds)));
        // Still armed means RewardPool has not doubled quantityRef yet, so the doubling happens
        // here and the slot is cleared to keep it from being paid again. For a present of 5 this
        // adds 10, the same as after a paid ad, when quantityRef is already 10.
        if (doubling.armed) {
            // Widened before the multiplication, so that doubling a large quantity cannot overflow
            // int32 before SaturatingAdd limits the sum.
            info.resetCurrency =
                SaturatingAdd(info.resetCurrency, 2 * static_cast<std::int64_t>(quantityRef));
            doubling.armed = false;
        } else {
            info.resetCurrency = SaturatingAdd(info.resetCurrency, quantityRef);
        }
    }
}

// --- sign-in, saves, counters ------------------------------------------------

void GameManager::LogInOrLogOut() {
    if (_playService != nullptr && _playService->Authenticated()) {
        // The choice is kept in the state, where TryLogin reads it in Awake: signing out also
        // stops the automatic sign-in there.
        gd.gameInfo.shouldLogin = false;
        _playService->SignOut();
    } else if (_playService != nullptr) {
        gd.gameInfo.shouldLogin = true;
        _playService->AuthenticateAtPlayersRequest(); // its result is a notice to the player
    } else {
        // Without a play service only the wish to sign in is recorded.
        gd.gameInfo.shouldLogin = true;
    }
    if (_textManager != nullptr) {
        _textManager->CheckServiceLogin();
    }
}

void GameManager::OnDiskSave() {
    if (_playService != nullptr) {
        _playService->SaveToDisk(GameData::ToCloudData());
    }
}

void GameManager::OnSaveProgress() {
    // The player asked: the local save first, its notice telling how it
    // went (AutoSave's local half), then the cloud slot.
    if (_playService != nullptr) {
        _playService->SaveProgressNow(GameData::ToCloudData());
        _playService->SaveToCloud(_playService->slotName());
    }
}

void GameManager::OnLoadProgress() {
    if (_playService != nullptr) {
        _playService->LoadFromCloud();
    }
    // Refreshes from whatever the state holds at this moment; a load that completes afterwards is
    // shown through OnCloudStateLoaded.
    CheckEverything();
}

void GameManager::ContinueResetTutorial() {
    CallIfWired(later.continueResetTutorial);
}
void GameManager::CustomAddCounter() {
    gd.gameInfo.customizationCounter = SaturatingAdd(gd.gameInfo.customizationCounter, 1);
}
// Raises the same adCounter as ShouldReward, so an ad paid through that path needs no call here.
void GameManager::AdAddCounter() {
    gd.gameInfo.adCounter = SaturatingAdd(gd.gameInfo.adCounter, 1);
}
void GameManager::SetPlayerFloorChoice(std::int32_t floorNumber) {
    gd.gameInfo.playerFloorChoice = floorNumber;
}

} // namespace tessivane
