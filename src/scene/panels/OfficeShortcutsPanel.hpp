#pragma once

// OfficeShortcutsPanel: the two round buttons on the office that open the
// milestones menu and the diamond shop; the shop's carries the dice board's
// badge.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class OfficeShortcutsPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
};

} // namespace tessivane
