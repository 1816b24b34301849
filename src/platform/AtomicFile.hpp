#pragma once

// AtomicFile: writes a whole file so that a crash or a full disk leaves
// either the old file or the new one, never a mix: the bytes go to a
// temporary file beside the target (named with a leading dot, so folder
// listings skip it), are flushed to disk, and the temporary is renamed over
// the target; the folder is synced after the rename.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tessivane {

class AtomicFile {
public:
    AtomicFile() = delete;

    // True on success; on failure `error` says what went wrong and the
    // target is untouched.
    static bool Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      std::string& error);
    static bool WriteText(const std::filesystem::path& target, const std::string& text,
                          std::string& error);
    // A name AtomicFile uses for its temporary files.
    static bool IsTemporaryName(const std::string& fileName);
};

} // namespace tessivane
