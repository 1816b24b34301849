/*
 * Builds the missions menu as a tree of scene nodes and, once the tree exists, connects the
 * objects made from it to the mission cards and the handler. Nodes runs first: the texts, pictures
 * and animator of a card are bound into m_cards, while its fill bar and buttons are bound into
 * fields of the handler. OnBuilt then passes the pointers in m_cards on to the card components, so
 * it needs those binds to be filled. The clicks run much later and read the shared SceneParts
 * through a reference, so that object has to outlive the buttons.
 */
#include "scene/panels/MissionsPanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/RewardKind.hpp"
#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Text.hpp"
#include "engine/WaitForSeconds.hpp"
#include "goals/MissionHandler.hpp"
#include "goals/TaskButtonHandler.hpp"
#include "goals/TaskButtonHandlerThree.hpp"
#include "goals/TaskButtonHandlerTwo.hpp"
#include "growth/FloorManager.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "services/AchievementsManager.hpp"
#include "ui/TextManager.hpp"

#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// Also found by code inside the class methods below, since the unnamed namespace belongs to this
// source file.
constexpr auto kLeft = TextAnchor::MiddleLeft;

// The handler's references of one slot.
struct SlotSpec {
    // Pointers to members, not to objects: they say which field of the handler a slot uses, so
    // that a single MissionCard body can serve the three slots.
    Image* MissionHandler::*fill;
    Button* MissionHandler::*collect;
    Button* MissionHandler::*skip;
};

// Indexed by slot, in the same order as kCardY and the switch in WithCard. Swapping two entries
// here alone would bind one card's bar and buttons to another slot's fields.
const auto kSlots = std::to_array<SlotSpec>({
    {&MissionHandler::missionFillOne, &MissionHandler::CollectBtOne, &MissionHandler::AdBtOne},
    {&MissionHandler::missionFillTwo, &MissionHandler::CollectBtTwo, &MissionHandler::AdBtTwo},
    {&MissionHandler::missionFillThree, &MissionHandler::CollectBtThree,
     &MissionHandler::AdBtThree},
});

// The steps are 370 and a card is 330 high, which leaves a gap of 40 between neighbours: 390 - 20
// = 370 and 20 - (-350) = 370.
constexpr std::array<float, 3> kCardY = {390.0f, 20.0f, -350.0f};

// A card's way back in: a second after it left, with the slot's new mission.
Routine EnterAgain(TaskCard* card) {
    // The coroutine is suspended here and keeps only the raw card pointer, so the card must still
    // exist when the second has passed.
    co_await WaitForSeconds{1.0f};
    card->ResetImage();
}

// Adds the card component of `slot` and binds it into the handler and the panel.
SceneNode& WithCard(SceneNode& node, std::size_t slot, TaskCard*& into) {
    // Each slot has a component type of its own, and a template argument cannot be picked by a
    // run-time number, hence the switch. The same component goes to two places: the handler's
    // typed field and the panel's TaskCard pointer. Slots above 1 take the default branch;
    // MissionCard has already rejected those above 2 through at().
    switch (slot) {
    case 0:
        return node.With<TaskButtonHandler>(Into(&MissionHandler::taskCardOne), Into(into));
    case 1:
        return node.With<TaskButtonHandlerTwo>(Into(&MissionHandler::taskCardTwo), Into(into));
    default:
        return node.With<TaskButtonHandlerThree>(Into(&MissionHandler::taskCardThree), Into(into));
    }
}

} // namespace

