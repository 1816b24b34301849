#pragma once

// FileSettingsStore: the settings store kept in one file of the data folder.
//
// Durability: Save writes the whole store to a new temporary file in the
// same folder, flushes it to disk (fsync), renames it over the store file
// and syncs the folder. A crash at any moment leaves either the old file or
// the new one, never a mix. Leftover temporary files (from a crash, or
// anything else named like one) are removed when the store is opened and
// never read.
//
// A store file that cannot be read (damaged, foreign, not our format) is
// never overwritten: it is renamed aside to "<file>.unreadable-<time>", a
// warning says so, and the store starts empty. If it cannot be moved aside,
// the store stays read-only (Save fails) rather than destroy it.
//
// Opened ReadOnly (for a tool that only looks), the store changes nothing
// on disk: no temporary file is removed, an unreadable file stays where it
// is (damage() says why), and Save fails.
//
// File format: a JSON object {"format": "tessivane-settings", "version": 1,
// "values": {key: text, ...}}.

#include "engine/MapSettingsStore.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tessivane {

class FileSettingsStore : public MapSettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    // A larger store file is not read (it is kept aside as unreadable): the
    // game's own keys hold a few kilobytes.
    static constexpr std::uintmax_t MaxFileBytes = 16U << 20U;

    enum class Access { ReadWrite, ReadOnly };

    // Opens the store file (loading it when present).
    explicit FileSettingsStore(std::filesystem::path file, Access access = Access::ReadWrite);
    // The store file of a data folder.
    static std::filesystem::path FileIn(const std::filesystem::path& folder);
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;
    FileSettingsStore(FileSettingsStore&&) = delete;
    FileSettingsStore& operator=(FileSettingsStore&&) = delete;
    // Saves unsaved changes.
    ~FileSettingsStore() override;

    [[nodiscard]] bool Save() override;

    const std::filesystem::path& file() const noexcept { return m_file; }
    // Where an unreadable store file was moved at load; empty if none.
    const std::filesystem::path& keptAside() const noexcept { return m_keptAside; }
    // Why the store file could not be read; empty when it could (or is absent).
    const std::string& damage() const noexcept { return m_damage; }

private:
    void Load();
    void RemoveTemporaryFiles() const;
    void KeepAside(const std::string& reason);
    bool WriteAtomically(const std::string& contents) const;
    std::string Serialize() const;

    std::filesystem::path m_file;
    std::filesystem::path m_keptAside;
    std::string m_damage;
    Access m_access;
    bool m_readOnly = false;
};

} // namespace tessivane
