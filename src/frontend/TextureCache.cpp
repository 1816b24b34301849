/*
 * Makes SDL textures from glyphs, texts and raw pixels and stores them by id. The Make methods
 * each build a surface and hand it to Keep, which uploads it to the renderer; Find then looks the
 * texture up until Release drops it. Glyph surfaces are kept separately in m_sources, so one glyph
 * can be made at several sizes without being rendered again.
 */
#include "frontend/TextureCache.hpp"

#include "frontend/PictureScaler.hpp"

#include <cstring>

namespace tessivane {

TextureCache::TextureCache(SDL_Renderer& renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_rasterizer(fonts) {}

TextureCache::~TextureCache() {
    // Done here and not left to the base class: once this destructor ends, m_textures is gone and
    // virtual calls no longer reach this class's Release.
    ReleaseAll();
}

PixelPoint TextureCache::MeasureText(const TextRequest& request) {
    const SDL_Point size = m_rasterizer.Measure(request);
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

SDL_Texture* TextureCache::Find(TextureId id) const {
    const auto found = m_textures.find(id);
    return found == m_textures.end() ? nullptr : found->second.get();
}

std::optional<PixelPoint> TextureCache::Keep(TextureId id, SdlPtr<SDL_Surface> surface) {
    if (!surface) {
        return std::nullopt;
    }
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(&m_renderer, surface.get()));
    if (!texture) {
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Replaces the texture already stored under this id. The failure returns above come first, so
    // a failed attempt leaves the old one in place.
    m_textures.insert_or_assign(id, std::move(texture));
    return PixelPoint{static_cast<float>(surface->w), static_cast<float>(surface->h)};
}

SDL_Surface* TextureCache::GlyphSource(const std::string& glyph) {
    auto found = m_sources.find(glyph);
    if (found == m_sources.end()) {
        TextRequest request;
        request.text = glyph;
        request.pixelSize = FontLibrary::kEmojiStrike;
        // A failed render is stored as nullptr too, so it is not tried again. Callers borrow the
        // surface, which stays owned by m_sources.
        found = m_sources.emplace(glyph, m_rasterizer.Render(request)).first;
    }
    return found->second.get();
}

std::optional<PixelPoint> TextureCache::MakeGlyph(TextureId id, const std::string& glyph) {
    SDL_Surface* source = GlyphSource(glyph);
    // Keep takes ownership of its surface and frees it, so it gets a copy and the stored source
    // survives.
    return Keep(id,
                SdlPtr<SDL_Surface>(source != nullptr ? SDL_DuplicateSurface(source) : nullptr));
}

bool TextureCache::MakeResizedGlyph(TextureId id, const std::string& glyph, int width, int height) {
    SDL_Surface* source = GlyphSource(glyph);
    return source != nullptr && Keep(id, PictureScaler::Resize(*source, width, height)).has_value();
}

std::optional<PixelPoint> TextureCache::MakeText(TextureId id, const TextRequest& request) {
    return Keep(id, m_rasterizer.Render(request));
}

SdlPtr<SDL_Surface> TextureCache::SurfaceOf(const ShapePixels& pixels) {
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32,
                                                               SDL_PIXELFORMAT_ABGR8888));
    if (!surface) {
        return surface;
    }
    // Source rows are packed, while the surface may pad its rows up to pitch, so each row is
    // copied alone: a width of 3 copies 12 bytes per row.
    const auto rowBytes = static_cast<std::size_t>(pixels.width) * 4;
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    pixels.rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return surface;
}

bool TextureCache::MakePixels(TextureId id, const ShapePixels& pixels) {
    return Keep(id, SurfaceOf(pixels)).has_value();
}

bool TextureCache::MakeResizedPixels(TextureId id, const ShapePixels& pixels, int width,
                                     int height) {
    const SdlPtr<SDL_Surface> source = SurfaceOf(pixels);
    return source && Keep(id, PictureScaler::Resize(*source, width, height)).has_value();
}

void TextureCache::Release(TextureId id) {
    m_textures.erase(id);
}

} // namespace tessivane
