#pragma once

// MissionHandler: the three open missions and the task-point reward.
//
// It makes each new mission from the mission table (kind, variant, target
// and reward drawn; every fourth mission of a slot since the last free one
// is free and done at once), collects a done or skipped mission (money and
// task points, the card leaves, a new mission one second later), pays the
// points reward (colour schemes one after another, then tickets) and keeps
// the missions menu current every frame: bars, collect and skip controls,
// the missions badge and the points reward control. The missions and the
// task points themselves live in GameData::dataInstance().gameInfo.

#include "base/SystemRandom.hpp"
#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "goals/MissionTable.hpp"
#include "numbers/BigInt.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessivane {

class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class TaskButtonHandler;
class TaskButtonHandlerThree;
class TaskButtonHandlerTwo;
class TaskCard;
class Text;
class TextManager;
struct MissionInfo;

class MissionHandler : public Component {
public:
    static constexpr std::int32_t kSlots = 3;
    static constexpr std::int32_t kFreeEvery = 4; // the fourth new mission of a slot is free
    static constexpr std::int32_t kTaskPoints = 10;

    // Calls into parts built elsewhere; empty ones are skipped.
    struct LaterParts {
        // The floor component's UnlockColor; while unwired the scheme is
        // opened in the state directly.
        std::function<void(std::int32_t)> unlockColor;
        std::function<void()> colorAchievement; // the achievements component
    };

    // --- references, set by the scene builder ---
    TextManager* _textManager = nullptr;
    LaterParts later;
    TaskButtonHandler* taskCardOne = nullptr;
    TaskButtonHandlerTwo* taskCardTwo = nullptr;
    TaskButtonHandlerThree* taskCardThree = nullptr;
    Image* missionFillOne = nullptr;
    Image* missionFillTwo = nullptr;
    Image* missionFillThree = nullptr;
    std::vector<Animator*> taskButton;  // the cards' animations, by slot
    GameObject* notification = nullptr; // the missions badge
    Button* CollectBtOne = nullptr;
    Button* CollectBtTwo = nullptr;
    Button* CollectBtThree = nullptr;
    Button* AdBtOne = nullptr;
    Button* AdBtTwo = nullptr;
    Button* AdBtThree = nullptr;
    Button* rewardButton = nullptr;
    Text* rewardText = nullptr;
    Image* colorCircle = nullptr;
    GameObject* ticketCircle = nullptr;
    ParticleSystem* colorParticle = nullptr;
    ParticleSystem* ticketParticle = nullptr;

    // --- scene data ---
    MissionTable missionTable;

    // --- generators (tests seed them) ---
    SystemRandom chooseMissionIndex; // mission kinds
    SystemRandom randomInt;          // variants, targets, percentages, small money values

    // --- engine moments ---
    void Start() override;
    void Update() override;

    // --- making missions ---
    void NewTask(std::int32_t listIndex, std::int32_t floorLevel);
    void ResetMissionData(std::int32_t listIndex);
    static std::int32_t SetTier(std::int32_t floorLevel);
    std::int32_t CalculateMissionType(std::int32_t listIndex);
    void AddMission(std::int32_t tierIndex, std::int32_t missionIndex, std::int32_t listIndex);
    void SetFromMissionInfo(std::int32_t tierIndex, std::int32_t missionType,
                            std::int32_t listIndex);
    BigInt CalculateCashBasedValues(std::int32_t howMuchPercent);
    // The first missions of a run: each slot cleared and refilled at tier 1,
    // in the order 0, 1, 2.
    void DrawFirstMissions();
    // After the first missions (the first-run tutorial's end) no slot stays
    // empty: one emptied by a repaired record gets a new mission.
    void FillEmptySlots();

    // --- collecting ---
    void CompleteMissionOnGUI(std::int32_t indexOnGUI);
    void AdSkip(std::int32_t index);
    void CompleteMission(std::int32_t listIndex);
    void RewardPlayer(std::int32_t listIndex, std::int32_t rewardIndex);

    // --- the points reward ---
    void GetReward();
    void CheckNextReward(std::int32_t which);
    void ReloadColor();

    // --- every frame ---
    void CheckBarFill();
    void CheckCollectButton();
    void CheckRewardTaskPoints();
    static float CashBarFloatCalculator(const BigInt& cashHas, const BigInt& cashMax);

private:
    void UnlockColor(std::int32_t colour) const;
    Routine NewTaskRoutine(std::int32_t listIndex, std::int32_t rewardIndex);
    // The slot's record, or nullptr outside the list.
    static MissionInfo* Slot(std::int32_t listIndex);
    TaskCard* Card(std::int32_t listIndex) const;
    Image* Fill(std::int32_t listIndex) const;
    Button* CollectButton(std::int32_t listIndex) const;
    Button* SkipButton(std::int32_t listIndex) const;
    void SetControlsInteractable(std::int32_t listIndex, bool interactable) const;
    // A whole number from low to high, both included.
    std::int32_t DrawBetween(const MissionTable::Range& range);
    // A money mission's bar, worked out again only when either amount is
    // another value object than the last time (each is immutable).
    float CashBarFill(std::int32_t slot, const BigInt& cashHas, const BigInt& cashMax);

    struct CashBar {
        BigInt has = BigInt::Null();
        BigInt max = BigInt::Null();
        float fill = 0.0f;
    };
    std::array<CashBar, kSlots> m_cashBars;
};

} // namespace tessivane
