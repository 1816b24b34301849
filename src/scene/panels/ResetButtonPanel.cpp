/*
 * Places the reset button on the office with two separate marks: one on the right for targets met,
 * one on the left for a reset begun but not finished. The reset manager holds the first and the
 * notification handler the second, so they can show together.
 */
#include "scene/panels/ResetButtonPanel.hpp"

#include "economy/ResetManager.hpp"
#include "scene/ScenePieces.hpp"
#include "services/NotificationHandler.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

std::vector<SceneNode> ResetButtonPanel::Nodes(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    nodes.push_back(
        CaptionButton("ResetMenuButton", 0.0f, 570.0f, 250.0f, 96.0f, "Reset", colour::kPurple, 40)
            .OnClick([&parts] {
                parts.reset->OpenResetMenu();
                // Opening the window is enough to clear the unfinished mark; pressing the start
                // button there raises it again.
                parts.notifications->ResetNotificationOff();
            })
            .Children({
                // While the run's targets are met.
                Disc("ResetBadge", 115.0f, 38.0f, 44.0f, colour::kOrange)
                    .Inactive()
                    .BindObject(Into(&ResetManager::resetNotification))
                    .Child(Label("ResetBadgeMark", 0.0f, 0.0f, 40.0f, 40.0f, "!",
                                 Bold(32, colour::kWhite))),
                // A reset started in the window and left unfinished.
                Badge("ResetStartedBadge", -115.0f, 38.0f)
                    .BindObject(Into(&NotificationHandler::resetNotification)),
            }));
    return nodes;
}

} // namespace tessivane
