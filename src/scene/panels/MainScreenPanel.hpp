#pragma once

// MainScreenPanel: the main screen, from the top: the top bar (balance,
// diamonds, rolls, tickets), the profile card (product, player, company),
// the office with the tap area, and the production card.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class MainScreenPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
};

} // namespace tessivane
