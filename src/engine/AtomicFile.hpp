#pragma once

// AtomicFile: replaces a file's contents so that a crash at any moment
// leaves either the old file or the new one, never a mix: the contents go
// to a new temporary file beside it ("<name>.tmp.<pid>.<n>"), are flushed
// to disk, renamed over the file, and the folder is synced.

#include <filesystem>
#include <optional>
#include <string>

namespace tessivane {

class AtomicFile {
public:
    AtomicFile() = delete;

    // Nothing on success, else what failed (the old file is then untouched).
    static std::optional<std::string> Write(const std::filesystem::path& file,
                                            const std::string& contents);
    // The prefix of the temporary files of `file`.
    static std::string TemporaryPrefix(const std::filesystem::path& file);
};

} // namespace tessivane
