/*
 * Each slot goes round a loop: NewTask draws a mission into the slot's record, the per-frame
 * checks show its progress, collecting or skipping pays it, and a coroutine calls NewTask again a
 * second later. Slot numbers, not pointers, are passed between the methods, and each looks the
 * record up again through Slot(). Paid missions add task points; once these reach
 * TaskPointsToReward, GetReward trades them for a colour or tickets and sets the next price.
 * TaskMilestone counts the rewards taken and so decides which reward comes next.
 */
#include "goals/MissionHandler.hpp"

#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Color.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Text.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "goals/TaskButtonHandler.hpp"
#include "goals/TaskButtonHandlerThree.hpp"
#include "goals/TaskButtonHandlerTwo.hpp"
#include "state/GameData.hpp"
#include "state/MissionInfo.hpp"
#include "state/MissionKind.hpp"
#include "state/SaturatingInt32.hpp"
#include "ui/AudioManager.hpp"
#include "ui/TextManager.hpp"

#include <string>

namespace tessivane {

using wired::Show;

namespace {

// Values of a mission's rewardIndex. RewardPlayer pays cash for 1 and diamonds for 2; any other
// value, such as the 0 left by ResetMissionData, pays task points only.
constexpr std::int32_t kMoneyReward = 1;
constexpr std::int32_t kDiamondReward = 2;
constexpr std::int32_t kLastColourReward = 7; // rewards 0-7 unlock colours 1-8
constexpr std::int32_t kTicketsPerReward = 5;
constexpr std::int32_t kSmallPriceBase = 5000; // up to this price base, money values are drawn

// Points needed for the next reward after reward m (m = 0-7); then 200 each.
constexpr std::array<std::int32_t, 8> kPointsAfter = {200, 300, 500, 600, 700, 700, 700, 200};
constexpr std::int32_t kPointsAfterTickets = 200;

// Tints of the colour circle: the colour the next reward unlocks.
constexpr std::array<std::array<int, 3>, 8> kNextColour = {{{255, 206, 237},
                                                            {200, 255, 194},
                                                            {230, 191, 255},
                                                            {248, 239, 212},
                                                            {255, 209, 71},
                                                            {92, 102, 219},
                                                            {255, 192, 131},
                                                            {255, 114, 116}}};

// The reference of slot `listIndex`, or nullptr outside the three slots.
template <typename T>
T* AtSlot(const std::array<T*, MissionHandler::kSlots>& bySlot, std::int32_t listIndex) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one and make at() throw.
    return listIndex >= 0 && listIndex < MissionHandler::kSlots
               ? bySlot.at(static_cast<std::size_t>(listIndex))
               : nullptr;
}

// An empty target shows an empty bar rather than a division by zero.
float Ratio(std::int32_t has, std::int32_t toComplete) {
    if (toComplete <= 0) {
        return 0.0f;
    }
    // Both sides are cast first because integer division would turn 12 of 300 into 0 instead of
    // 0.04. The result is not clamped here: progress past the target gives more than 1.
    return static_cast<float>(has) / static_cast<float>(toComplete);
}

} // namespace

// --- engine moments ---------------------------------------------------------------

void MissionHandler::Start() {
    // The circle is otherwise redrawn only when a reward is taken, so a milestone already in the
    // state needs this call to show its next reward.
    ReloadColor();
    FillEmptySlots();
}

// The menu polls the state, so code that changes a mission or the task points need not refresh
// bars and buttons itself.
void MissionHandler::Update() {
    CheckBarFill();
    CheckCollectButton();
    CheckRewardTaskPoints();
}

// --- lookups ------------------------------------------------------------------------

MissionInfo* MissionHandler::Slot(std::int32_t listIndex) {
    const MissionArray& missions = GameData::dataInstance().gameInfo.missionList;
    if (!missions || listIndex < 0 || static_cast<std::size_t>(listIndex) >= missions->size()) {
        return nullptr;
    }
    // The pointer leads into the live list: writing through it changes the game state directly.
    return &(*missions)[static_cast<std::size_t>(listIndex)];
}

