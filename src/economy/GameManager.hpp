#pragma once

// GameManager: the hub of the main scene.
//
// At start-up it decides whether a company must be founded, loads the stored
// state and refreshes prices and screen; it turns a tap into money; once per
// frame (through the upgrade menu) it recomputes every price, fades the buy
// buttons by what the balance affords, fills the small bars and decides when
// a company reset becomes available; it pays completed rewarded ads and the
// pop-up of a caught drone. All game data it changes lives in
// GameData::dataInstance(); its own state is only the pending-reward flags.
//
// Rewarded ads go through the ads component (AdsManager::adInstance());
// sign-in and the cloud slot through the game-services component
// (_playService). Each reward kind (RewardKind) has one slot here: the part
// that offers it registers what it pays (Rewarded), its control arms the
// slot (ArmReward) and then calls CallRewardedAd.
//
// Parts of the game that are built later (offline income, reset tutorial)
// are reached through `later`: each entry stays empty until the scene wires
// that part, and an empty entry is skipped.

#include "economy/PriceInputs.hpp"
#include "economy/RewardKind.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "numbers/BigInt.hpp"
#include "state/DronePresent.hpp"
#include "state/GameData.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tessivane {

class AutoProductionHandler;
class CanvasGroup;
class FormulaManager;
class GameObject;
class Image;
class ImageHandler;
class OnClickParticles;
class ParticleSystem;
class PlayService;
class TextManager;
class UpgradeScript;
class Button;

class GameManager : public Component {
public:
    // Calls into the parts wired by later work; empty ones are skipped.
    struct LaterParts {
        // Offline income.
        std::function<void()> checkOffMoney;
        std::function<void()> checkTimeOff;
        // The reset tutorial.
        std::function<void()> continueResetTutorial;
    };

    // --- references, set by the scene builder ---
    UpgradeScript* _upgradeScript = nullptr;
    FormulaManager* _fManager = nullptr;
    TextManager* _textManager = nullptr;
    ImageHandler* _imageHandler = nullptr;
    OnClickParticles* _particles = nullptr;
    PlayService* _playService = nullptr;
    AutoProductionHandler* _autoProduction = nullptr; // the bar whose speed CheckSpeed sets
    LaterParts later;

    GameObject* newGamePanel = nullptr;
    GameObject* newGameScript = nullptr;
    GameObject* dronePopUp = nullptr;
    GameObject* overlayPanel = nullptr;
    GameObject* diamondImage = nullptr;
    GameObject* cashImage = nullptr;
    ParticleSystem* diamondParticle = nullptr;
    ParticleSystem* cashParticle = nullptr;
    GameObject* retrieveButton = nullptr;
    GameObject* adButton = nullptr;
    GameObject* barStripes = nullptr;
    Button* rollButton = nullptr;
    Button* rollCloseButton = nullptr;
    CanvasGroup* manualBuyBt = nullptr;
    CanvasGroup* autoBuyBt = nullptr;
    CanvasGroup* marketingBuyBt = nullptr;
    CanvasGroup* boxPriceBuyBt = nullptr;
    CanvasGroup* offlineIncomeBuyBt = nullptr;
    CanvasGroup* levelBuyBt = nullptr;
    Image* autoBar = nullptr;
    Image* marketingBar = nullptr;
    Image* offlineIncomeBar = nullptr;

    // --- own state ---
    std::int32_t quantityRef = 0; // quantity shown in the open drone pop-up
    std::int32_t indexRef = 0;    // kind of the open drone pop-up: 1 diamonds, 2 money
    std::int32_t tempMissionNumber = 0;
    bool canReset() const { return _canReset; }
    // The live state; this first access creates it when nothing has yet.
    GameData& gd = GameData::dataInstance();

    GameManager();

    // --- engine moments ---
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- rewarded ads: one slot per RewardKind ---
    // What a reward of `kind` does, in the order the listeners were added:
    // the controller's own part first (the drone's doubled present, the
    // bonus's next stage, the dice board's buttons held), then the scene's.
    Event<>& Rewarded(RewardKind kind);
    // Marks the slot and has the next ad pay it; nothing while no ad is
    // loaded (false). The ad carries `adKind`, the kind's own number.
    bool ArmReward(RewardKind kind);
    bool ArmReward(RewardKind kind, std::int32_t adKind);
    bool RewardArmed(RewardKind kind) const;

