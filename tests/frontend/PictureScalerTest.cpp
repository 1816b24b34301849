// Filtered resizing of pictures: shrinking averages the covered area,
// enlarging blends neighbours, and transparent pixels never darken the
// colour of an edge.

#include "frontend/PictureScaler.hpp"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace tessivane {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Builds a 32-bit surface from pixels listed row by row, so pixel (x, y) comes from index y *
// width + x. The list must hold at least width * height entries, because the index is not checked.
SdlPtr<SDL_Surface> Picture(int width, int height, const std::vector<Rgba>& pixels) {
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    for (int y = 0; y < height; ++y) {
        // The pitch is a row's length in bytes and may exceed width * 4, so the row address is
        // worked out in bytes and only then cast to 32-bit pixels.
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[static_cast<std::size_t>(y * width + x)];
            row[x] = SDL_MapRGBA(surface->format, p[0], p[1], p[2], p[3]);
        }
    }
    return surface;
}

// Reads one pixel back through the surface's own format, so the checks do not depend on the
// channel order the scaler returns. The coordinates must lie inside the surface.
Rgba At(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface.pitch);
    Rgba p{};
    SDL_GetRGBA(row[x], surface.format, &p[0], &p[1], &p[2], &p[3]);
    return p;
}

TEST(PictureScalerTest, ShrinkingAveragesEveryCoveredPixel) {
    // Columns black, white, black, ... three to each target pixel: 1/3 or 2/3 white.
    std::vector<Rgba> stripes;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Even columns are black. Six columns shrunk to two give the left pixel 0, 255, 0,
            // which averages 85, and the right one 255, 0, 255, which averages 170.
            const std::uint8_t v = x % 2 == 0 ? 0 : 255;
            stripes.push_back({v, v, v, 255});
        }
    }
    const auto source = Picture(6, 3, stripes);
    const auto small = PictureScaler::Resize(*source, 2, 1);
    ASSERT_TRUE(small);
    ASSERT_EQ(small->w, 2);
    ASSERT_EQ(small->h, 1);
    EXPECT_NEAR(At(*small, 0, 0)[0], 85, 1);  // black, white, black
    EXPECT_NEAR(At(*small, 1, 0)[0], 170, 1); // white, black, white
    EXPECT_EQ(At(*small, 0, 0)[3], 255);
}

TEST(PictureScalerTest, EnlargingBlendsAndTransparencyBringsNoDarkFringe) {
    // An opaque red pixel beside a transparent black one.
    const auto source = Picture(2, 1, {{255, 0, 0, 255}, {0, 0, 0, 0}});
    const auto large = PictureScaler::Resize(*source, 8, 1);
    ASSERT_TRUE(large);
    // One more than the largest 8-bit alpha, so the first pixel passes the comparison whatever its
    // alpha is.
    int previousAlpha = 256;
    int blended = 0;
    for (int x = 0; x < 8; ++x) {
        const Rgba p = At(*large, x, 0);
        EXPECT_LE(p[3], previousAlpha) << "the edge fades out steadily, at " << x;
        previousAlpha = p[3];
        // A fully transparent pixel shows no colour, so its channels are left unchecked.
        if (p[3] > 0) {
            EXPECT_EQ(p[0], 255) << "a part-transparent edge pixel keeps its red, at " << x;
            EXPECT_EQ(p[1], 0);
        }
        // Counts pixels strictly between transparent and opaque. Copying the nearest pixel would
        // give four opaque and four transparent ones, a count of 0.
        blended += p[3] > 0 && p[3] < 255 ? 1 : 0;
    }
    EXPECT_GE(blended, 3) << "enlarged in steps, not as two blocks";
    EXPECT_EQ(At(*large, 0, 0)[3], 255);
    EXPECT_EQ(At(*large, 7, 0)[3], 0);
}

TEST(PictureScalerTest, SizesBelowOnePixelBecomeOne) {
    const auto source = Picture(4, 4, std::vector<Rgba>(16, Rgba{10, 20, 30, 255}));
    // A zero and a negative size are both raised to 1. The source has a single colour, so
    // averaging it must return that colour exactly.
    const auto tiny = PictureScaler::Resize(*source, 0, -3);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->w, 1);
    EXPECT_EQ(tiny->h, 1);
    EXPECT_EQ(At(*tiny, 0, 0), (Rgba{10, 20, 30, 255}));
}

} // namespace
} // namespace tessivane
