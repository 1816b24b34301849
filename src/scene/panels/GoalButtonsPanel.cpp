/*
 * Builds two buttons of the same look, one above the other, that open the missions menu and the
 * franchise menu. RoundButton makes the common card, and the caller hands it a badge already bound
 * to the component that shows and hides it. OnBuilt then lets the franchise manager raise the
 * franchise badge through a callback.
 */
#include "scene/panels/GoalButtonsPanel.hpp"

#include "economy/ResetManager.hpp"
#include "engine/Button.hpp"
#include "goals/MissionHandler.hpp"
#include "growth/FranchiseManager.hpp"
#include "scene/ScenePieces.hpp"
#include "services/NotificationHandler.hpp"

#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr float kX = 440.0f; // under the shop's shortcut, on the office's right edge
constexpr float kBadgeX = 60.0f;
// Measured from the button's centre: with half sizes of 75 and 70, the badge sits at the top right
// corner.
constexpr float kBadgeY = 52.0f;

SceneNode RoundButton(const std::string& name, float y, const std::string& glyph,
                      std::string caption, SceneNode badge) {
    return Card(name, kX, y, 150.0f, 140.0f, colour::kNavy)
        .With<Button>()
        .Children({
            Icon(name + "Icon", 0.0f, 16.0f, 64.0f, glyph),
            Label(name + "Caption", 0.0f, -44.0f, 144.0f, 36.0f, std::move(caption),
                  Bold(26, colour::kWhite)),
            std::move(badge),
        });
}

} // namespace

std::vector<SceneNode> GoalButtonsPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    nodes.push_back(
        RoundButton(
            "MissionsButton", 330.0f, "📋", "Missions",
            Badge("MissionBadge", kBadgeX, kBadgeY).BindObject(Into(&MissionHandler::notification)))
            // Hidden by the reset component until the first reset's tutorial.
            .BindObject(Into(&ResetManager::missionBt))
            .OnClick([&parts] { parts.missionsPanel->SetActive(true); }));
    // Starts without reacting to presses; the button is bound to FranchiseManager, which can thus
    // switch it on. At 175 it is 155 below the missions button, a gap of 15.
    nodes.push_back(RoundButton("FranchiseButton", 175.0f, "🏪", "Franchises",
                                Badge("FranchiseBadge", kBadgeX, kBadgeY)
                                    .BindObject(Into(&NotificationHandler::franchiseNotification)))
                        .Configure<Button>([](Button& button) { button.interactable = false; })
                        .Bind<Button>(Into(&FranchiseManager::franchiseButton))
                        .OnClick([&parts] {
                            parts.notifications->FranchiseNotificationOff();
                            parts.franchisePanel->SetActive(true);
                        }));
    return nodes;
}

void GoalButtonsPanel::OnBuilt(const PanelContext& context) {
    // The pointer itself is copied into the callback, so the notification handler must already be
    // set in parts when this runs.
    NotificationHandler* badges = context.parts.notifications;
    context.parts.franchises->later.franchiseNotification = [badges] {
        badges->FranchiseNotification();
    };
}

} // namespace tessivane
