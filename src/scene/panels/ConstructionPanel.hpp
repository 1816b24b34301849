#pragma once

// ConstructionPanel: the pop-up of the office floor under construction: the
// new floor's picture (locked look while building, open look when done),
// the countdown and its draining bar, the rewarded ad that takes 30
// minutes off, and the claim of the finished floor. It also connects the
// countdown to the office-level purchase and to the ad's reward.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class ConstructionPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;
};

} // namespace tessivane
