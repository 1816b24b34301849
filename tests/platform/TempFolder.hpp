/*
 * Names a folder after the process id and a running number, creates it empty in the constructor
 * and deletes it in the destructor; path() and operator/ only build paths.
 */
#pragma once

// TempFolder: a fresh folder for one test, removed (with its contents,
// made writable again first) when the test ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tessivane::test {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        m_path =
            std::filesystem::temp_directory_path() /
            ("tessivane-platform-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so a folder left by a run that crashed may have the same name.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    // A second owner would delete the folder while the first still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder(TempFolder&&) = delete;
    TempFolder& operator=(TempFolder&&) = delete;
    ~TempFolder() {
        // The overloads taking an error code do not throw on a file error, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path m_path;
};

} // namespace tessivane::test
