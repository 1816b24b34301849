#pragma once

// SaveTool: the `save` command: shows, decodes, encodes and checks save
// records, and moves the stored record out of and into the settings store of
// a data folder, with its backups.
//
//   save show [--exact]            the stored state as JSON
//   save decode FILE|- [--exact]   Base64 record text -> JSON
//   save encode FILE|-             JSON -> Base64 record text
//   save check FILE|-              is it a readable record? (exit 0 or 1), and its repairs
//   save export FILE|-             the stored Base64 text out
//   save import FILE|-             a record in (checked; the previous one kept as a backup)
//   save backups                   the backups and kept unreadable values
//   save restore N                 backup N back (the current one kept as a backup)
//
// import and restore change the store, so they hold the data folder's lock
// (DataFolderLock) and refuse, changing nothing, while the game runs on it.

#include "engine/DataFolderLock.hpp"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class FileSettingsStore;
class SaveRecordRepairs;

class SaveTool {
public:
    SaveTool(std::filesystem::path dataFolder, std::ostream& out, std::ostream& err)
        : m_dataFolder(std::move(dataFolder)), m_out(out), m_err(err) {}

    // The exit status: 0 done, 1 the input or the stored record is bad, 2 usage.
    int Run(const std::vector<std::string>& args);

    // The usage of every save command, and of one of them (none for an unknown name).
    static std::string Usage();
    static std::optional<std::string> CommandUsage(std::string_view name);

private:
    int Show(bool exact);
    int Decode(const std::string& source, bool exact);
    int Encode(const std::string& source);
    int Check(const std::string& source);
    int Export(const std::string& target);
    int Import(const std::string& source);
    int Backups();
    int Restore(const std::string& which);

    std::filesystem::path StoreFile() const;
    // The folder of the backups and kept unreadable values.
    std::filesystem::path Shelf() const;
    // The stored record's text; nothing when no record is stored.
    std::optional<std::string> StoredText() const;
    int Fail(const std::string& message);
    // The data folder's lock for a command that changes the store, or
    // nothing (with a message) while the game or another command holds it.
    std::optional<DataFolderLock> HoldDataFolder(const std::string& command);
    // Throws a tool error naming the damage when the store could not be read.
    void RefuseDamaged(const FileSettingsStore& store) const;
    // What loading the record would repair, on the error stream.
    void NoteRepairs(const SaveRecordRepairs& repairs);

    std::filesystem::path m_dataFolder;
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace tessivane
