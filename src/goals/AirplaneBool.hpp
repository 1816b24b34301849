#pragma once

// AirplaneBool: the paper airplane's one flag. Its animation sets
// airplaneMoving while the airplane is on its way across the screen; the
// milestone watcher waits for it to come down before it pays the next step.

#include "engine/Component.hpp"

namespace tessivane {

class AirplaneBool : public Component {
public:
    bool airplaneMoving = false; // written only by the airplane's animation
};

} // namespace tessivane
