#pragma once

// TextureCache: the textures the renderer draws, made on first use and kept
// while they are drawn. Texts change often (the balance changes every tap),
// so a texture not drawn for a while is freed at the end of a frame.

#include "frontend/SdlPtr.hpp"
#include "frontend/TextRasterizer.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace tessivane {

class TextureCache {
public:
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    TextureCache(SDL_Renderer& renderer, FontLibrary& fonts);

    // A picture glyph (emoji) at the font's strike size; nullptr when the
    // glyph cannot be drawn.
    const Entry* Glyph(const std::string& glyph);
    // The same glyph resized with filtering to width x height pixels, so
    // that it is drawn unscaled (renderers may scale without filtering).
    const Entry* Glyph(const std::string& glyph, int width, int height);
    const Entry* Text(const TextRasterizer::Request& request);
    SDL_Point MeasureText(const TextRasterizer::Request& request) {
        return m_rasterizer.Measure(request);
    }
    // Procedural tiles for raw images ("stripes", "dots"; others: plain),
    // made at the size they are drawn.
    const Entry* Pattern(const std::string& name, int width, int height);
    // A white rounded square for 9-slice boxes, and a white disc.
    const Entry* RoundedBox();
    const Entry* Disc();
    // The disc resized with filtering to width x height pixels.
    const Entry* Disc(int width, int height);
    static constexpr int kBoxCorner = 24;
    static constexpr int kDiscSize = 128;

    // Frees what was not used for `maxAge` frames and starts a new frame.
    void EndFrame(std::uint64_t maxAge = 90);

private:
    const Entry* Store(const std::string& key, SdlPtr<SDL_Surface> surface);
    const Entry* StoreCopy(const std::string& key, SDL_Surface* surface);
    // The picture a glyph's textures are made from, rendered once and kept.
    SDL_Surface* GlyphSource(const std::string& glyph);
    const Entry* Resized(const std::string& key, SDL_Surface* source, int width, int height);
    const Entry* Find(const std::string& key);
    static SdlPtr<SDL_Surface> MakeShape(int size, int radius);
    static SdlPtr<SDL_Surface> MakePattern(const std::string& name, int width, int height);

    SDL_Renderer& m_renderer;
    TextRasterizer m_rasterizer;
    std::unordered_map<std::string, Entry> m_entries;
    std::unordered_map<std::string, SdlPtr<SDL_Surface>> m_sources;
    std::uint64_t m_frame = 1;
};

} // namespace tessivane
