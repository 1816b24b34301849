#pragma once

// Canvas: the fixed UI surface every layout is expressed in: 1080 x 1920
// units, portrait, origin at its centre.

#include "engine/Rect.hpp"

namespace tessivane {

struct Canvas {
    static constexpr float width = 1080.0f;
    static constexpr float height = 1920.0f;

    static constexpr Rect rect() { return {-width / 2.0f, -height / 2.0f, width, height}; }
};

} // namespace tessivane
