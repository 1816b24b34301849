#pragma once

// AirplanePanel: the paper airplane that carries a reached milestone's title
// and bonus across the screen, above everything else.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class AirplaneBool;
class AirplaneFlight;
class Animator;

class AirplanePanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    AirplaneBool* m_flag = nullptr;
    AirplaneFlight* m_flight = nullptr;
    Animator* m_animator = nullptr;
};

} // namespace tessivane
