/*
 * Turns a byte span or a text into a file in one replacing step. Write makes a uniquely named
 * temporary in the target's folder, fills it through WriteAll, and only renames it once flush and
 * close have both succeeded. WriteText is a thin wrapper over Write, and IsTemporaryName
 * recognises what Write names.
 */
#include "platform/AtomicFile.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tessivane {

namespace {

constexpr const char* kTemporaryMark = ".tmp.";

std::string ErrnoText() {
    return std::strerror(errno); // NOLINT(concurrency-mt-unsafe): messages only
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal can interrupt the call before any byte is written, so that case tries again;
        // other errors end the write with errno still set for the caller.
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                       std::string& error) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The same folder keeps the rename within one file system. Process id and counter keep
    // concurrent writers apart: the first write of save.dat in process 412 uses
    // .save.dat.tmp.412.1.
    const std::filesystem::path temporary =
        folder / ("." + target.filename().string() + kTemporaryMark + std::to_string(::getpid()) +
                  "." + std::to_string(++counter));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary.string() + ": " + ErrnoText();
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close, which could overwrite errno.
    const std::string writeError = written ? std::string() : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = "cannot write " + temporary.string() + ": " + (written ? ErrnoText() : writeError);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target.string() + ": " + ErrnoText();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool AtomicFile::WriteText(const std::filesystem::path& target, const std::string& text,
                           std::string& error) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return Write(target, std::span<const std::uint8_t>(data, text.size()), error);
}

// Both signs are needed: .save.dat.tmp.412.1 matches, while notes.tmp.1 lacks the leading dot.
bool AtomicFile::IsTemporaryName(const std::string& fileName) {
    return !fileName.empty() && fileName.front() == '.' &&
           fileName.find(kTemporaryMark) != std::string::npos;
}

} // namespace tessivane
