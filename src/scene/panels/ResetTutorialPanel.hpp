#pragma once

// ResetTutorialPanel: the reset tutorial's layer over the whole canvas: its
// shade, the highlights of what it explains (the reset button, which opens
// the window when tapped, the targets, the rewards, the name and confirm,
// the diamonds, the profile) and its two bubbles with their next controls.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class ResetTutorialPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    // The first reset goes on with the second half through the controller.
    void OnBuilt(const PanelContext& context) override;
};

} // namespace tessivane