TaskCard* MissionHandler::Card(std::int32_t listIndex) const {
    // The array is built from the members on every call, so references wired later are picked up.
    // Turning the three card types into TaskCard pointers needs their full definitions, hence
    // their includes above.
    return AtSlot<TaskCard>({taskCardOne, taskCardTwo, taskCardThree}, listIndex);
}

Image* MissionHandler::Fill(std::int32_t listIndex) const {
    return AtSlot<Image>({missionFillOne, missionFillTwo, missionFillThree}, listIndex);
}

Button* MissionHandler::CollectButton(std::int32_t listIndex) const {
    return AtSlot<Button>({CollectBtOne, CollectBtTwo, CollectBtThree}, listIndex);
}

Button* MissionHandler::SkipButton(std::int32_t listIndex) const {
    return AtSlot<Button>({AdBtOne, AdBtTwo, AdBtThree}, listIndex);
}

// Changes only whether the buttons react. Which of the two is visible is decided separately by
// CheckCollectButton.
void MissionHandler::SetControlsInteractable(std::int32_t listIndex, bool interactable) const {
    for (Button* button : {CollectButton(listIndex), SkipButton(listIndex)}) {
        if (button != nullptr) {
            button->interactable = interactable;
        }
    }
}

std::int32_t MissionHandler::DrawBetween(const MissionTable::Range& range) {
    // Next leaves out its upper bound, hence the + 1: a range of 5 to 8 asks for Next(5, 9). A
    // high end at the int32 maximum would overflow here.
    return randomInt.Next(range.low, range.high + 1);
}

// --- making missions ----------------------------------------------------------------

void MissionHandler::NewTask(std::int32_t listIndex, std::int32_t floorLevel) {
    // Checked before anything is drawn, so a bad index does not advance the random generators.
    if (Slot(listIndex) == nullptr) {
        return;
    }
    ResetMissionData(listIndex);
    const std::int32_t tier = SetTier(floorLevel);
    const std::int32_t kind = CalculateMissionType(listIndex);
    AddMission(tier, kind, listIndex);
}

// freeMissionCounter is left alone and must stay so: it counts across missions, and clearing it
// here would keep AddMission from ever reaching a free one. The kind and the texts are not cleared
// either; SetFromMissionInfo writes them for the new mission.
void MissionHandler::ResetMissionData(std::int32_t listIndex) {
    MissionInfo* mission = Slot(listIndex);
    if (mission == nullptr) {
        return;
    }
    mission->missionIndex = 0;
    mission->rewardIndex = 0;
    mission->tierIndex = 0;
    mission->diamondReward = 0;
    mission->clickThatPlayerHas = 0;
    mission->levelThatPlayerHas = 0;
    mission->clickToComplete = 0;
    mission->levelToComplete = 0;
    mission->cashReward = BigInt(0);
    mission->cashThatPlayerHas = BigInt(0);
    mission->cashToComplete = BigInt(0);
    mission->isDone = false;
}

// Levels up to 16 give tier 1, 17 to 31 tier 2, 32 to 50 tier 3 and anything higher tier 4. The
// result is 1-based, as MissionTable::At expects.
std::int32_t MissionHandler::SetTier(std::int32_t floorLevel) {
    if (floorLevel <= 16) {
        return 1;
    }
    if (floorLevel <= 31) {
        return 2;
    }
    return floorLevel <= 50 ? 3 : 4;
}

// Needs a listIndex from 0 to 2. With any other value no slot is skipped, and the third write to
// the two-element array makes at() throw.
std::int32_t MissionHandler::CalculateMissionType(std::int32_t listIndex) {
    // The other two slots' kinds: the three open missions never share one.
    std::array<std::int32_t, kSlots - 1> others{};
    std::size_t count = 0;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        if (slot == listIndex) {
            continue;
        }
        const MissionInfo* other = Slot(slot);
        others.at(count++) = other != nullptr ? other->missionType : MissionKind::Empty;
    }
    std::int32_t kind = 0;
    // Redraws until the kind differs from both others. At most two of the five kinds are ruled
    // out, so the loop can always end: with 2 and 5 taken, a draw of 1, 3 or 4 is accepted. The
    // slot's own previous kind may come up again.
    do {
        kind = chooseMissionIndex.Next(MissionKind::Taps, MissionKind::Levels + 1);
    } while (kind == others[0] || kind == others[1]);
    return kind;
}

