#pragma once

// StatisticsPanel: the statistics of the company and its runs, opened from
// the menu button row, and the tracker of what the player did, opened
// from the statistics.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class StatisticsPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
};

} // namespace tessivane
