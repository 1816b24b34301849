#pragma once

// DroneTemplates: the two delivery drones, kept in the scene of templates
// and copied by the drone handler each time one is sent. A drone is a
// button in the world: its tap opens the present pop-up with the reward
// kind of the scene data.

#include "scene/DroneData.hpp"
#include "scene/SceneNode.hpp"

namespace tessivane {

SceneNode DroneTemplate(const DroneData::Kind& kind);
SceneNode GoldenDroneTemplate(const DroneData::Kind& kind);

} // namespace tessivane