void MissionHandler::AddMission(std::int32_t tierIndex, std::int32_t missionIndex,
                                std::int32_t listIndex) {
    MissionInfo* mission = Slot(listIndex);
    if (mission == nullptr) {
        return;
    }
    std::int32_t kind = missionIndex;
    // Counts this slot's new missions. With counters at 3, 2 and 3, a new mission in slot 0 makes
    // its counter 4, so it becomes free and all three counters drop to 0; the other slots then
    // start counting afresh too.
    mission->freeMissionCounter = SaturatingAdd(mission->freeMissionCounter, 1);
    if (mission->freeMissionCounter == kFreeEvery) {
        for (std::int32_t slot = 0; slot < kSlots; ++slot) {
            if (MissionInfo* each = Slot(slot)) {
                each->freeMissionCounter = 0;
            }
        }
        kind = MissionKind::Free;
    }
    SetFromMissionInfo(tierIndex, kind, listIndex);
    // Runs after the record is complete, so the card shows the new mission at once instead of at
    // its next Update.
    if (TaskCard* card = Card(listIndex)) {
        card->SetText();
    }
    // Undoes the lock set by CompleteMissionOnGUI; without it the slot's buttons would stay dead
    // after the first collection.
    SetControlsInteractable(listIndex, true);
}

void MissionHandler::SetFromMissionInfo(std::int32_t tierIndex, std::int32_t missionType,
                                        std::int32_t listIndex) {
    MissionInfo* mission = Slot(listIndex);
    if (mission == nullptr) {
        return;
    }
    // With an unknown tier or kind, no target, reward or text is written; only the kind, tier,
    // task points and done flag at the end are.
    const bool knownTier = tierIndex >= 1 && tierIndex <= MissionTable::kTiers;
    const bool drawnKind = MissionKind::Drawn(missionType);
    if (knownTier && drawnKind) {
        // The order of draws matters for a seeded generator: variant, target, percentage, then the
        // factors that CalculateCashBasedValues may take from the same randomInt.
        const std::int32_t variant = randomInt.Next(1, MissionTable::kVariants + 1);
        mission->missionIndex = variant;
        const MissionTable::Draw& draw = missionTable.At(tierIndex, missionType, variant);
        const std::int32_t target = DrawBetween(draw.target);
        const std::int32_t percent = DrawBetween(draw.rewardPercent);
        const std::string n = TextManager::CashFormatting(target);
        switch (missionType) {
        case MissionKind::Taps:
            mission->clickThatPlayerHas = 0;
            mission->clickToComplete = target;
            mission->missionTitle = "Tap " + n + " times!";
            break;
        case MissionKind::Money:
            mission->cashThatPlayerHas = BigInt(0);
            // The drawn target is a percentage here, not an amount, so the title is built from the
            // converted sum rather than from n.
            mission->cashToComplete = CalculateCashBasedValues(target);
            mission->missionTitle =
                "Get " +
                (_textManager != nullptr ? _textManager->CashFormatting(mission->cashToComplete)
                                         : mission->cashToComplete.ToString()) +
                " coins!";
            break;
        case MissionKind::Upgrades:
            mission->upgradeThatPlayerHas = 0;
            mission->upgradeToComplete = target;
            mission->missionTitle = "Buy " + n + " upgrades!";
            break;
        case MissionKind::Rolls:
            mission->spinThatPlayerHas = 0;
            mission->spinToComplete = target;
            mission->missionTitle = "Spin the wheel " + n + " times!";
            break;
        // Levels, the one drawn kind without a case of its own.
        default:
            mission->levelThatPlayerHas = 0;
            mission->levelToComplete = target;
            mission->missionTitle = "Upgrade your office " + n + " times!";
            break;
        }
        mission->rewardIndex = kMoneyReward;
        mission->cashReward = CalculateCashBasedValues(percent);
    } else if (knownTier && missionType == MissionKind::Free) {
        // Progress equals the target from the start, so there is nothing for the player to do but
        // collect.
        mission->freeThatPlayerHas = 1;
        mission->freeToComplete = 1;
        mission->rewardIndex = kMoneyReward;
        mission->cashReward = CalculateCashBasedValues(
            missionTable.freeRewardPercent.at(static_cast<std::size_t>(tierIndex - 1)));
        mission->missionTitle = "Free reward!";
    }
    // The reward is formatted once and kept in the record; the card only copies this text. Without
    // a text manager the number is written out unshortened.
    if (knownTier && (drawnKind || missionType == MissionKind::Free)) {
        mission->missionReward = _textManager != nullptr
                                     ? _textManager->CashFormatting(mission->cashReward)
                                     : mission->cashReward.ToString();
    }
    mission->missionType = missionType;
    mission->tierIndex = tierIndex;
    mission->taskPointsReward = kTaskPoints;
    mission->isDone = false;
}

