/*
 * Appends flushed lines to a log file, counting its bytes in m_bytes so that Append can rotate the
 * files before the cap is passed.
 */
#include "engine/LogFile.hpp"

#include <system_error>

namespace tessivane {

namespace fs = std::filesystem;

fs::path LogFile::Kept(const fs::path& path, int number) {
    fs::path kept = path;
    kept += "." + std::to_string(number);
    return kept;
}

bool LogFile::Open(const fs::path& path) {
    Close();
    m_path = path;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // A missing file counts as empty; opening it for appending then creates it.
    m_bytes = error ? 0 : size;
    if (m_bytes >= MaxBytes) {
        Rotate();
    } else {
        m_file.open(path, std::ios::app | std::ios::binary);
    }
    m_healthy = m_file.is_open();
    return m_file.is_open();
}

void LogFile::Close() {
    m_file.close();
    m_bytes = 0;
}

void LogFile::Append(std::string_view line) {
    if (!m_file.is_open()) {
        return;
    }
    // The extra 1 is the line break. An empty file takes even an oversized line, as rotating would
    // gain no room.
    if (m_bytes + line.size() + 1 > MaxBytes && m_bytes > 0) {
        Rotate();
        if (!m_file.is_open()) {
            m_healthy = false;
            return;
        }
    }
    m_file << line << '\n';
    m_file.flush();
    m_healthy = m_healthy && m_file.good();
    m_bytes += line.size() + 1;
}

void LogFile::Rotate() {
    m_file.close();
    std::error_code ignored;
    fs::remove(Kept(m_path, KeptFiles), ignored);
    // Runs from oldest to newest, .2 to .3 before .1 to .2, so no file overwrites one still to be
    // moved.
    for (int number = KeptFiles - 1; number >= 1; --number) {
        fs::rename(Kept(m_path, number), Kept(m_path, number + 1), ignored);
    }
    fs::rename(m_path, Kept(m_path, 1), ignored);
    m_file.open(m_path, std::ios::trunc | std::ios::binary);
    m_bytes = 0;
}

} // namespace tessivane
