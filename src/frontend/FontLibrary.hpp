#pragma once

// FontLibrary: the fonts the front end draws with: DejaVu Sans (regular and
// bold) for text, Droid Sans Fallback for the characters DejaVu lacks
// (Chinese, Japanese, Korean), Noto Color Emoji for pictures. The emoji font is a bitmap
// font with one strike, so glyphs are rendered at that size and scaled.

#include "frontend/FontFile.hpp"
#include "frontend/SdlPtr.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace tessivane {

class FontLibrary {
public:
    // Opens the fonts; throws std::runtime_error naming a missing file.
    FontLibrary();

    // The text font at a pixel size. Each size is its own font object, so
    // that its rendered glyphs stay cached (resizing a font drops them).
    TTF_Font* Text(int pixelSize, bool bold);
    // The fallback font at a pixel size (one weight).
    TTF_Font* Fallback(int pixelSize);
    // The text font has a glyph for the character.
    bool TextHas(char32_t codePoint);
    TTF_Font* Emoji() const noexcept { return m_emoji.get(); }
    // Pixel size of the emoji strike.
    static constexpr int kEmojiStrike = 109;

    static std::filesystem::path FindFont(const std::string& fileName);

private:
    // Each file is mapped once; its sizes are opened from it.
    FontFile m_regular;
    FontFile m_bold;
    FontFile m_fallback;
    FontFile m_emojiFile;
    std::map<int, SdlPtr<TTF_Font>> m_fallbackSized;
    std::map<std::pair<int, bool>, SdlPtr<TTF_Font>> m_sized;
    SdlPtr<TTF_Font> m_emoji;
};

} // namespace tessivane
