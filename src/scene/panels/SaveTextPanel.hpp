#pragma once

// SaveTextPanel: the save as text (export and import), opened from the
// settings page over it.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class SaveTextPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;
};

} // namespace tessivane
