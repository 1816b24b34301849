/*
 * Builds white RGBA pictures in memory whose shape lies only in the alpha byte, so a draw colour
 * can tint them; each starts fully opaque, then gets its alpha pixel by pixel.
 */
#include "client/ShapePixels.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane {

namespace {

ShapePixels White(int width, int height) {
    ShapePixels pixels;
    pixels.width = std::max(width, 0);
    pixels.height = std::max(height, 0);
    // A negative size has become 0 here, giving an empty buffer that the callers' loops never
    // index.
    pixels.rgba.assign(
        static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4, 255);
    return pixels;
}

void SetAlpha(ShapePixels& pixels, int x, int y, std::uint8_t alpha) {
    // No bounds check: x and y must lie inside the picture. At width 10, pixel (2, 1) writes byte
    // (10 + 2) * 4 + 3 = 51.
    pixels.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                 static_cast<std::size_t>(x)) *
                    4 +
                3] = alpha;
}

} // namespace

ShapePixels ShapePixels::RoundedSquare(int size, int radius) {
    ShapePixels pixels = White(size, size);
    const auto r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded square, antialiased over one pixel.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Nearest point of the inner square; radius must not exceed half of size, or the clamp
            // bounds cross.
            const float cx = std::clamp(px, r, static_cast<float>(size) - r);
            const float cy = std::clamp(py, r, static_cast<float>(size) - r);
            const float outside = std::hypot(px - cx, py - cy) - r;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            SetAlpha(pixels, x, y, static_cast<std::uint8_t>(std::lround(coverage * 255.0f)));
        }
    }
    return pixels;
}

ShapePixels ShapePixels::Pattern(const std::string& name, int width, int height) {
    ShapePixels pixels = White(width, height);
    for (int y = 0; y < height; ++y) {
        // Pattern coordinates 0..64 across the tile, whatever its size.
        const float v = static_cast<float>(y) * 64.0f / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) * 64.0f / static_cast<float>(width);
            // Stays opaque for an unknown name.
            std::uint8_t alpha = 255;
            if (name == "stripes") {
                // Wrapping at 64 lets the diagonals meet across neighbouring tiles: u 40, v 30
                // gives 6, opaque.
                alpha = std::fmod(u + v, 64.0f) < 32.0f ? 255 : 90;
            } else if (name == "dots") {
                const float dx = std::fmod(u, 16.0f) - 8.0f;
                const float dy = std::fmod(v, 16.0f) - 8.0f;
                alpha = dx * dx + dy * dy < 16.0f ? 255 : 0;
            }
            SetAlpha(pixels, x, y, alpha);
        }
    }
    return pixels;
}

} // namespace tessivane
