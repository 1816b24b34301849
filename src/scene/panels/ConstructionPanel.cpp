/*
 * Builds the construction pop-up as a tree of scene nodes, then hooks the floor countdown to the
 * rest of the game. Nodes describes the objects and binds them to fields of Timer and
 * ImageHandler, so those components can reach the text, the bar and the pictures. OnBuilt has to
 * run once the shared SceneParts is filled, because it copies pointers out of it. The two halves
 * meet in RewardKind::FasterConstruction: a press on the ad button arms that kind, and the
 * listener from OnBuilt reacts when its reward arrives.
 */
#include "scene/panels/ConstructionPanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/RewardKind.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "growth/Timer.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "services/AchievementsManager.hpp"
#include "services/NotificationHandler.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/MenuHandler.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// Turns Timer::kFasterSeconds into minutes for the ad button, so the caption follows the constant:
// 1800 seconds would read as 30.
constexpr std::int32_t kSecondsPerMinute = 60;

} // namespace

// The click handlers outlive this call but may still hold &parts: it refers to the SceneParts
// object behind the context, not to a local, so that object must live as long as the buttons. Both
// floor pictures share one spot, and the unlocked one starts hidden.
std::vector<SceneNode> ConstructionPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    nodes.push_back(
        Modal("ConstructionPopUp", "ConstructionCard", 900.0f, 1160.0f, colour::kCream,
              {
                  Label("ConstructionTitle", 0.0f, 490.0f, 800.0f, 90.0f, "A new floor", Bold(60)),
                  Disc("FloorBuildingBack", 0.0f, 200.0f, 440.0f, colour::kCardBlue),
                  Picture("FloorBuildingLocked", 0.0f, 200.0f, 380.0f, 380.0f)
                      .Configure<Image>([](Image& picture) {
                          picture.color = Color(0.45f, 0.45f, 0.5f, 1.0f); // not open yet
                      })
                      .Bind<Image>(Into(&ImageHandler::lockedFloorBuilding))
                      .Child(Icon("FloorBuildingCrane", 130.0f, -130.0f, 150.0f, "🏗️")),
                  Picture("FloorBuildingUnlocked", 0.0f, 200.0f, 380.0f, 380.0f)
                      .Bind<Image>(Into(&ImageHandler::unlockedFloorBuilding))
                      .Inactive(),
                  Label("FloorCountdownText", 0.0f, -60.0f, 600.0f, 100.0f, "00:00:00",
                        Bold(76, colour::kInk))
                      .Bind<Text>(Into(&Timer::timeText)),
                  Card("FloorBuildBarBack", 0.0f, -160.0f, 760.0f, 50.0f, colour::kTrack),
                  Card("FloorBuildBar", 0.0f, -160.0f, 760.0f, 50.0f, colour::kOrange)
                      .Configure<Image>([](Image& bar) { bar.type = Image::Type::Filled; })
                      .Bind<Image>(Into(&Timer::barImage)),
                  // Arms the reward first, then shows the ad.
                  CaptionButton(
                      "FasterFloorAdButton", 0.0f, -270.0f, 600.0f, 100.0f,
                      "Watch an ad: " + std::to_string(Timer::kFasterSeconds / kSecondsPerMinute) +
                          " min faster",
                      colour::kPurple, 36)
                      .Bind<Button>(Into(&Timer::adButton))
                      .Inactive()
                      .OnClick([&parts] {
                          // The kind armed here must be the one OnBuilt listens for; with another
                          // kind the ad would play and UnlockFaster would not run.
                          parts.gameManager->UnlockFasterOn(
                              ToIndex(RewardKind::FasterConstruction));
                          parts.gameManager->CallRewardedAd();
                      }),
                  CaptionButton("ClaimFloorButton", 0.0f, -390.0f, 600.0f, 110.0f,
                                "Open the new floor", colour::kGreen, 40)
                      // Usable once the construction is done.
                      .Configure<Button>([](Button& claim) { claim.interactable = false; })
                      .Bind<Button>(Into(&ImageHandler::unlockButton))
                      .OnClick([&parts] {
                          // The claim goes to the timer first. The pop-up and buildingButton are
                          // hidden afterwards, since the construction they stand for is over.
                          parts.floorTimer->InspectorCheckFloor();
                          parts.constructionPopUp->SetActive(false);
                          parts.images->buildingButton->SetActive(false);
                          // The reveal plays on the office floor, under the menu.
                          parts.menu->CloseByOverlay();
                      }),
                  CaptionButton("ConstructionCloseButton", 0.0f, -510.0f, 400.0f, 100.0f, "Close",
                                colour::kOrange, 40)
                      .OnClick([&parts] {
                          parts.constructionPopUp->SetActive(false);
                          // A finished floor still waiting to be claimed keeps its badge.
                          parts.floorTimer->CheckNotificationFloor();
                      }),
              })
            .BindObject(Into(parts.constructionPopUp)));
    return nodes;
}

// Timer and badge pointers are copied into the callbacks, so a later change of SceneParts would
// not reach them.
void ConstructionPanel::OnBuilt(const PanelContext& context) {
    Timer* timer = context.parts.floorTimer;
    // Office levels 5, 15, 30, 50 and 80 start a floor's construction.
    context.parts.upgrades->_resetManagerNeedTimer = [timer](std::int32_t officeLevel) {
        // Passes on whatever level it is given; the choice of levels that start a countdown is not
        // made here.
        timer->NeedTimer(officeLevel);
    };
    // The reward of the faster-construction ad.
    context.parts.gameManager->Rewarded(RewardKind::FasterConstruction).AddListener([timer] {
        // The time comes off here and not in the button's click, so an ad that brings no reward
        // changes nothing.
        timer->UnlockFaster();
    });
    // The office achievements of the first and the last floor.
    timer->hooks.newOfficeAchievement = [](std::int32_t which) {
        // Looked up at each call; with no instance the achievement is skipped.
        if (AchievementsManager* achievements = AchievementsManager::achievementsInstance()) {
            achievements->NewOfficeAchievement(which);
        }
    };
    // A colour or floor unlocked raises its badges on the office button and page.
    NotificationHandler* badges = context.parts.notifications;
    FloorManager& floors = *context.parts.floorManager;
    // The floor manager reaches the badges through these two hooks alone here, which keeps it free
    // of a direct link to NotificationHandler.
    floors._notHandler.colorNotification = [badges] { badges->ColorNotification(); };
    floors._notHandler.floorNotification = [badges] { badges->FloorNotification(); };
}

} // namespace tessivane
