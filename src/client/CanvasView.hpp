#pragma once

// CanvasView: where the 1080 x 1920 canvas sits in the output, in pixels.
// The canvas keeps its shape: it is scaled to fit and centred, with bars
// on the sides or at the top and bottom (letterboxing).
//
// Canvas coordinates have their origin at the canvas centre and y up;
// output pixels have their origin at the top left and y down. The engine's
// screen coordinates (Input, Camera) are the canvas area's own pixels with
// the origin at its lower left.

#include "client/DrawTypes.hpp"
#include "engine/Rect.hpp"
#include "engine/Vector2.hpp"

namespace tessivane {

class CanvasView {
public:
    CanvasView() = default;
    CanvasView(int outputWidth, int outputHeight);

    float scale() const noexcept { return m_scale; }
    // The canvas area, in output pixels.
    const PixelRect& area() const noexcept { return m_area; }
    // The whole output, canvas and bars.
    PixelBox output() const noexcept { return {0, 0, m_outputWidth, m_outputHeight}; }
    int screenWidth() const noexcept;
    int screenHeight() const noexcept;

    PixelPoint CanvasToPixel(Vector2 canvas) const noexcept;
    PixelRect CanvasToPixel(const Rect& canvas) const noexcept;
    Vector2 PixelToCanvas(float x, float y) const noexcept;
    // Output pixel to the engine's screen pixel (origin at the lower left of
    // the canvas area).
    Vector2 PixelToScreen(float x, float y) const noexcept;

private:
    float m_scale = 0.5f;
    PixelRect m_area{0.0f, 0.0f, 540.0f, 960.0f};
    int m_outputWidth = 540;
    int m_outputHeight = 960;
};

} // namespace tessivane
