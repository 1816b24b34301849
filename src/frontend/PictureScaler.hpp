#pragma once

// PictureScaler: resizes a picture with filtering, so that a picture drawn
// larger or smaller than it was made stays smooth instead of blocky or
// jagged. Each target pixel takes the part of the source it covers: the
// average of that area when shrinking, a blend of the nearest source
// pixels when enlarging. Colours are weighted by their opacity, so the
// transparent pixels around a picture bring no dark fringe into its edge.

#include "frontend/SdlPtr.hpp"

namespace tessivane {

class PictureScaler {
public:
    PictureScaler() = delete;

    // A new ARGB8888 picture of width x height (both at least 1); nullptr
    // when SDL cannot make it.
    static SdlPtr<SDL_Surface> Resize(SDL_Surface& source, int width, int height);
};

} // namespace tessivane
