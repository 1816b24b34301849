#include "client/CachedTextures.hpp"

namespace tessivane {

template <typename Make>
const TextureRef* CachedTextures::Remember(std::string key, bool kept, Make make) {
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        found->second.lastUsed = m_frame;
        return found->second.made ? &found->second.ref : nullptr;
    }
    Entry entry;
    entry.ref.id = m_nextId++;
    entry.kept = kept;
    entry.lastUsed = m_frame;
    if (const std::optional<PixelPoint> size = make(entry.ref.id)) {
        entry.made = true;
        entry.ref.width = static_cast<int>(size->x);
        entry.ref.height = static_cast<int>(size->y);
    }
    auto [it, inserted] = m_entries.emplace(std::move(key), entry);
    return it->second.made ? &it->second.ref : nullptr;
}

const TextureRef* CachedTextures::Glyph(const std::string& glyph) {
    return Remember("g|" + glyph, false, [&](TextureId id) { return MakeGlyph(id, glyph); });
}

const TextureRef* CachedTextures::Glyph(const std::string& glyph, int width, int height) {
    const TextureRef* natural = Glyph(glyph);
    if (natural == nullptr || (natural->width == width && natural->height == height)) {
        return natural;
    }
    return Remember("g|" + glyph + "|" + std::to_string(width) + "x" + std::to_string(height),
                    false, [&](TextureId id) -> std::optional<PixelPoint> {
                        if (!MakeResizedGlyph(id, glyph, width, height)) {
                            return std::nullopt;
                        }
                        return PixelPoint{static_cast<float>(width), static_cast<float>(height)};
                    });
}

const TextureRef* CachedTextures::Text(const TextRequest& request) {
    std::string key = "t|";
    key.append(std::to_string(request.pixelSize)).append(request.bold ? "b|" : "r|");
    key.append(std::to_string(request.wrapWidth)).append("|");
    key.append(std::to_string(static_cast<int>(request.align))).append("|");
    key.append(std::to_string(request.color.r)).append(",");
    key.append(std::to_string(request.color.g)).append(",");
    key.append(std::to_string(request.color.b)).append("|");
    key.append(request.text);
    return Remember(std::move(key), false, [&](TextureId id) { return MakeText(id, request); });
}

const TextureRef* CachedTextures::Pattern(const std::string& name, int width, int height) {
    return Remember("p|" + name + "|" + std::to_string(width) + "x" + std::to_string(height), false,
                    [&](TextureId id) -> std::optional<PixelPoint> {
                        const ShapePixels pixels = ShapePixels::Pattern(name, width, height);
                        if (!MakePixels(id, pixels)) {
                            return std::nullopt;
                        }
                        return PixelPoint{static_cast<float>(width), static_cast<float>(height)};
                    });
}

const TextureRef* CachedTextures::RoundedBox() {
    return Remember("shape|box", true, [&](TextureId id) -> std::optional<PixelPoint> {
        const ShapePixels pixels = ShapePixels::RoundedSquare(kBoxCorner * 2 + 2, kBoxCorner);
        if (!MakePixels(id, pixels)) {
            return std::nullopt;
        }
        return PixelPoint{static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    });
}

const TextureRef* CachedTextures::Disc() {
    return Remember("shape|disc", true, [&](TextureId id) -> std::optional<PixelPoint> {
        const ShapePixels pixels = ShapePixels::RoundedSquare(kDiscSize, kDiscSize / 2);
        if (!MakePixels(id, pixels)) {
            return std::nullopt;
        }
        return PixelPoint{static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    });
}

const TextureRef* CachedTextures::Disc(int width, int height) {
    if (width == kDiscSize && height == kDiscSize) {
        return Disc();
    }
    return Remember("d|" + std::to_string(width) + "x" + std::to_string(height), false,
                    [&](TextureId id) -> std::optional<PixelPoint> {
                        const ShapePixels disc =
                            ShapePixels::RoundedSquare(kDiscSize, kDiscSize / 2);
                        if (!MakeResizedPixels(id, disc, width, height)) {
                            return std::nullopt;
                        }
                        return PixelPoint{static_cast<float>(width), static_cast<float>(height)};
                    });
}

void CachedTextures::EndFrame(std::uint64_t maxAge) {
    std::erase_if(m_entries, [this, maxAge](const auto& item) {
        const Entry& entry = item.second;
        const bool old = !entry.kept && m_frame - entry.lastUsed > maxAge;
        if (old && entry.made) {
            Release(entry.ref.id);
        }
        return old;
    });
    ++m_frame;
}

void CachedTextures::ReleaseAll() {
    for (const auto& [key, entry] : m_entries) {
        if (entry.made) {
            Release(entry.ref.id);
        }
    }
    m_entries.clear();
}

} // namespace tessivane