BigInt MissionHandler::CalculateCashBasedValues(std::int32_t howMuchPercent) {
    const BigInt& priceBase = GameData::dataInstance().floorInfo.LevelFormulaAssist;
    // For a small price base the percentage is multiplied by a random 51 to 106 instead: 40
    // percent with a draw of 75 gives 3000, as if the base were 7500. Each call draws its own
    // factor, so a money mission's target and reward use different ones.
    if (priceBase <= BigInt(kSmallPriceBase)) {
        constexpr std::int32_t kLow = 51;
        constexpr std::int32_t kHigh = 106;
        return {SaturatingMultiply(howMuchPercent, randomInt.Next(kLow, kHigh + 1))};
    }
    // Dividing first drops the last two digits of the base: 12345 at 40 percent gives 123 * 40 =
    // 4920, not 4938.
    return priceBase / BigInt(100) * BigInt(howMuchPercent);
}

void MissionHandler::FillEmptySlots() {
    const GameData& data = GameData::dataInstance();
    if (!data.gameInfo.tutorialFinised) {
        return;
    }
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const MissionInfo* mission = Slot(slot);
        // Only empty slots are filled, so missions in progress keep their state. A slot filled in
        // this loop already counts when the next one picks its kind.
        if (mission != nullptr && mission->missionType == MissionKind::Empty) {
            NewTask(slot, data.floorInfo.FloorLevel);
        }
    }
}

void MissionHandler::DrawFirstMissions() {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        ResetMissionData(slot);
    }
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        // Level 0 falls into tier 1 whatever the current office level is.
        NewTask(slot, 0);
    }
}

// --- collecting -----------------------------------------------------------------------

void MissionHandler::CompleteMissionOnGUI(std::int32_t indexOnGUI) {
    if (indexOnGUI < 0 || indexOnGUI >= kSlots) {
        return;
    }
    // Must come before the payment: the old record stays in place for the second the card takes to
    // leave, and another press in that time would pay it again. AddMission unlocks the buttons.
    SetControlsInteractable(indexOnGUI, false);
    CompleteMission(indexOnGUI);
}

// A skipped mission takes the same path as a finished one and pays the same cash and task points.
void MissionHandler::AdSkip(std::int32_t index) {
    CompleteMissionOnGUI(index);
}

void MissionHandler::CompleteMission(std::int32_t listIndex) {
    const MissionInfo* mission = Slot(listIndex);
    if (mission == nullptr) {
        return;
    }
    StartCoroutine(NewTaskRoutine(listIndex, mission->rewardIndex));
}

Routine MissionHandler::NewTaskRoutine(std::int32_t listIndex, std::int32_t rewardIndex) {
    // Pays before the wait, while the record still holds this mission's amounts; NewTask wipes
    // them afterwards.
    RewardPlayer(listIndex, rewardIndex);
    const auto slot = static_cast<std::size_t>(listIndex);
    if (slot < taskButton.size() && taskButton[slot] != nullptr) {
        taskButton[slot]->SetTrigger("Leave");
    }
    if (AudioManager::audioInstance != nullptr) {
        AudioManager::audioInstance->PlayIndex(AudioManager::MissionCollected);
    }
    co_await WaitForSeconds{1.0f};
    // The level is read after the wait, so an office upgrade made in that second already counts
    // towards the new tier.
    NewTask(listIndex, GameData::dataInstance().floorInfo.FloorLevel);
}

