#pragma once

// TapValueTemplate: the floating value a tap shows, kept in a scene of
// templates and copied for every tap.

#include "scene/SceneNode.hpp"

namespace tessivane {

SceneNode TapValueTemplate();

} // namespace tessivane
