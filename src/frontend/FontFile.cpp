/*
 * Maps a font file read-only and opens SDL_ttf fonts straight from the mapped bytes. The
 * constructor maps, Open can then be called repeatedly for different sizes, and the destructor
 * unmaps, so each font must be closed before its FontFile goes.
 */
#include "frontend/FontFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane {

namespace {

std::runtime_error Failure(const std::filesystem::path& path, const std::string& why) {
    return std::runtime_error("cannot open font " + path.string() + ": " + why);
}

} // namespace

FontFile::FontFile(std::filesystem::path path) : m_path(std::move(path)) {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw Failure(m_path, std::strerror(errno));
    }
    struct stat info {};
    // An empty file is refused here because mmap rejects a length of zero. The descriptor is
    // closed by hand, since a throwing constructor never reaches the destructor.
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
        ::close(fd);
        throw Failure(m_path, "not a font file");
    }
    m_size = static_cast<std::size_t>(info.st_size);
    // Read-only and shared: the pages are read as glyphs need them.
    void* bytes = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (bytes == MAP_FAILED) {
        throw Failure(m_path, std::strerror(errno));
    }
    m_bytes = bytes;
}

FontFile::~FontFile() {
    ::munmap(m_bytes, m_size);
}

SdlPtr<TTF_Font> FontFile::Open(int pixelSize) const {
    // Each font gets a stream of its own, so sizes don't disturb each other's read position.
    SDL_RWops* stream = SDL_RWFromConstMem(m_bytes, static_cast<int>(m_size));
    if (stream == nullptr) {
        throw Failure(m_path, SDL_GetError());
    }
    // The font closes the stream; the bytes stay while this file lives.
    SdlPtr<TTF_Font> font(TTF_OpenFontRW(stream, 1, pixelSize));
    if (!font) {
        throw Failure(m_path, TTF_GetError());
    }
    return font;
}

} // namespace tessivane