void MissionHandler::RewardPlayer(std::int32_t listIndex, std::int32_t rewardIndex) {
    const MissionInfo* mission = Slot(listIndex);
    if (mission == nullptr) {
        return;
    }
    GameData& data = GameData::dataInstance();
    GameInformation& info = data.gameInfo;
    if (rewardIndex == kDiamondReward) {
        // The spendable amount is a 32-bit number that stops at its limit, while the all-time
        // total is a BigInt and keeps growing.
        info.resetCurrency = SaturatingAdd(info.resetCurrency, mission->diamondReward);
        info.allTimeResetCurrency = info.allTimeResetCurrency + BigInt(mission->diamondReward);
    } else if (rewardIndex == kMoneyReward) {
        data.AddCashMission(mission->cashReward);
    }
    info.TaskPoints = SaturatingAdd(info.TaskPoints, mission->taskPointsReward);
}

// --- the points reward -------------------------------------------------------------------

void MissionHandler::GetReward() {
    // Does not check that the points suffice; it relies on CheckRewardTaskPoints, which enables
    // the reward button only then. From here on, m is the reward being paid and TaskMilestone
    // already the next one.
    GameInformation& info = GameData::dataInstance().gameInfo;
    const std::int32_t m = info.TaskMilestone;
    if (m < 0) {
        return;
    }
    info.TaskMilestone = SaturatingAdd(m, 1);
    // Points beyond the price carry over: 230 points at a price of 200 leave 30. This must precede
    // the new price set below. The price is widened to 64 bits before it is negated, as the lowest
    // int32 value has no positive counterpart.
    info.TaskPoints =
        SaturatingAdd(info.TaskPoints, -static_cast<std::int64_t>(info.TaskPointsToReward));
    if (info.TaskPoints < 0) {
        info.TaskPoints = 0;
    }
    if (m <= kLastColourReward) {
        // Reward 0 opens colour 1 and sets the next price to 200; reward 7 opens colour 8, the
        // last. From reward 8 on, the other branch pays tickets.
        info.TaskPointsToReward = kPointsAfter.at(static_cast<std::size_t>(m));
        UnlockColor(m + 1);
        if (m == 0 && later.colorAchievement) {
            later.colorAchievement();
        }
        if (colorParticle != nullptr) {
            colorParticle->Play();
        }
    } else {
        info.TaskPointsToReward = kPointsAfterTickets;
        info.playerTickets = SaturatingAdd(info.playerTickets, kTicketsPerReward);
        if (ticketParticle != nullptr) {
            ticketParticle->Play();
        }
    }
    // Gets the raised milestone, so the circle announces the coming reward and not the one just
    // paid.
    CheckNextReward(info.TaskMilestone);
}

void MissionHandler::UnlockColor(std::int32_t colour) const {
    // A wired callback takes over completely: the state is then not written here.
    if (later.unlockColor) {
        later.unlockColor(colour);
        return;
    }
    const BoolArray& open = GameData::dataInstance().gameInfo.isColorOpen;
    if (open && colour >= 0 && static_cast<std::size_t>(colour) < open->size()) {
        (*open)[static_cast<std::size_t>(colour)] = true;
    }
}

void MissionHandler::CheckNextReward(std::int32_t which) {
    if (which < 0) {
        return;
    }
    if (which <= kLastColourReward) {
        if (colorCircle != nullptr) {
            // Entry `which` belongs to colour which + 1. Milestone 4 picks 255, 209, 71, which
            // becomes about 1.0, 0.82, 0.28 and announces colour 5.
            const auto& rgb = kNextColour.at(static_cast<std::size_t>(which));
            constexpr float kFull = 255.0f;
            colorCircle->color =
                Color(static_cast<float>(rgb[0]) / kFull, static_cast<float>(rgb[1]) / kFull,
                      static_cast<float>(rgb[2]) / kFull, 1.0f);
        }
        return;
    }
    // Reached from milestone 8 on, when the colours are used up: the ticket circle replaces the
    // colour circle for good, as the milestone only rises.
    if (colorCircle != nullptr) {
        colorCircle->gameObject()->SetActive(false);
    }
    Show(ticketCircle, true);
}

