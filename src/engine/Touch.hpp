#pragma once

// Touch: one finger on the screen this frame (screen pixels, origin at the
// lower left).

#include "engine/TouchPhase.hpp"
#include "engine/Vector2.hpp"

namespace tessivane {

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace tessivane
