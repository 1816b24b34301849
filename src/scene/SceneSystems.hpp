#pragma once

// SceneSystems: the behaviours of the main scene without a place on the
// canvas (camera, audio, online services, formulas, texts, pictures, tap
// effects, menu, upgrades, the game controller, production, the temporary
// bonus, the drones), in the order
// they wake. Each binds itself into SceneParts and into the behaviours
// that call it, and takes its tables from the scene data.

#include "scene/ScenePanel.hpp"

namespace tessivane {

// The objects of the scene of templates that systems copy.
struct SceneTemplates {
    const GameObject* tapValue = nullptr;
    const GameObject* drone = nullptr;
    const GameObject* goldenDrone = nullptr;
};

SceneNode SceneSystems(const PanelContext& context, const SceneTemplates& templates);

} // namespace tessivane
