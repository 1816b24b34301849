#pragma once

// The three pages of the bottom menu, side by side one page step apart:
// the money upgrades, the office floors, the diamond upgrades.

#include "scene/ScenePanel.hpp"

namespace tessivane::pages {

SceneNode UpgradePage(const PanelContext& context);
SceneNode OfficePage(const PanelContext& context);
SceneNode DiamondPage(const PanelContext& context);

} // namespace tessivane::pages
