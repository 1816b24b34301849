#pragma once

// DronePanel: the pop-up of a drone's present (money, or diamonds that an
// ad can double) over its dark overlay.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class DronePanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;

private:
    GameObject* m_overlay = nullptr;
    GameObject* m_popUp = nullptr;
};

} // namespace tessivane
