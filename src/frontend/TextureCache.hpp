#pragma once

// TextureCache: the display lists' textures as SDL textures of one
// renderer. Texts and glyphs are drawn by the text rasterizer with the
// game's fonts, shapes come as pixels.

#include "client/CachedTextures.hpp"
#include "frontend/SdlPtr.hpp"
#include "frontend/TextRasterizer.hpp"

#include <unordered_map>

namespace tessivane {

class TextureCache : public CachedTextures {
public:
    TextureCache(SDL_Renderer& renderer, FontLibrary& fonts);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    TextureCache(TextureCache&&) = delete;
    TextureCache& operator=(TextureCache&&) = delete;
    ~TextureCache() override;

    PixelPoint MeasureText(const TextRequest& request) override;
    // The texture of a number; nullptr when there is none (any more).
    SDL_Texture* Find(TextureId id) const;

protected:
    std::optional<PixelPoint> MakeGlyph(TextureId id, const std::string& glyph) override;
    std::optional<PixelPoint> MakeText(TextureId id, const TextRequest& request) override;
    bool MakeResizedGlyph(TextureId id, const std::string& glyph, int width, int height) override;
    bool MakePixels(TextureId id, const ShapePixels& pixels) override;
    bool MakeResizedPixels(TextureId id, const ShapePixels& pixels, int width, int height) override;
    void Release(TextureId id) override;

private:
    std::optional<PixelPoint> Keep(TextureId id, SdlPtr<SDL_Surface> surface);
    // The picture a glyph's textures are made from, rendered once and kept.
    SDL_Surface* GlyphSource(const std::string& glyph);
    static SdlPtr<SDL_Surface> SurfaceOf(const ShapePixels& pixels);

    SDL_Renderer& m_renderer;
    TextRasterizer m_rasterizer;
    std::unordered_map<TextureId, SdlPtr<SDL_Texture>> m_textures;
    std::unordered_map<std::string, SdlPtr<SDL_Surface>> m_sources;
};

} // namespace tessivane
