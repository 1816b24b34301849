#pragma once

// DrawTypes: the plain values drawing is described in, whatever draws it:
// rectangles in output pixels (fractional, and whole for clipping), colours
// of four bytes, and the corners of textured triangles.

#include <cstdint>

namespace tessivane {

struct PixelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool operator==(const PixelRect&) const = default;
};

// Whole pixels: clip rectangles and the regions drawn again.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const noexcept { return w <= 0 || h <= 0; }
    bool operator==(const PixelBox&) const = default;
    // The common part; empty when they do not overlap. Inline: it is asked
    // for every command of every frame.
    PixelBox Intersection(const PixelBox& other) const noexcept {
        const int left = x > other.x ? x : other.x;
        const int top = y > other.y ? y : other.y;
        const int right = x + w < other.x + other.w ? x + w : other.x + other.w;
        const int bottom = y + h < other.y + other.h ? y + h : other.y + other.h;
        if (empty() || other.empty() || right <= left || bottom <= top) {
            return {};
        }
        return {left, top, right - left, bottom - top};
    }
    // The smallest box holding both.
    PixelBox Union(const PixelBox& other) const noexcept;
    // Overlapping or sharing an edge.
    bool Touches(const PixelBox& other) const noexcept;
};

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
};

// A corner of a triangle: where it is, its colour, and where it samples the
// texture (0..1 across it).
struct DrawVertex {
    PixelPoint position;
    Rgba colour;
    PixelPoint texture;

    bool operator==(const DrawVertex& other) const noexcept {
        return position.x == other.position.x && position.y == other.position.y &&
               colour == other.colour && texture.x == other.texture.x &&
               texture.y == other.texture.y;
    }
};

} // namespace tessivane
