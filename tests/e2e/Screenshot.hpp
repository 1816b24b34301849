#pragma once

// Screenshot: a PNG a headless run wrote, decoded, with the few measures
// the end-to-end tests make on it: where something is drawn in a region
// (its "ink": pixels that stand out from the region's background), how
// much of a region changed between two pictures, and how much of a region
// has a given colour.

#include <SDL2/SDL_rect.h>
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tessivane::e2e {

class Screenshot {
public:
    using Colour = std::array<std::uint8_t, 4>; // r, g, b, a

    struct Ink {
        int pixels = 0;
        SDL_Rect box{0, 0, 0, 0}; // bounding box of the ink pixels
        double aspect() const { return box.h > 0 ? double(box.w) / double(box.h) : 0.0; }
    };

    // Throws when the file is missing or not a picture.
    static Screenshot Load(const std::filesystem::path& file);

    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }
    Colour At(int x, int y) const;

    // The most common colour of the region.
    Colour Background(const SDL_Rect& region) const;
    // Pixels that differ clearly from the region's background.
    Ink InkIn(const SDL_Rect& region) const;
    // Share (0..1) of the region's pixels that differ from `other`'s.
    double ChangedShare(const Screenshot& other, const SDL_Rect& region) const;
    // Mean brightness (0..255, the mean of red, green and blue) of the region.
    double Luminance(const SDL_Rect& region) const;
    // Share (0..1) of the region's pixels close to `colour`.
    double ShareOf(const SDL_Rect& region, Colour colour) const;

    static int Distance(Colour a, Colour b);

private:
    SDL_Rect Clip(const SDL_Rect& region) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Colour> m_pixels;
};

} // namespace tessivane::e2e