// Makes the node tree of one card. The slot must be 0 to 2, as at() throws std::out_of_range
// beyond that. The slot number is added to the node names, so slot 1 gives "MissionCard1" and
// "CollectButton1", which keeps them distinct among the three cards.
SceneNode MissionsPanel::MissionCard(std::size_t slot, const PanelContext& context) {
    SceneParts& parts = context.parts;
    const auto index = static_cast<std::int32_t>(slot);
    const std::string n = std::to_string(slot);
    const SlotSpec& slotSpec = kSlots.at(slot);
    // A reference into the panel's own array, not a copy: the binds below are to fill the entry
    // that OnBuilt reads later.
    CardParts& card = m_cards.at(slot);
    SceneNode node = Card("MissionCard" + n, 0.0f, kCardY.at(slot), 920.0f, 330.0f, colour::kCard);
    // WithCard returns a reference to the node, so the chain changes it in place and the result of
    // the chain can be dropped. The coin is listed before the diamond because both bind into
    // rewardPictures, whose order is money, then diamonds.
    WithCard(node, slot, card.card)
        .With<Animator>(Into(&MissionHandler::taskButton), Into(card.animation))
        .BindObject(Into(card.bg))
        .Child(
            Box("MissionCardContent" + n, 0.0f, 0.0f, 920.0f, 330.0f)
                .BindObject(Into(card.content))
                .Children({
                    Label("MissionTitle" + n, -60.0f, 110.0f, 760.0f, 70.0f, {},
                          Bold(40, colour::kInk, kLeft))
                        .Bind<Text>(Into(card.title)),
                    Icon("MissionCoin" + n, -400.0f, 30.0f, 56.0f, "🪙")
                        .BindObject(Into(card.rewardPictures)),
                    Icon("MissionDiamond" + n, -400.0f, 30.0f, 56.0f, "💎")
                        .BindObject(Into(card.rewardPictures))
                        .Inactive(),
                    Label("MissionReward" + n, -150.0f, 30.0f, 420.0f, 60.0f, {},
                          Bold(36, colour::kDeepGreen, kLeft))
                        .Bind<Text>(Into(card.reward)),
                    Icon("MissionPointsStar" + n, 230.0f, 30.0f, 50.0f, "⭐"),
                    Label("MissionPoints" + n, 330.0f, 30.0f, 140.0f, 60.0f, {},
                          Bold(36, colour::kOrange, kLeft))
                        .Bind<Text>(Into(card.points)),
                    Card("MissionBarBack" + n, -130.0f, -80.0f, 600.0f, 56.0f, colour::kTrack),
                    Card("MissionFill" + n, -130.0f, -80.0f, 600.0f, 56.0f, colour::kGreen)
                        .Configure<Image>([](Image& fill) {
                            // Only the part given by the fill amount is drawn, so the green card
                            // can have the full size of the track beneath it.
                            fill.type = Image::Type::Filled;
                            // Starts empty; the amount is a fraction, so 0.5 would show half of
                            // the bar.
                            fill.SetFillAmount(0.0f);
                        })
                        .Bind<Image>(Into(slotSpec.fill)),
                    Label("MissionBarText" + n, -130.0f, -80.0f, 560.0f, 50.0f, {},
                          Bold(32, colour::kInk))
                        .Bind<Text>(Into(card.bar)),
                    CaptionButton("CollectButton" + n, 300.0f, -80.0f, 240.0f, 90.0f, "Collect",
                                  colour::kGreen, 36)
                        .Bind<Button>(Into(slotSpec.collect))
                        .OnClick([&parts, index] { parts.missions->CompleteMissionOnGUI(index); })
                        .Inactive(),
                    CaptionButton("SkipButton" + n, 300.0f, -80.0f, 240.0f, 90.0f, "📺 Skip",
                                  colour::kPurple, 36)
                        .Bind<Button>(Into(slotSpec.skip))
                        // Arms the skip first, then shows the ad.
                        .OnClick([&parts, index] {
                            // The slot has to be known to the manager before the ad, because the
                            // reward listener in OnBuilt takes it from tempMissionNumber and not
                            // from this click.
                            parts.gameManager->ShouldSkipMission(index);
                            parts.gameManager->CallRewardedAd();
                        }),
                }));
    return node;
}

