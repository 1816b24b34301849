/*
 * Finds the font files in a fixed list of system folders and hands out fonts by pixel size. A size
 * is opened at its first request and kept in a map, so later requests return the same pointer,
 * which the library owns.
 */
#include "frontend/FontLibrary.hpp"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace tessivane {

std::filesystem::path FontLibrary::FindFont(const std::string& fileName) {
    static const std::array<const char*, 5> folders = {
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/truetype/droid",
        "/usr/local/share/fonts",
        "/usr/share/fonts",
    };
    // Earlier folders win when several hold the file; subfolders are not searched.
    for (const char* folder : folders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        if (std::filesystem::exists(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("font " + fileName +
                             " not found (install fonts-dejavu-core, fonts-droid-fallback and "
                             "fonts-noto-color-emoji)");
}

// The members' order matters: m_emoji opens from m_emojiFile, and fonts are destroyed before the
// files they read.
FontLibrary::FontLibrary()
    : m_regular(FindFont("DejaVuSans.ttf")), m_bold(FindFont("DejaVuSans-Bold.ttf")),
      m_fallback(FindFont("DroidSansFallbackFull.ttf")),
      m_emojiFile(FindFont("NotoColorEmoji.ttf")), m_emoji(m_emojiFile.Open(kEmojiStrike)) {
    Text(40, false); // fail now, not in the middle of a frame, if the fonts do not open
    Text(40, true);
}

TTF_Font* FontLibrary::Text(int pixelSize, bool bold) {
    const int size = pixelSize < 1 ? 1 : pixelSize;
    // A new key inserts an empty pointer; if Open throws, it stays empty and the next call tries
    // again.
    SdlPtr<TTF_Font>& font = m_sized[{size, bold}];
    if (!font) {
        font = (bold ? m_bold : m_regular).Open(size);
    }
    return font.get();
}

TTF_Font* FontLibrary::Fallback(int pixelSize) {
    const int size = pixelSize < 1 ? 1 : pixelSize;
    SdlPtr<TTF_Font>& font = m_fallbackSized[size];
    if (!font) {
        font = m_fallback.Open(size);
    }
    return font.get();
}

bool FontLibrary::TextHas(char32_t codePoint) {
    // Any size would answer alike; the constructor already opened 40.
    return TTF_GlyphIsProvided32(Text(40, false), static_cast<Uint32>(codePoint)) != 0;
}

} // namespace tessivane
