/*
 * Decodes a picture into a flat, row by row array of RGBA colours and measures regions of it. Each
 * measure first clips its region to the picture, then reads pixels through the bounds-checked At.
 * Comparisons rest on Distance, with one shared tolerance for what counts as a different colour,
 * except that ink uses a threshold taken from the region itself.
 */
#include "e2e/Screenshot.hpp"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace tessivane::e2e {

namespace {

// Channel difference above which two pixels count as different.
constexpr int kChanged = 24;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

Screenshot Screenshot::Load(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        throw std::runtime_error("cannot load " + file.string() + ": " + IMG_GetError());
    }
    // RGBA32 fixes the byte order in memory to r, g, b, a on any machine, which the copy below
    // relies on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw std::runtime_error("cannot convert " + file.string() + ": " + SDL_GetError());
    }
    Screenshot picture;
    picture.m_width = rgba->w;
    picture.m_height = rgba->h;
    picture.m_pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, since a surface row may be padded beyond width * 4 bytes.
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            picture.m_pixels[static_cast<std::size_t>(y * rgba->w + x)] = {p[0], p[1], p[2], p[3]};
        }
    }
    return picture;
}

Screenshot::Colour Screenshot::At(int x, int y) const {
    // Without this check an x equal to the width would quietly read the first pixel of the next
    // row.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " is outside the picture");
    }
    return m_pixels[static_cast<std::size_t>(y * m_width + x)];
}

// The largest difference of red, green and blue; alpha is ignored. (10, 20, 30) against (12, 50,
// 25) gives 30.
int Screenshot::Distance(Colour a, Colour b) {
    int largest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    }
    return largest;
}

SDL_Rect Screenshot::Clip(const SDL_Rect& region) const {
    const SDL_Rect whole{0, 0, m_width, m_height};
    SDL_Rect clipped{0, 0, 0, 0};
    // An empty region fails here as well as one outside the picture, so the callers never divide
    // by a zero area.
    if (SDL_IntersectRect(&region, &whole, &clipped) == SDL_FALSE) {
        throw std::out_of_range("the region lies outside the picture");
    }
    return clipped;
}

Screenshot::Colour Screenshot::Background(const SDL_Rect& region) const {
    const SDL_Rect r = Clip(region);
    std::map<Colour, int> counts;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            ++counts[At(x, y)];
        }
    }
    // On a tie the first of the map wins, which is the smallest colour in r, g, b, a order, so the
    // result is repeatable.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

Screenshot::Ink Screenshot::InkIn(const SDL_Rect& region) const {
    const SDL_Rect r = Clip(region);
    const Colour background = Background(r);
    // Text may be drawn with little contrast: the threshold follows the
    // strongest contrast in the region, never below a clear difference.
    int strongest = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            strongest = std::max(strongest, Distance(At(x, y), background));
        }
    }
    // Contrast 200 gives threshold 100, which drops the faint edges of letters; contrast 20 gives
    // 12, not 10. An even region has contrast 0 and so no ink.
    const int threshold = std::max(kChanged / 2, strongest / 2);
    Ink ink;
    // The box starts inside out, so the first ink pixel sets all four edges.
    int left = r.x + r.w;
    int top = r.y + r.h;
    int right = r.x - 1;
    int bottom = r.y - 1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (Distance(At(x, y), background) > threshold) {
                ++ink.pixels;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (ink.pixels > 0) {
        ink.box = {left, top, right - left + 1, bottom - top + 1};
    }
    return ink;
}

double Screenshot::ChangedShare(const Screenshot& other, const SDL_Rect& region) const {
    const SDL_Rect r = Clip(region);
    int changed = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            // The region is clipped to this picture only; if the other one is smaller, its At
            // throws. A difference of exactly 24 counts as unchanged.
            if (Distance(At(x, y), other.At(x, y)) > kChanged) {
                ++changed;
            }
        }
    }
    return double(changed) / double(r.w * r.h);
}

double Screenshot::Luminance(const SDL_Rect& region) const {
    const SDL_Rect r = Clip(region);
    double sum = 0.0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Colour c = At(x, y);
            sum += (double(c[0]) + double(c[1]) + double(c[2])) / 3.0;
        }
    }
    return sum / double(r.w * r.h);
}

double Screenshot::ShareOf(const SDL_Rect& region, Colour colour) const {
    const SDL_Rect r = Clip(region);
    int close = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (Distance(At(x, y), colour) <= kChanged) {
                ++close;
            }
        }
    }
    return double(close) / double(r.w * r.h);
}

} // namespace tessivane::e2e
