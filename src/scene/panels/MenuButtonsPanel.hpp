#pragma once

// MenuButtonsPanel: the row of menu buttons along the bottom: the three
// tabs that open the bottom menu on a page, statistics and settings.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class MenuButtonsPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
};

} // namespace tessivane
