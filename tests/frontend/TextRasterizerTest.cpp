// Text the main font lacks (Chinese, Japanese) is drawn from the fallback
// font: two different such characters must look different, where the main
// font alone draws both as the same empty box.

#include "frontend/TextRasterizer.hpp"

#include "frontend/FontLibrary.hpp"

#include <SDL2/SDL_ttf.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tessivane {
namespace {

class TextRasterizerTest : public ::testing::Test {
protected:
    TextRasterizerTest() {
        TTF_Init();
        fonts = std::make_unique<FontLibrary>();
    }
    ~TextRasterizerTest() override {
        fonts.reset();
        TTF_Quit();
    }

    // The pixels of the text drawn alone, row by row.
    std::string Pixels(std::string_view text) {
        TextRasterizer rasterizer(*fonts);
        TextRasterizer::Request request;
        request.text = text;
        request.pixelSize = 40;
        SdlPtr<SDL_Surface> surface = rasterizer.Render(request);
        if (!surface) {
            return {};
        }
        std::string pixels = std::to_string(surface->w) + "x" + std::to_string(surface->h) + ":";
        const auto* bytes = static_cast<const char*>(surface->pixels);
        for (int row = 0; row < surface->h; ++row) {
            pixels.append(bytes + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                          static_cast<std::size_t>(surface->w) * 4);
        }
        return pixels;
    }

    std::unique_ptr<FontLibrary> fonts;
};

TEST_F(TextRasterizerTest, CharactersTheTextFontLacksComeFromTheFallbackFont) {
    for (char32_t c : {U'王', U'テ', U'한'}) {
        EXPECT_FALSE(fonts->TextHas(c)) << "the text font now has it: pick another character";
    }
    const struct {
        const char* one;
        const char* other;
    } pairs[] = {{"王", "明"}, {"テ", "ス"}, {"株式会社", "小明寿司"}};
    for (const auto& pair : pairs) {
        const std::string one = Pixels(pair.one);
        ASSERT_FALSE(one.empty()) << pair.one;
        EXPECT_NE(one, Pixels(pair.other)) << pair.one << " and " << pair.other << " look alike";
    }
    EXPECT_TRUE(fonts->TextHas(U'é')) << "text the main font has stays in it";
}

} // namespace
} // namespace tessivane
