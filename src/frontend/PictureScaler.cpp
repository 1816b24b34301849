/*
 * Resamples a picture in two passes, first across and then down, on float pixels whose colours are
 * multiplied by their opacity. Taps works out for one axis which source positions feed each target
 * position and with what weight. Weighted unpacks the source, and Resize applies both tables, then
 * divides the opacity out again as it packs the result. The axes are independent, so one may
 * shrink while the other grows.
 */
#include "frontend/PictureScaler.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tessivane {

namespace {

// One source column or row and its share in a target position.
struct Tap {
    int index = 0;
    float weight = 0.0f;
};

using Pixel = std::array<float, 4>; // r, g, b weighted by a; then a

// For each of `to` target positions, the source positions of `from` it is
// made of, with weights that add up to one.
std::vector<std::vector<Tap>> Taps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    // Source pixels per target pixel. At exactly 1 the enlarging branch runs, and each target
    // takes its own source pixel with weight 1.
    const double scale = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        std::vector<Tap>& mine = taps[static_cast<std::size_t>(i)];
        if (scale > 1.0) {
            // Shrinking: the covered span [i, i + 1) x scale, by how much of
            // each source pixel lies inside it.
            const double begin = i * scale;
            const double end = (i + 1) * scale;
            // From 5 pixels to 2 the scale is 2.5: target 0 covers [0, 2.5) and takes pixels 0 and
            // 1 at 0.4 each and pixel 2 at 0.2. The test against `from` keeps a rounded-up end
            // from reaching past the last pixel.
            for (int j = static_cast<int>(begin); j < from && j < end; ++j) {
                const double inside = std::min<double>(end, j + 1) - std::max<double>(begin, j);
                if (inside > 0.0) {
                    mine.push_back({j, static_cast<float>(inside / scale)});
                }
            }
        } else {
            // Enlarging: between the two source pixels nearest the centre.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, from - 1.0);
            // From 2 pixels to 4 the scale is 0.5: target 1 has its centre at 0.25 and takes 0.75
            // of pixel 0 and 0.25 of pixel 1. Target 0 would lie at -0.25 and is clamped to 0, so
            // the cast never sees a negative value.
            const int low = static_cast<int>(centre);
            const auto high = std::min(low + 1, from - 1);
            const auto share = static_cast<float>(centre - low);
            mine.push_back({low, 1.0f - share});
            if (high != low && share > 0.0f) {
                mine.push_back({high, share});
            }
        }
    }
    return taps;
}

// Needs a surface of 32-bit pixels, which Resize ensures by converting first. Rows are found by
// the pitch, in bytes, because a row may be padded beyond its width.
std::vector<Pixel> Weighted(SDL_Surface& picture) {
    std::vector<Pixel> pixels(static_cast<std::size_t>(picture.w) *
                              static_cast<std::size_t>(picture.h));
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture.pixels) +
            static_cast<std::ptrdiff_t>(y) * picture.pitch);
        for (int x = 0; x < picture.w; ++x) {
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            std::uint8_t a = 0;
            SDL_GetRGBA(row[x], picture.format, &r, &g, &b, &a);
            const float alpha = static_cast<float>(a) / 255.0f;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.w) +
                   static_cast<std::size_t>(x)] = {r * alpha, g * alpha, b * alpha, alpha};
        }
    }
    return pixels;
}

// Clamps before the cast, as float sums can land slightly outside the range of a byte.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

} // namespace

SdlPtr<SDL_Surface> PictureScaler::Resize(SDL_Surface& source, int width, int height) {
    // A size of 0 or less becomes 1, so Taps never divides by zero.
    width = std::max(1, width);
    height = std::max(1, height);
    SdlPtr<SDL_Surface> plain(SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_ARGB8888, 0));
    SdlPtr<SDL_Surface> result(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!plain || !result || plain->w < 1 || plain->h < 1) {
        return nullptr;
    }
    const std::vector<Pixel> from = Weighted(*plain);
    const auto across = Taps(plain->w, width);
    const auto down = Taps(plain->h, height);
    const auto sourceWidth = static_cast<std::size_t>(plain->w);
    const auto targetWidth = static_cast<std::size_t>(width);

    // Across first (each source row to the new width), then down.
    std::vector<Pixel> rows(static_cast<std::size_t>(plain->h) * targetWidth, Pixel{});
    for (std::size_t y = 0; y < static_cast<std::size_t>(plain->h); ++y) {
        for (std::size_t x = 0; x < targetWidth; ++x) {
            // Starts at zero and gathers its weighted sum; the picture keeps the source's height
            // until the second pass.
            Pixel& into = rows[y * targetWidth + x];
            for (const Tap& tap : across[x]) {
                const Pixel& p = from[y * sourceWidth + static_cast<std::size_t>(tap.index)];
                for (std::size_t c = 0; c < 4; ++c) {
                    into[c] += p[c] * tap.weight;
                }
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(result->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * result->pitch);
        for (std::size_t x = 0; x < targetWidth; ++x) {
            Pixel sum{};
            for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
                const Pixel& p = rows[static_cast<std::size_t>(tap.index) * targetWidth + x];
                for (std::size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * tap.weight;
                }
            }
            const float alpha = sum[3];
            // Undoes the opacity weighting. Opaque red beside a fully transparent pixel averages
            // to 127.5 red at opacity 0.5, which gives back full red 255 with alpha 128. At
            // opacity 0 there is no colour to recover, and the factor 0 avoids the division.
            const float unweight = alpha > 0.0f ? 1.0f / alpha : 0.0f;
            row[x] = SDL_MapRGBA(result->format, Byte(sum[0] * unweight), Byte(sum[1] * unweight),
                                 Byte(sum[2] * unweight), Byte(alpha * 255.0f));
        }
    }
    return result;
}

} // namespace tessivane
