#pragma once

// BonusPanel: the temporary bonus menu: the three stages (green once
// bought, locked or marked with an ad until the one before is bought), the
// time left, and the ad that buys the next stage.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class BonusPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    GameObject* m_panel = nullptr;
};

} // namespace tessivane
