/*
 * Makes, measures and frees textures on the page by passing each request to the canvas bridge
 * under its texture id. The base class decides through the protected overrides what is made or
 * released; here the bridge's sizes become its answers, a size or nothing, or true or false.
 */
#include "web/CanvasTextures.hpp"

#include "web/CanvasBridge.hpp"

namespace tessivane {

namespace {

// A size without area, such as the {0, 0} of an empty text, becomes nothing, which tells the
// caller that there is no texture to draw.
std::optional<PixelPoint> Made(canvas::Size size) {
    if (size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    return PixelPoint{static_cast<float>(size.width), static_cast<float>(size.height)};
}

} // namespace

// The release has to happen in this destructor: once it has finished, a virtual call from the base
// class no longer reaches this class's Release.
CanvasTextures::~CanvasTextures() {
    ReleaseAll();
}

PixelPoint CanvasTextures::MeasureText(const TextRequest& request) {
    const canvas::Size size = canvas::MeasureText(std::string(request.text), request.pixelSize,
                                                  request.bold, request.wrapWidth);
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

std::optional<PixelPoint> CanvasTextures::MakeGlyph(TextureId id, const std::string& glyph) {
    // Zero for both sides asks for the glyph at its own size.
    return Made(canvas::MakeGlyph(id, glyph, 0, 0));
}

std::optional<PixelPoint> CanvasTextures::MakeText(TextureId id, const TextRequest& request) {
    return Made(canvas::MakeText(id, std::string(request.text), request.pixelSize, request.bold,
                                 request.wrapWidth, request.color.r, request.color.g,
                                 request.color.b, static_cast<int>(request.align)));
}

// The bridge reports nothing back for pixels, so the sizes are checked beforehand, and true means
// that they were handed over. The size is passed twice because the pixels are drawn unscaled.
bool CanvasTextures::MakePixels(TextureId id, const ShapePixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        return false;
    }
    canvas::MakePixels(id, pixels.rgba.data(), pixels.width, pixels.height, pixels.width,
                       pixels.height);
    return true;
}

bool CanvasTextures::MakeResizedGlyph(TextureId id, const std::string& glyph, int width,
                                      int height) {
    return Made(canvas::MakeGlyph(id, glyph, width, height)).has_value();
}

bool CanvasTextures::MakeResizedPixels(TextureId id, const ShapePixels& pixels, int width,
                                       int height) {
    if (pixels.width <= 0 || pixels.height <= 0 || width <= 0 || height <= 0) {
        return false;
    }
    canvas::MakePixels(id, pixels.rgba.data(), pixels.width, pixels.height, width, height);
    return true;
}

void CanvasTextures::Release(TextureId id) {
    canvas::Free(id);
}

} // namespace tessivane
