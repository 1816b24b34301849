#pragma once

// LogFile: the log's file in the data folder, kept to a few capped files.
// Lines are appended to the file; once it holds MaxBytes the files move
// down ("tessivane.log" becomes "tessivane.log.1", .1 becomes .2, ...; the
// oldest of KeptFiles goes) and a new file starts, so the log never takes
// more than about (KeptFiles + 1) * MaxBytes of the disk.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace tessivane {

class LogFile {
public:
    static constexpr std::uintmax_t MaxBytes = 1U << 20U;
    static constexpr int KeptFiles = 3;

    // Opens `path` for appending (moving it down first when it is full);
    // false when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return m_file.is_open(); }
    // Appends one line (with its line break) and flushes it.
    void Append(std::string_view line);
    // Every line since Open reached the file.
    bool Healthy() const { return m_file.is_open() && m_healthy; }

    // The kept file `number` (1 the newest) of the log `path`.
    static std::filesystem::path Kept(const std::filesystem::path& path, int number);

private:
    void Rotate();

    std::filesystem::path m_path;
    std::ofstream m_file;
    std::uintmax_t m_bytes = 0;
    bool m_healthy = true;
};

} // namespace tessivane
