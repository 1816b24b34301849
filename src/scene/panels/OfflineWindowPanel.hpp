#pragma once

// OfflineWindowPanel: the welcome-back window over its shade: the time away
// that is paid and the money offered; its ad button triples the offer
// through the controller's rewarded-ad flow, its collect button pays it and
// closes the window.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class OfflineWindowPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    GameObject* m_shade = nullptr;
    GameObject* m_window = nullptr;
};

} // namespace tessivane