void MissionHandler::ReloadColor() {
    CheckNextReward(GameData::dataInstance().gameInfo.TaskMilestone);
}

// --- every frame ----------------------------------------------------------------------------

void MissionHandler::CheckBarFill() {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const MissionInfo* mission = Slot(slot);
        Image* fill = Fill(slot);
        if (mission == nullptr || fill == nullptr) {
            continue;
        }
        const MissionInfo& m = *mission;
        if (m.missionType == MissionKind::Money) {
            // While either amount is null the bar keeps its last fill.
            if (!m.cashThatPlayerHas.IsNull() && !m.cashToComplete.IsNull()) {
                fill->SetFillAmount(CashBarFill(slot, m.cashThatPlayerHas, m.cashToComplete));
            }
        } else if (const auto counter = MissionKind::CounterOf(m.missionType)) {
            // The counter names the progress and target fields of the kind, so one line serves all
            // counted kinds. A kind without a counter leaves its bar unchanged.
            fill->SetFillAmount(Ratio(m.*counter->progress, m.*counter->target));
        }
    }
}

void MissionHandler::CheckCollectButton() {
    GameData& data = GameData::dataInstance();
    data.CheckFreeProgress();
    bool anyDone = false;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        // Stops asking once a done mission is found, which is enough for the badge; the buttons
        // need each slot's own answer and ask again below.
        anyDone = anyDone || data.CheckIfMissionIsDone(slot);
    }
    Show(notification, anyDone);
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        const bool done = data.CheckIfMissionIsDone(slot);
        if (Button* collect = CollectButton(slot)) {
            // Collect and skip get opposite states from the same answer, so a slot never offers
            // both.
            collect->gameObject()->SetActive(done);
        }
        if (Button* skip = SkipButton(slot)) {
            skip->gameObject()->SetActive(!done);
        }
    }
}

void MissionHandler::CheckRewardTaskPoints() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    // Button and text share this one comparison and cannot disagree: 150 points of 200 show the
    // fraction with the button off, 200 show the reward text with it on.
    const bool ready = info.TaskPoints >= info.TaskPointsToReward;
    if (rewardButton != nullptr) {
        rewardButton->interactable = ready;
    }
    if (rewardText != nullptr) {
        rewardText->text = ready ? std::string("Get Reward")
                                 : TextManager::CashFormatting(info.TaskPoints) + "/" +
                                       TextManager::CashFormatting(info.TaskPointsToReward);
    }
}

float MissionHandler::CashBarFill(std::int32_t slot, const BigInt& cashHas, const BigInt& cashMax) {
    CashBar& bar = m_cashBars.at(static_cast<std::size_t>(slot));
    // Compares identity, not value: an equal amount in a new object merely costs one
    // recalculation. Callers must pass non-null amounts, as the entries start out null.
    if (!bar.has.SameObject(cashHas) || !bar.max.SameObject(cashMax)) {
        bar = {cashHas, cashMax, CashBarFloatCalculator(cashHas, cashMax)};
    }
    return bar.fill;
}

float MissionHandler::CashBarFloatCalculator(const BigInt& cashHas, const BigInt& cashMax) {
    if (cashHas == cashMax) {
        return 1.0f;
    }
    constexpr std::int32_t kSteps = 20;
    constexpr float kStep = 0.05f;
    const BigInt step = cashMax / BigInt(kSteps);
    // Counts down, so the first hit is the highest 5 percent step passed. With a target of 1000
    // the step is 50: 730 gives 0.70, while exactly 700 is not above 700 and gives 0.65.
    for (std::int32_t k = kSteps - 1; k >= 1; --k) {
        if (cashHas > step * BigInt(k)) {
            return static_cast<float>(k) * kStep;
        }
    }
    return 0.0f;
}

} // namespace tessivane
