#pragma once

// OfficeShortcutsPanel: the round buttons on the office that open the
// milestones menu, the diamond shop and the temporary bonus (the shop's
// carries the dice board's badge, the bonus's its own), and the point the
// delivery drones set off from.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class OfficeShortcutsPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
};

} // namespace tessivane