    // --- bound to controls ---
    void AddClick();
    // The named arming operations (ArmReward of their kind); `index` is the
    // number the ad carries.
    void UnlockFasterOn(std::int32_t index);
    void OfflineMoneyBonus(std::int32_t index);
    void ShouldRollOn(std::int32_t index);
    void ShouldSkipMission(std::int32_t index); // the mission slot to skip
    void TemporaryBonusOn(std::int32_t index);
    void DoubleDiamond(std::int32_t index);
    void CallRewardedAd();
    void TestAdOk();
    void DronePayOut();
    void LogInOrLogOut();
    void OnLoadProgress();
    void OnSaveProgress();
    void CustomAddCounter();
    void AdAddCounter();
    void SetPlayerFloorChoice(std::int32_t floorNumber);

    // --- called by other components ---
    void CheckEverything();
    void CallFadeBuy();
    void OnDiskSave();
    void CheckSpeed();
    void ResetFalse() { _canReset = false; }
    void ContinueResetTutorial();
    // What a drone present is (the `index` of OpenDronePopUp).
    static constexpr std::int32_t kDroneDiamonds = DronePresent::kDiamonds;
    static constexpr std::int32_t kDroneMoney = DronePresent::kMoney;
    void OpenDronePopUp(std::int32_t quantity, std::int32_t index);
    // The money a drone present of `quantity` pays (DronePresent::Money).
    BigInt DroneMoney(std::int32_t quantity) const;
    void NewGame();
    // After a cloud load replaced the state: the screen shows the loaded
    // company (prices, texts, pictures, speed), and a founding panel opened
    // for an unnamed fresh start closes when the loaded company has a name.
    void OnCloudStateLoaded();

    // --- the pieces of the refresh, in the order CheckEverything runs them ---
    void FormulaCheck();
    void FillBars();
    void CanResetNewWay();
    void CheckForStripes();
    // Pays a completed rewarded ad of kind `whichAdIsShowing` (a RewardKind).
    void ShouldReward(bool isAdOk, std::int32_t whichAdIsShowing);
    void RewardPool(std::int32_t index);

    // Pending-reward flags, readable for the screens and tests.
    bool shouldRoll() const { return RewardArmed(RewardKind::DiceRoll); }
    bool doubleMoney() const { return RewardArmed(RewardKind::OfflineMoney); }
    bool shouldDouble() const { return RewardArmed(RewardKind::DroneDiamonds); }
    bool unlockFaster() const { return RewardArmed(RewardKind::FasterConstruction); }
    bool tempBonus() const { return RewardArmed(RewardKind::TemporaryBonusStage); }
    bool skipMission() const { return RewardArmed(RewardKind::SkipMission); }

private:
    static constexpr std::size_t kKeptPrices = 6;
    // The prices the rules keep, which the buy buttons are faded by.
    static std::array<const BigInt*, kKeptPrices> KeptPrices(const FormulaManager& rules);
    bool PricesCurrent() const;
    void RememberPrices();
    void FadeBuyButton(const BigInt& price, CanvasGroup* group, bool isMax) const;
    void FadeLevelButton(const BigInt& price, CanvasGroup* group) const;
    void TryLogin();
    void RewardHandler();
    static bool AdLoaded();
    // The controller's own parts of the rewards it pays.
    void HoldDiceButtons() const;
    void DoubleDronePresent();
    void NextBonusStage();

    // One reward kind's slot: armed by its control, paid by the ad.
    struct RewardSlot {
        bool armed = false;
        Event<> paid;
    };
    std::array<RewardSlot, kRewardKinds> m_rewards;
    bool _canReset = false;
    // What the prices and menu texts on screen were computed from, and the
    // prices the rules kept then; empty until a full refresh has completed.
    std::optional<PriceInputs> m_pricedFor;
    std::array<BigInt, kKeptPrices> m_pricesLeft;
};

} // namespace tessivane
