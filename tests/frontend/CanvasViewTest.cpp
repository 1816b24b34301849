#include "client/CanvasView.hpp"

#include <gtest/gtest.h>

namespace tessivane {
namespace {

TEST(CanvasViewTest, FitsTheCanvasAndLetterboxes) {
    const struct {
        int w, h;
        float scale, x, y;
    } cases[] = {
        {540, 960, 0.5f, 0, 0},    // exact portrait
        {1080, 960, 0.5f, 270, 0}, // wide: bars left and right
        {540, 1200, 0.5f, 0, 120}, // tall: bars top and bottom
        {2160, 3840, 2.0f, 0, 0},  // high density
    };
    for (const auto& c : cases) {
        const CanvasView view(c.w, c.h);
        EXPECT_FLOAT_EQ(view.scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(view.area().x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(view.area().y, c.y) << c.w << "x" << c.h;
    }
}

TEST(CanvasViewTest, MapsCanvasToPixelsAndBack) {
    const CanvasView view(1080, 960); // canvas area 540 x 960 at x 270
    const PixelPoint centre = view.CanvasToPixel(Vector2{0, 0});
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 480);
    const PixelPoint topLeft = view.CanvasToPixel(Vector2{-540, 960});
    EXPECT_FLOAT_EQ(topLeft.x, 270);
    EXPECT_FLOAT_EQ(topLeft.y, 0);
    const Vector2 back = view.PixelToCanvas(topLeft.x, topLeft.y);
    EXPECT_FLOAT_EQ(back.x, -540);
    EXPECT_FLOAT_EQ(back.y, 960);
    // Screen pixels start at the canvas area's lower left.
    const Vector2 screen = view.PixelToScreen(270, 960);
    EXPECT_FLOAT_EQ(screen.x, 0);
    EXPECT_FLOAT_EQ(screen.y, 0);
    const PixelRect rect = view.CanvasToPixel(Rect{-100, -50, 200, 100});
    EXPECT_FLOAT_EQ(rect.x, 540 - 50);
    EXPECT_FLOAT_EQ(rect.y, 480 - 25);
    EXPECT_FLOAT_EQ(rect.w, 100);
    EXPECT_FLOAT_EQ(rect.h, 50);
}

} // namespace
} // namespace tessivane
