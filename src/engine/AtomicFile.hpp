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
    // Whether a file name is one of Write's temporary files.
    static bool IsTemporaryName(const std::string& name);
    // Removes the temporary files that writes interrupted by a crash left in
    // `folder`, those last changed at least `age` ago (a write takes well
    // under a second, so an old one is not in progress; zero: all, for a
    // folder no other process writes in). Returns how many went.
    static int RemoveLeftovers(const std::filesystem::path& folder,
                               std::filesystem::file_time_type::duration age = {});
};

} // namespace tessivane
