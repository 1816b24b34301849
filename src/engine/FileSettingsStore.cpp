/*
 * Keeps settings in one file, read when the store is built and written back by Save. Load either
 * hands the parsed values to the store or calls KeepAside, which records the damage and, with
 * write access, moves the file out of the way so that a later save cannot destroy it. If that move
 * fails, saving is blocked for the life of the store. Save turns the values into text, replaces
 * the file through AtomicFile and only then marks them saved.
 */
#include "engine/FileSettingsStore.hpp"

#include "engine/AtomicFile.hpp"
#include "engine/Debug.hpp"
#include "engine/SettingsDocument.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tessivane {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    // Opened at the end so that tellg gives the size. A file that shrinks before the read makes
    // the read fail and gives nullopt, while an empty file gives an empty text.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) {
        return std::nullopt;
    }
    return text;
}

} // namespace

FileSettingsStore::FileSettingsStore(fs::path file, Access access)
    : m_file(std::move(file)), m_access(access) {
    Load();
}

fs::path FileSettingsStore::FileIn(const fs::path& folder) {
    return folder / kFileName;
}

FileSettingsStore::~FileSettingsStore() {
    if (hasUnsavedChanges()) {
        static_cast<void>(Save()); // a failure is logged; nobody is left to tell
    }
}

// --- loading -------------------------------------------------------------------

void FileSettingsStore::RemoveTemporaryFiles() const {
    // A bare file name has no parent path, and an empty path cannot be listed, so the current
    // folder is named instead.
    const fs::path folder = m_file.parent_path().empty() ? fs::path(".") : m_file.parent_path();
    const std::string prefix = AtomicFile::TemporaryPrefix(m_file);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests only the start of the name, so a file with the prefix
        // further in is left alone.
        if (name.rfind(prefix, 0) == 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

void FileSettingsStore::Load() {
    // A read-only store leaves the folder as it found it, leftover temporary files included.
    if (m_access == Access::ReadWrite) {
        RemoveTemporaryFiles();
    }
    std::error_code error;
    if (!fs::exists(m_file, error)) {
        // A missing file is not damage: nothing is recorded and nothing is moved.
        return;
    }
    if (!fs::is_regular_file(m_file, error)) {
        KeepAside("it is not a file");
        return;
    }
    // Checked before reading, so an oversized file is never loaded into memory. The shift turns
    // bytes into whole MiB: 4194304 >> 20 is 4. If the size cannot be had, the read below decides.
    if (const auto size = fs::file_size(m_file, error); !error && size > MaxFileBytes) {
        KeepAside("it is larger than " + std::to_string(MaxFileBytes >> 20U) + " MiB");
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(m_file);
    if (!text) {
        KeepAside("it cannot be read");
        return;
    }

    std::string damage;
    if (auto values = SettingsDocument::Parse(*text, damage)) {
        ReplaceValues(std::move(*values));
        return;
    }
    KeepAside(damage);
}

void FileSettingsStore::KeepAside(const std::string& reason) {
    // Recorded before the access check, so a read-only store knows the damage too although it
    // moves nothing.
    m_damage = reason;
    if (m_access == Access::ReadOnly) {
        return;
    }
    fs::path aside = m_file;
    aside += SettingsDocument::UnreadableSuffix();
    std::error_code error;
    // Looks for a free name, since a rename could replace a file kept earlier. With the plain
    // suffix taken it tries the same name with "-2", then "-3" and so on.
    for (int n = 2; fs::exists(aside, error); ++n) {
        aside = m_file;
        aside += SettingsDocument::UnreadableSuffix() + "-" + std::to_string(n);
    }
    fs::rename(m_file, aside, error);
    if (error) {
        // From here Save refuses, because writing would replace the only copy of the unreadable
        // content.
        m_readOnly = true;
        Debug::LogError("settings file " + m_file.string() + " cannot be read (" + reason +
                        ") nor moved aside (" + error.message() +
                        "); it is left untouched and nothing will be saved");
        return;
    }
    m_keptAside = aside;
    Debug::LogWarning("settings file " + m_file.string() + " cannot be read (" + reason +
                      "); it was kept as " + aside.string() + " and the settings start empty");
}

// --- saving --------------------------------------------------------------------

std::string FileSettingsStore::Serialize() const {
    return SettingsDocument::Serialize(values());
}

bool FileSettingsStore::Save() {
    // Two separate refusals: m_access is what the opener asked for, m_readOnly is set when a
    // damaged file could not be moved aside.
    if (m_access == Access::ReadOnly) {
        Debug::LogError("settings not saved: " + m_file.string() + " was opened read-only");
        return false;
    }
    if (m_readOnly) {
        Debug::LogError("settings not saved: " + m_file.string() +
                        " is an unreadable file that must not be overwritten");
        return false;
    }
    std::string contents;
    try {
        contents = Serialize();
    } catch (const nlohmann::json::exception& error) {
        // Only texts that are not UTF-8 can fail here.
        Debug::LogError(std::string("settings not saved: a key or value is not UTF-8 text (") +
                        error.what() + ")");
        return false;
    }
    if (!WriteAtomically(contents)) {
        return false;
    }
    // Reached only after the write succeeded; after a failure the changes still count as unsaved
    // and the destructor tries once more.
    MarkSaved();
    return true;
}

bool FileSettingsStore::WriteAtomically(const std::string& contents) const {
    if (const auto error = AtomicFile::Write(m_file, contents)) {
        Debug::LogError("settings not saved: " + *error);
        return false;
    }
    return true;
}

} // namespace tessivane
