/*
 * Finds font files in a fixed list of system folders and opens text fonts on demand, one font
 * object per size and weight, kept in maps for the library's lifetime. The constructor locates the
 * files and opens the emoji font. Callers get plain pointers that the library goes on owning.
 * SDL_ttf must be initialised before a library is constructed.
 */
#include "frontend/FontLibrary.hpp"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace tessivane {

namespace {

SdlPtr<TTF_Font> OpenAt(const std::filesystem::path& path, int size) {
    SdlPtr<TTF_Font> font(TTF_OpenFont(path.c_str(), size));
    if (!font) {
        throw std::runtime_error("cannot open font " + path.string() + ": " + TTF_GetError());
    }
    return font;
}

SdlPtr<TTF_Font> Open(const std::string& fileName, int size) {
    return OpenAt(FontLibrary::FindFont(fileName), size);
}

} // namespace

std::filesystem::path FontLibrary::FindFont(const std::string& fileName) {
    static const std::array<const char*, 5> folders = {
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/truetype/droid",
        "/usr/local/share/fonts",
        "/usr/share/fonts",
    };
    // The first folder that has the file wins; subfolders are not searched.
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

FontLibrary::FontLibrary()
    : m_regularPath(FindFont("DejaVuSans.ttf")), m_boldPath(FindFont("DejaVuSans-Bold.ttf")),
      m_fallbackPath(FindFont("DroidSansFallbackFull.ttf")),
      m_emoji(Open("NotoColorEmoji.ttf", kEmojiStrike)) {
    Text(40, false); // fail now, not in the middle of a frame, if the fonts do not open
    Text(40, true);
}

TTF_Font* FontLibrary::Text(int pixelSize, bool bold) {
    const int size = pixelSize < 1 ? 1 : pixelSize;
    // Creates an empty entry for a new size. If opening throws, the entry stays empty and the next
    // call tries again.
    SdlPtr<TTF_Font>& font = m_sized[{size, bold}];
    if (!font) {
        font = OpenAt(bold ? m_boldPath : m_regularPath, size);
    }
    return font.get();
}

// The constructor only checks that this file exists, so one that does not open throws here, at
// first use.
TTF_Font* FontLibrary::Fallback(int pixelSize) {
    const int size = pixelSize < 1 ? 1 : pixelSize;
    SdlPtr<TTF_Font>& font = m_fallbackSized[size];
    if (!font) {
        font = OpenAt(m_fallbackPath, size);
    }
    return font.get();
}

bool FontLibrary::TextHas(char32_t codePoint) {
    // Size does not affect which characters a font holds, so this reuses the regular font opened
    // in the constructor.
    return TTF_GlyphIsProvided32(Text(40, false), static_cast<Uint32>(codePoint)) != 0;
}

} // namespace tessivane
