/*
 * The constructor fits the canvas into the output once, as a scale and a placed area, and the
 * conversions are arithmetic on those two. CanvasToPixel and PixelToCanvas are inverses for
 * points, both flipping y.
 */
#include "client/CanvasView.hpp"

#include "engine/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane {

// Sizes are raised to at least 1, which keeps the scale above zero for the division in
// PixelToCanvas.
CanvasView::CanvasView(int outputWidth, int outputHeight)
    : m_outputWidth(std::max(outputWidth, 1)), m_outputHeight(std::max(outputHeight, 1)) {
    const auto width = static_cast<float>(std::max(outputWidth, 1));
    const auto height = static_cast<float>(std::max(outputHeight, 1));
    // The smaller ratio makes both sides fit: a 1920 x 1080 output gives 0.5625, an area 607.5
    // wide and, after flooring, a left edge at 656.
    m_scale = std::min(width / Canvas::width, height / Canvas::height);
    const float areaWidth = Canvas::width * m_scale;
    const float areaHeight = Canvas::height * m_scale;
    m_area = {std::floor((width - areaWidth) / 2.0f), std::floor((height - areaHeight) / 2.0f),
              areaWidth, areaHeight};
}

int CanvasView::screenWidth() const noexcept {
    return static_cast<int>(std::lround(m_area.w));
}

int CanvasView::screenHeight() const noexcept {
    return static_cast<int>(std::lround(m_area.h));
}

PixelPoint CanvasView::CanvasToPixel(Vector2 canvas) const noexcept {
    return {m_area.x + (canvas.x + Canvas::width / 2.0f) * m_scale,
            m_area.y + (Canvas::height / 2.0f - canvas.y) * m_scale};
}

PixelRect CanvasView::CanvasToPixel(const Rect& canvas) const noexcept {
    // With y up, the top edge is y plus height.
    const PixelPoint topLeft = CanvasToPixel(Vector2{canvas.x, canvas.y + canvas.height});
    return {topLeft.x, topLeft.y, canvas.width * m_scale, canvas.height * m_scale};
}

Vector2 CanvasView::PixelToCanvas(float x, float y) const noexcept {
    return {(x - m_area.x) / m_scale - Canvas::width / 2.0f,
            Canvas::height / 2.0f - (y - m_area.y) / m_scale};
}

Vector2 CanvasView::PixelToScreen(float x, float y) const noexcept {
    return {x - m_area.x, m_area.h - (y - m_area.y)};
}

} // namespace tessivane
