#pragma once

// Texture2D: an RGBA picture in memory (a captured screen, a cover image),
// rows from the top, with its PNG encoding.

#include "engine/Color32.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessivane {

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int width, int height, Color32 fill = {});
    // From RGBA bytes, rows from the top (width * height * 4 of them).
    static Texture2D FromRgba(int width, int height, const std::vector<std::uint8_t>& bytes);

    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 colour);
    const std::vector<Color32>& pixels() const noexcept { return m_pixels; }

    // A complete PNG file (8-bit RGBA): the rows Paeth-filtered, then
    // compressed; in a build without zlib, unfiltered in stored deflate blocks.
    std::vector<std::uint8_t> EncodeToPNG() const;
    static constexpr bool CompressesPng() noexcept {
#ifdef TESSIVANE_HAS_ZLIB
        return true;
#else
        return false;
#endif
    }

private:
    std::size_t Index(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
};

} // namespace tessivane
