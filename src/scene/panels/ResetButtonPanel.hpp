#pragma once

// ResetButtonPanel: the reset button on the office view, which opens the
// reset window, with its badge while the run's targets are met. It lies
// under the menus and pop-ups.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class ResetButtonPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
};

} // namespace tessivane