std::vector<SceneNode> MissionsPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> contents;
    contents.push_back(Label("MissionsHeading", -120.0f, 640.0f, 600.0f, 90.0f, "Missions",
                             Bold(56, colour::kInk)));
    contents.push_back(CaptionButton("MissionsCloseButton", 400.0f, 640.0f, 110.0f, 100.0f, "X",
                                     colour::kOrange, 44)
                           .OnClick([&parts] { parts.missionsPanel->SetActive(false); }));
    // The count comes from m_cards, so a larger array would also need more entries in kSlots and
    // kCardY.
    for (std::size_t slot = 0; slot < m_cards.size(); ++slot) {
        contents.push_back(MissionCard(slot, context));
    }
    contents.push_back(
        Card("TaskReward", 0.0f, -630.0f, 920.0f, 200.0f, colour::kCardBlue)
            .Children({
                Label("TaskRewardCaption", -170.0f, 50.0f, 520.0f, 60.0f, "Next reward",
                      Bold(36, colour::kMuted, kLeft)),
                Disc("TaskRewardColor", -370.0f, -30.0f, 90.0f, colour::kWhite)
                    .Bind<Image>(Into(&MissionHandler::colorCircle)),
                Icon("TaskRewardTicket", -370.0f, -30.0f, 90.0f, "🎟️")
                    .BindObject(Into(&MissionHandler::ticketCircle))
                    .Inactive(),
                Box("TaskRewardColorEffect", -370.0f, -30.0f, 10.0f, 10.0f)
                    .With<ParticleSystem>(Into(&MissionHandler::colorParticle)),
                Box("TaskRewardTicketEffect", -370.0f, -30.0f, 10.0f, 10.0f)
                    .With<ParticleSystem>(Into(&MissionHandler::ticketParticle)),
                Card("TaskRewardButton", 180.0f, -30.0f, 460.0f, 100.0f, colour::kOrange)
                    .With<Button>(Into(&MissionHandler::rewardButton))
                    .OnClick([&parts] { parts.missions->GetReward(); })
                    .Child(Label("TaskRewardText", 0.0f, 0.0f, 430.0f, 84.0f, {},
                                 Bold(38, colour::kWhite))
                               .Bind<Text>(Into(&MissionHandler::rewardText))),
            }));
    std::vector<SceneNode> nodes;
    // The bound object is the shade at the root, so the close button hides the card and the shade
    // together. Its click looks the pointer up when pressed, since it is not yet filled while the
    // nodes are being described.
    nodes.push_back(Modal("MissionsPanel", "MissionsCard", 1000.0f, 1560.0f, colour::kCream,
                          std::move(contents))
                        .BindObject(Into(parts.missionsPanel)));
    return nodes;
}

void MissionsPanel::OnBuilt(const PanelContext& context) {
    MissionHandler& missions = *context.parts.missions;
    SceneParts& parts = context.parts;
    // The mission number is read when the reward arrives, not when the listener is added, so one
    // listener serves the three slots.
    parts.gameManager->Rewarded(RewardKind::SkipMission).AddListener([&parts] {
        parts.missions->AdSkip(parts.gameManager->tempMissionNumber);
    });
    // Inside this function the name colour means the number passed in and hides the palette alias
    // of the same name.
    missions.later.unlockColor = [&parts](std::int32_t colour) {
        parts.floorManager->UnlockColor(colour);
    };
    // The first points reward's colour earns "Under Renovation".
    missions.later.colorAchievement = [] {
        // Without an achievements manager the call is left out and the reward goes on as usual.
        if (AchievementsManager* achievements = AchievementsManager::achievementsInstance()) {
            achievements->ColorAchievement();
        }
    };
    // Hands each card its parts. The card and animator pointers are used unchecked, so the build
    // must have bound them. The "Leave" callback captures the card pointer itself, because the
    // loop's names are gone when the animation fires; it hides the content at once and lets
    // EnterAgain bring the card back a second later.
    for (CardParts& made : m_cards) {
        TaskCard& card = *made.card;
        card.missionHandler = &missions;
        card.textManager = context.parts.texts;
        card.missionTitle = made.title;
        card.missionReward = made.reward;
        card.barText = made.bar;
        card.pointsReward = made.points;
        card.missionRewardImage = made.rewardPictures;
        card.bg = made.bg;
        card.taskCard = made.content;
        TaskCard* leaving = &card;
        made.animation->OnTrigger("Leave", [leaving](Animator&) {
            leaving->taskCard->SetActive(false);
            // Run by the handler, which stays active when the menu is closed.
            leaving->missionHandler->StartCoroutine(EnterAgain(leaving));
        });
    }
}

} // namespace tessivane
