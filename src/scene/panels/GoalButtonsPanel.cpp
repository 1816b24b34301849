#include "scene/panels/GoalButtonsPanel.hpp"

#include "engine/Button.hpp"
#include "goals/MissionHandler.hpp"
#include "growth/FranchiseManager.hpp"
#include "scene/ScenePieces.hpp"

#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr float kX = 430.0f;

SceneNode RoundButton(const std::string& name, float y, const std::string& glyph,
                      std::string caption, SceneNode badge) {
    return Card(name, kX, y, 170.0f, 150.0f, colour::kNavy)
        .With<Button>()
        .Children({
            Icon(name + "Icon", 0.0f, 18.0f, 70.0f, glyph),
            Label(name + "Caption", 0.0f, -48.0f, 160.0f, 40.0f, std::move(caption),
                  Bold(28, colour::kWhite)),
            std::move(badge),
        });
}

SceneNode Badge(std::string name) {
    return Disc(std::move(name), 70.0f, 60.0f, 40.0f, Color(0.9f, 0.2f, 0.2f, 1.0f)).Inactive();
}

} // namespace

std::vector<SceneNode> GoalButtonsPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    nodes.push_back(
        RoundButton("MissionsButton", 480.0f, "📋", "Missions",
                    Badge("MissionBadge").BindObject(Into(&MissionHandler::notification)))
            .OnClick([&parts] { parts.missionsPanel->SetActive(true); }));
    nodes.push_back(RoundButton("FranchiseButton", 310.0f, "🏪", "Franchises",
                                Badge("FranchiseBadge").BindObject(Into(m_franchiseBadge)))
                        .Configure<Button>([](Button& button) { button.interactable = false; })
                        .Bind<Button>(Into(&FranchiseManager::franchiseButton))
                        .OnClick([this, &parts] {
                            m_franchiseBadge->SetActive(false);
                            parts.franchisePanel->SetActive(true);
                        }));
    return nodes;
}

void GoalButtonsPanel::OnBuilt(const PanelContext& context) {
    // The badge of a newly unlocked franchise, until the badge component
    // takes the franchise badges over.
    GameObject* badge = m_franchiseBadge;
    context.parts.franchises->later.franchiseNotification = [badge] { badge->SetActive(true); };
}

} // namespace tessivane
