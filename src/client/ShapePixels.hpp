#pragma once

// ShapePixels: white shapes made as pixels (RGBA, rows from the top), so
// that every back end draws the same ones: a rounded square antialiased
// over one pixel (a disc when the radius is half the size), and the
// repeating tiles of raw images.

#include <cstdint>
#include <string>
#include <vector>

namespace tessivane {

struct ShapePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static ShapePixels RoundedSquare(int size, int radius);
    // "stripes", "dots"; any other name is a plain tile.
    static ShapePixels Pattern(const std::string& name, int width, int height);
    std::uint8_t AlphaAt(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
    }
};

} // namespace tessivane
