#pragma once

// MilestonesPanel: the milestones menu (both ladders with the steps reached
// marked, the taps made, the letters delivered), the letter panel, the
// rating pop-up and the franchise hint.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class MilestonesPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    GameObject* m_menu = nullptr;
};

} // namespace tessivane
