#pragma once

// Color32: one pixel, four bytes RGBA.

#include <cstdint>

namespace tessivane {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

} // namespace tessivane
