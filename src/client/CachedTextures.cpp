/*
 * Each request is turned into a text key, and Remember either finds the entry under that key or
 * lets a back-end hook make the texture under a new id. A hit is decided by the key alone.
 * Failures are stored as well, so a request that yields nothing is not tried again while its entry
 * lives. Look-ups stamp entries with the current frame, and EndFrame drops entries by that stamp.
 * Returned pointers lead into the map and hold until their entry is erased.
 */
#include "client/CachedTextures.hpp"

#include <array>
#include <charconv>

namespace tessivane {

namespace {

// A whole number as text, without an allocation.
struct Number {
    explicit Number(int value) {
        length = static_cast<std::size_t>(
            std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr - digits.data());
    }
    // The view points into this object, so a temporary Number lasts just long enough when Key
    // copies it within the same expression.
    std::string_view view() const noexcept { return {digits.data(), length}; }

    // Twelve characters hold the longest 32-bit value, "-2147483648", which takes eleven; to_chars
    // writes no terminator, hence the length.
    std::array<char, 12> digits{};
    std::size_t length = 0;
};

} // namespace

// The result is a view of m_key, so the next call to Key overwrites what it shows.
std::string_view CachedTextures::Key(std::string_view prefix,
                                     std::initializer_list<std::string_view> parts) {
    m_key.assign(prefix);
    for (const std::string_view part : parts) {
        m_key.append(part);
    }
    return m_key;
}

std::string_view CachedTextures::Key(std::string_view prefix, std::string_view name, int width,
                                     int height) {
    // A prefix "p|" with the name "dots" at 64 by 32 gives "p|dots|64x32".
    return Key(prefix, {name, "|", Number(width).view(), "x", Number(height).view()});
}

template <typename Make>
const TextureRef* CachedTextures::Remember(std::string_view key, bool kept, Make make) {
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        found->second.lastUsed = m_frame;
        return found->second.made ? &found->second.ref : nullptr;
    }
    std::string owned(key); // the making may build keys of its own in m_key
    Entry entry;
    // The id is used up even when the making fails, so no two entries share one.
    entry.ref.id = m_nextId++;
    entry.kept = kept;
    entry.lastUsed = m_frame;
    if (const std::optional<PixelPoint> size = make(entry.ref.id)) {
        entry.made = true;
        entry.ref.width = static_cast<int>(size->x);
        entry.ref.height = static_cast<int>(size->y);
    }
    // Stored only after the making, which may itself add entries; no iterator is held across it.
    auto [it, inserted] = m_entries.emplace(std::move(owned), entry);
    return it->second.made ? &it->second.ref : nullptr;
}

const TextureRef* CachedTextures::Glyph(const std::string& glyph) {
    return Remember(Key("g|", {glyph}), false, [&](TextureId id) { return MakeGlyph(id, glyph); });
}

const TextureRef* CachedTextures::Glyph(const std::string& glyph, int width, int height) {
    // Looking up the natural size first also stamps that entry, so it does not age while only the
    // resized one is drawn. A glyph that cannot be made ends here, and a request for the natural
    // size shares its texture.
    const TextureRef* natural = Glyph(glyph);
    if (natural == nullptr || (natural->width == width && natural->height == height)) {
        return natural;
    }
    return Remember(Key("g|", glyph, width, height), false,
                    [&](TextureId id) -> std::optional<PixelPoint> {
                        if (!MakeResizedGlyph(id, glyph, width, height)) {
                            return std::nullopt;
                        }
                        return PixelPoint{static_cast<float>(width), static_cast<float>(height)};
                    });
}

const TextureRef* CachedTextures::Text(const TextRequest& request) {
    // The free text comes last, so separators inside it cannot be taken for the fields before it.
    // Size 24, bold, wrap 300, align 1 and white give "t|24b|300|1|255,255,255|Hi".
    const std::string_view key =
        Key("t|",
            {Number(request.pixelSize).view(), request.bold ? "b|" : "r|",
             Number(request.wrapWidth).view(), "|", Number(static_cast<int>(request.align)).view(),
             "|", Number(request.color.r).view(), ",", Number(request.color.g).view(), ",",
             Number(request.color.b).view(), "|", request.text});
    return Remember(key, false, [&](TextureId id) { return MakeText(id, request); });
}

const TextureRef* CachedTextures::Pattern(const std::string& name, int width, int height) {
    return Remember(Key("p|", name, width, height), false,
                    [&](TextureId id) -> std::optional<PixelPoint> {
                        // The pixels are computed inside the callback, so a hit does not pay for
                        // them.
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
        // A corner of half the side turns the square into a disc.
        const ShapePixels pixels = ShapePixels::RoundedSquare(kDiscSize, kDiscSize / 2);
        if (!MakePixels(id, pixels)) {
            return std::nullopt;
        }
        return PixelPoint{static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    });
}

const TextureRef* CachedTextures::Disc(int width, int height) {
    // The natural size uses the kept shape instead of adding a second copy that ages.
    if (width == kDiscSize && height == kDiscSize) {
        return Disc();
    }
    return Remember(
        Key("d|", "", width, height), false, [&](TextureId id) -> std::optional<PixelPoint> {
            const ShapePixels disc = ShapePixels::RoundedSquare(kDiscSize, kDiscSize / 2);
            if (!MakeResizedPixels(id, disc, width, height)) {
                return std::nullopt;
            }
            return PixelPoint{static_cast<float>(width), static_cast<float>(height)};
        });
}

void CachedTextures::EndFrame(std::uint64_t maxAge) {
    std::erase_if(m_entries, [this, maxAge](const auto& item) {
        const Entry& entry = item.second;
        // With a maxAge of 90, an entry last used in frame 10 survives the end of frame 100 and
        // goes at the end of frame 101. Failed entries age too, without a Release, and their
        // request is then tried afresh.
        const bool old = !entry.kept && m_frame - entry.lastUsed > maxAge;
        if (old && entry.made) {
            Release(entry.ref.id);
        }
        return old;
    });
    // Advanced after the sweep, so whatever was used in this frame has age 0 and stays even with a
    // maxAge of 0.
    ++m_frame;
}

// Release is pure virtual here, so a back end has to call this from its own destructor, while its
// part of the object still exists. Kept shapes go too.
void CachedTextures::ReleaseAll() {
    for (const auto& [key, entry] : m_entries) {
        if (entry.made) {
            Release(entry.ref.id);
        }
    }
    m_entries.clear();
}

} // namespace tessivane
