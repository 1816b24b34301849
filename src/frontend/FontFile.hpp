#pragma once

// FontFile: one font file, mapped into memory once, from which the fonts of
// every pixel size are opened. The sizes share the file's bytes: each reads
// its glyphs from memory instead of seeking in a file of its own.

#include "frontend/SdlPtr.hpp"

#include <cstddef>
#include <filesystem>

namespace tessivane {

class FontFile {
public:
    // Maps the file; throws std::runtime_error naming it when it cannot.
    explicit FontFile(std::filesystem::path path);
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    FontFile(FontFile&&) = delete;
    FontFile& operator=(FontFile&&) = delete;
    ~FontFile();

    // The font at a pixel size; throws std::runtime_error when it does not open.
    SdlPtr<TTF_Font> Open(int pixelSize) const;
    const std::filesystem::path& path() const noexcept { return m_path; }

private:
    std::filesystem::path m_path;
    void* m_bytes = nullptr;
    std::size_t m_size = 0;
};

} // namespace tessivane
