#pragma once

// DrawTarget: where a back end puts a frame's pixels (an SDL renderer, a
// browser canvas). It paints the whole output in one colour, replays the
// commands of a display list that touch a region over the canvas's
// background, and reads pixels back for screen captures.

#include "client/DisplayList.hpp"
#include "client/DrawTypes.hpp"
#include "engine/Texture2D.hpp"

#include <optional>

namespace tessivane {

class DrawTarget {
public:
    // What lies under everything drawn on the canvas.
    static constexpr Rgba kBackground{18, 18, 24, 255};

    DrawTarget() = default;
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;
    DrawTarget(DrawTarget&&) = delete;
    DrawTarget& operator=(DrawTarget&&) = delete;
    virtual ~DrawTarget() = default;

    virtual void Clear(Rgba colour) = 0;
    // Fills `region` with kBackground, then draws, clipped to it, every
    // command of the list that touches it.
    virtual void Repaint(const DisplayList& list, const PixelBox& region) = 0;
    // The pixels of `box` (rows from the top); nothing when they cannot be read.
    virtual std::optional<Texture2D> Capture(const PixelBox& box) const = 0;
};

} // namespace tessivane
