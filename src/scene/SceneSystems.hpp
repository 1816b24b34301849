#pragma once

// SceneSystems: the behaviours of the main scene without a place on the
// canvas (camera, audio, online services, formulas, texts, pictures, tap
// effects, menu, upgrades, the game controller, production), in the order
// they wake. Each binds itself into SceneParts and into the behaviours
// that call it, and takes its tables from the scene data.

#include "scene/ScenePanel.hpp"

namespace tessivane {

SceneNode SceneSystems(const PanelContext& context, const GameObject& tapValueTemplate);

} // namespace tessivane
