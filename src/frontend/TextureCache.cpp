#include "frontend/TextureCache.hpp"

#include "frontend/PictureScaler.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane {

TextureCache::TextureCache(SDL_Renderer& renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_rasterizer(fonts) {}

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return nullptr;
    }
    found->second.lastUsed = m_frame;
    return &found->second;
}

const TextureCache::Entry* TextureCache::Store(const std::string& key,
                                               SdlPtr<SDL_Surface> surface) {
    Entry entry;
    if (surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(&m_renderer, surface.get()));
        entry.width = surface->w;
        entry.height = surface->h;
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        }
    }
    entry.lastUsed = m_frame;
    auto [it, inserted] = m_entries.insert_or_assign(key, std::move(entry));
    return it->second.texture ? &it->second : nullptr;
}

const TextureCache::Entry* TextureCache::StoreCopy(const std::string& key, SDL_Surface* surface) {
    return Store(key,
                 SdlPtr<SDL_Surface>(surface != nullptr ? SDL_DuplicateSurface(surface) : nullptr));
}

SDL_Surface* TextureCache::GlyphSource(const std::string& glyph) {
    auto found = m_sources.find(glyph);
    if (found == m_sources.end()) {
        TextRasterizer::Request request;
        request.text = glyph;
        request.pixelSize = FontLibrary::kEmojiStrike;
        found = m_sources.emplace(glyph, m_rasterizer.Render(request)).first;
    }
    return found->second.get();
}

const TextureCache::Entry* TextureCache::Glyph(const std::string& glyph) {
    const std::string key = "g|" + glyph;
    if (const Entry* found = Find(key)) {
        return found->texture ? found : nullptr;
    }
    return StoreCopy(key, GlyphSource(glyph));
}

const TextureCache::Entry* TextureCache::Glyph(const std::string& glyph, int width, int height) {
    SDL_Surface* source = GlyphSource(glyph);
    if (source != nullptr && source->w == width && source->h == height) {
        return Glyph(glyph);
    }
    return Resized("g|" + glyph + "|" + std::to_string(width) + "x" + std::to_string(height),
                   source, width, height);
}

const TextureCache::Entry* TextureCache::Resized(const std::string& key, SDL_Surface* source,
                                                 int width, int height) {
    if (const Entry* found = Find(key)) {
        return found->texture ? found : nullptr;
    }
    if (source == nullptr) {
        return Store(key, nullptr);
    }
    return Store(key, PictureScaler::Resize(*source, width, height));
}

const TextureCache::Entry* TextureCache::Text(const TextRasterizer::Request& request) {
    std::string key = "t|";
    key.append(std::to_string(request.pixelSize)).append(request.bold ? "b|" : "r|");
    key.append(std::to_string(request.wrapWidth)).append("|");
    key.append(std::to_string(static_cast<int>(request.align))).append("|");
    key.append(std::to_string(request.color.r)).append(",");
    key.append(std::to_string(request.color.g)).append(",");
    key.append(std::to_string(request.color.b)).append("|");
    key.append(request.text);
    if (const Entry* found = Find(key)) {
        return found->texture ? found : nullptr;
    }
    return Store(key, m_rasterizer.Render(request));
}

SdlPtr<SDL_Surface> TextureCache::MakeShape(int size, int radius) {
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    const auto r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded square, antialiased over one pixel.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, r, static_cast<float>(size) - r);
            const float cy = std::clamp(py, r, static_cast<float>(size) - r);
            const float outside = std::hypot(px - cx, py - cy) - r;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
        }
    }
    return surface;
}

const TextureCache::Entry* TextureCache::RoundedBox() {
    if (const Entry* found = Find("shape|box")) {
        return found;
    }
    return Store("shape|box", MakeShape(kBoxCorner * 2 + 2, kBoxCorner));
}

const TextureCache::Entry* TextureCache::Disc() {
    if (const Entry* found = Find("shape|disc")) {
        return found;
    }
    return Store("shape|disc", MakeShape(kDiscSize, kDiscSize / 2));
}

const TextureCache::Entry* TextureCache::Disc(int width, int height) {
    if (width == kDiscSize && height == kDiscSize) {
        return Disc();
    }
    auto found = m_sources.find("shape|disc");
    if (found == m_sources.end()) {
        found = m_sources.emplace("shape|disc", MakeShape(kDiscSize, kDiscSize / 2)).first;
    }
    return Resized("d|" + std::to_string(width) + "x" + std::to_string(height), found->second.get(),
                   width, height);
}

SdlPtr<SDL_Surface> TextureCache::MakePattern(const std::string& name, int width, int height) {
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return surface;
    }
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // Pattern coordinates 0..64 across the tile, whatever its size.
        const float v = static_cast<float>(y) * 64.0f / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) * 64.0f / static_cast<float>(width);
            std::uint8_t alpha = 255;
            if (name == "stripes") {
                alpha = std::fmod(u + v, 64.0f) < 32.0f ? 255 : 90;
            } else if (name == "dots") {
                const float dx = std::fmod(u, 16.0f) - 8.0f;
                const float dy = std::fmod(v, 16.0f) - 8.0f;
                alpha = dx * dx + dy * dy < 16.0f ? 255 : 0;
            }
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
        }
    }
    return surface;
}

const TextureCache::Entry* TextureCache::Pattern(const std::string& name, int width, int height) {
    const std::string key =
        "p|" + name + "|" + std::to_string(width) + "x" + std::to_string(height);
    if (const Entry* found = Find(key)) {
        return found;
    }
    return Store(key, MakePattern(name, width, height));
}

void TextureCache::EndFrame(std::uint64_t maxAge) {
    std::erase_if(m_entries, [this, maxAge](const auto& item) {
        const bool keep = item.first.starts_with("shape|");
        return !keep && m_frame - item.second.lastUsed > maxAge;
    });
    ++m_frame;
}

} // namespace tessivane
