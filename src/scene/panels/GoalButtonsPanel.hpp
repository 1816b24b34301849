#pragma once

// GoalButtonsPanel: the two round buttons over the office that open the
// missions menu and the franchise menu, each with its badge.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class GoalButtonsPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;
};

} // namespace tessivane
