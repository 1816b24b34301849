// The engine's PNG pictures read back by libpng, an independent decoder:
// every pixel comes back, whichever row filter each row was given, and a
// screen of flat colours compresses to a small share of its pixels.

#ifdef TESSIVANE_HAS_ZLIB

#include "engine/Texture2D.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <png.h>
#include <random>
#include <vector>

namespace tessivane::test {
namespace {

struct ReadPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<Color32> pixels;
};

ReadPng ReadWithLibpng(const std::vector<std::uint8_t>& png) {
    png_image image{};
    // libpng refuses the read unless the version is set; the other fields must start at zero.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        ADD_FAILURE() << "libpng: " << image.message;
        // The empty result has width 0 and no pixels, so the caller's size checks fail before
        // pixels are compared.
        return {};
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format: RGBA takes 4
    // bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "libpng: " << image.message;
        return {};
    }
    ReadPng out{image.width, image.height, {}};
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        out.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    }
    return out;
}

// Flat panels, a gradient, a noisy strip and see-through pixels: rows that
// suit each of the five filters.
Texture2D MixedPicture(int width, int height) {
    Texture2D picture(width, height, {240, 240, 250, 255});
    // The fixed seed gives the same noise in each run.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // At 257 x 130 the gradient fills rows 0 to 31 and the noise rows 32 to 64, apart from
            // the columns where x % 5 is 0. At 1 x 1 none of the branches is taken and the
            // background stays.
            if (y < height / 4) {
                picture.SetPixel(x, y,
                                 {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                  static_cast<std::uint8_t>(x + y), 255});
            } else if (y < height / 2 && x % 5 != 0) {
                picture.SetPixel(
                    x, y,
                    {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                     static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())});
            } else if (x > width / 2) {
                // Partly see-through, so colours that were multiplied by alpha on the way would
                // not come back equal.
                picture.SetPixel(x, y, {20, 120, 60, static_cast<std::uint8_t>(y % 256)});
            }
        }
    }
    return picture;
}

TEST(PngEncodingTest, EveryPixelReadsBackThroughLibpng) {
    struct Case {
        int width;
        int height;
    };
    // A single pixel has no neighbour for a filter to predict from, a picture one pixel wide has
    // none to the left, and 257 columns take the gradient past 255, where it wraps to 0.
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{1, 9}, Case{257, 130}}) {
        const Texture2D picture = MixedPicture(c.width, c.height);
        const ReadPng read = ReadWithLibpng(picture.EncodeToPNG());
        ASSERT_EQ(read.width, static_cast<std::uint32_t>(c.width));
        ASSERT_EQ(read.height, static_cast<std::uint32_t>(c.height));
        ASSERT_EQ(read.pixels.size(), picture.pixels().size());
        for (std::size_t i = 0; i < read.pixels.size(); ++i) {
            const Color32 want = picture.pixels()[i];
            const Color32 got = read.pixels[i];
            ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b && want.a == got.a)
                << c.width << "x" << c.height << ": pixel " << i;
        }
    }
}

TEST(PngEncodingTest, AScreenOfFlatColoursIsCompressed) {
    Texture2D screen(540, 960, {250, 246, 236, 255});
    for (int y = 300; y < 700; ++y) {
        for (int x = 40; x < 500; ++x) {
            screen.SetPixel(x, y, {40, 90, 200, 255});
        }
    }
    const std::vector<std::uint8_t> png = screen.EncodeToPNG();
    // pixels() counts pixels of 4 bytes, so 518,400 * 4 / 100 is a limit of 20,736 bytes.
    EXPECT_LT(png.size(), screen.pixels().size() * 4 / 100) << "under 1 % of its pixels' bytes";
    EXPECT_EQ(ReadWithLibpng(png).pixels.size(), screen.pixels().size());
}

} // namespace
} // namespace tessivane::test

#endif
