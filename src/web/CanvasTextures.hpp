#pragma once

// CanvasTextures: the display lists' textures as canvases of the page,
// texts laid out and drawn there with the game's fonts shipped as web
// fonts (the same layout rules as the desktop's text rasterizer).

#include "client/CachedTextures.hpp"

namespace tessivane {

class CanvasTextures : public CachedTextures {
public:
    CanvasTextures() = default;
    CanvasTextures(const CanvasTextures&) = delete;
    CanvasTextures& operator=(const CanvasTextures&) = delete;
    CanvasTextures(CanvasTextures&&) = delete;
    CanvasTextures& operator=(CanvasTextures&&) = delete;
    ~CanvasTextures() override;

    PixelPoint MeasureText(const TextRequest& request) override;
    // Lets go of every texture, so that each is made again when next drawn
    // (the page's fonts changed).
    void ForgetAll() { ReleaseAll(); }

protected:
    std::optional<PixelPoint> MakeGlyph(TextureId id, const std::string& glyph) override;
    std::optional<PixelPoint> MakeText(TextureId id, const TextRequest& request) override;
    bool MakeResizedGlyph(TextureId id, const std::string& glyph, int width, int height) override;
    bool MakePixels(TextureId id, const ShapePixels& pixels) override;
    bool MakeResizedPixels(TextureId id, const ShapePixels& pixels, int width, int height) override;
    void Release(TextureId id) override;
};

} // namespace tessivane
