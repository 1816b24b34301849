#pragma once

// CachedTextures: the bookkeeping every texture source shares: each
// texture is known by what it shows (a key), made once by the back end
// under a new number, marked when drawn, and let go when a frame ends and
// it was not drawn for a while. Rounded boxes, discs and patterns are made
// here as pixels, so every back end draws the same shapes; texts and
// glyphs are laid out and drawn by the back end's own fonts.

#include "client/ShapePixels.hpp"
#include "client/StringViewHash.hpp"
#include "client/TextureSource.hpp"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessivane {

class CachedTextures : public TextureSource {
public:
    const TextureRef* Glyph(const std::string& glyph) override;
    const TextureRef* Glyph(const std::string& glyph, int width, int height) override;
    const TextureRef* Text(const TextRequest& request) override;
    const TextureRef* Pattern(const std::string& name, int width, int height) override;
    const TextureRef* RoundedBox() override;
    const TextureRef* Disc() override;
    const TextureRef* Disc(int width, int height) override;
    void EndFrame(std::uint64_t maxAge = 90) override;

    std::size_t count() const noexcept { return m_entries.size(); }

protected:
    // The back end makes the texture under `id` and gives its size; nothing
    // when it cannot (an empty text, a glyph no font has).
    virtual std::optional<PixelPoint> MakeGlyph(TextureId id, const std::string& glyph) = 0;
    virtual std::optional<PixelPoint> MakeText(TextureId id, const TextRequest& request) = 0;
    // The glyph, or the pixels, resized with filtering to width x height.
    virtual bool MakeResizedGlyph(TextureId id, const std::string& glyph, int width,
                                  int height) = 0;
    virtual bool MakeResizedPixels(TextureId id, const ShapePixels& pixels, int width,
                                   int height) = 0;
    virtual bool MakePixels(TextureId id, const ShapePixels& pixels) = 0;
    virtual void Release(TextureId id) = 0;
    // Lets go of every texture (for the destructor of a back end).
    void ReleaseAll();

private:
    struct Entry {
        TextureRef ref;
        bool made = false;
        bool kept = false; // shapes stay for good
        std::uint64_t lastUsed = 0;
    };

    // Looked up by a view of a key built in m_key, which keeps its storage
    // between look-ups: a texture drawn again costs no allocation.
    template <typename Make>
    const TextureRef* Remember(std::string_view key, bool kept, Make make);
    // m_key made `prefix` followed by each part.
    std::string_view Key(std::string_view prefix, std::initializer_list<std::string_view> parts);
    std::string_view Key(std::string_view prefix, std::string_view name, int width, int height);

    std::unordered_map<std::string, Entry, StringViewHash, std::equal_to<>> m_entries;
    std::string m_key;
    TextureId m_nextId = 1;
    std::uint64_t m_frame = 1;
};

} // namespace tessivane
