#pragma once

// BackgroundPanel: the sky behind everything, with its dotted pattern.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class BackgroundPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
};

} // namespace tessivane
