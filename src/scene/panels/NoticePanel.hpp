#pragma once

// NoticePanel: the banner of short notices to the player and the warning
// line of refused presses, over everything else near the top of the
// screen; the game's services report through the banner.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class NoticePanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;
};

} // namespace tessivane
