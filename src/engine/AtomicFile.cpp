/*
 * Replaces files through a synced temporary file and a rename, and clears temporaries left behind.
 * Write builds names that IsTemporaryName recognises, and RemoveLeftovers deletes only regular
 * files that pass that test. The name format must therefore stay the same in both places.
 */
#include "engine/AtomicFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace tessivane {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno); // NOLINT(concurrency-mt-unsafe)
}

// Writes all of `data` to `fd`, retrying short writes.
bool WriteAll(int fd, const std::string& data) {
    // Counts the bytes accepted so far: if 4 of 10 are taken, the next call starts at offset 4
    // with 6 left.
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Failures are ignored, since the new contents are already in
// place by then.
void SyncFolder(const fs::path& folder) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): POSIX open is variadic.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string AtomicFile::TemporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp";
}

// For "a.tmp.412.7" the tail is "412.7", and both halves are digits, so it matches. "a.tmp.412"
// has no second number and fails, as does a name with nothing before ".tmp.".
bool AtomicFile::IsTemporaryName(const std::string& name) {
    // "<name>.tmp.<pid>.<n>"
    const auto at = name.rfind(".tmp.");
    if (at == std::string::npos || at == 0) {
        return false;
    }
    const std::string tail = name.substr(at + 5);
    const auto dot = tail.find('.');
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dot != std::string::npos && digits(std::string_view(tail).substr(0, dot)) &&
           digits(std::string_view(tail).substr(dot + 1));
}

// An error while listing the folder ends the loop, and the count so far is returned. A file whose
// time cannot be read is kept.
int AtomicFile::RemoveLeftovers(const fs::path& folder, fs::file_time_type::duration age) {
    int removed = 0;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!IsTemporaryName(it->path().filename().string()) || !it->is_regular_file(ignored)) {
            continue;
        }
        const auto changed = fs::last_write_time(it->path(), ignored);
        if (!ignored && now - changed >= age && fs::remove(it->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

// Process id and counter keep names distinct, and O_EXCL makes an existing file an error instead
// of overwriting it. The replaced file takes on the temporary's owner-only mode.
std::optional<std::string> AtomicFile::Write(const fs::path& file, const std::string& contents) {
    static unsigned counter = 0;
    fs::path temporary = file;
    temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);

    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): POSIX open is variadic.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return "cannot create " + temporary.string() + ": " + ErrnoText();
    }
    // Synced before the rename, or a crash could leave the final name pointing at incomplete
    // contents.
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Taken before close, which may overwrite errno.
    const std::string writeError = written ? std::string() : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string error = written ? ErrnoText() : writeError;
        ::unlink(temporary.c_str());
        return "cannot write " + temporary.string() + ": " + error;
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string renameError = ErrnoText();
        ::unlink(temporary.c_str());
        return "cannot replace " + file.string() + ": " + renameError;
    }
    // A bare file name has an empty parent path, so the current folder is synced.
    SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    return std::nullopt;
}

} // namespace tessivane
