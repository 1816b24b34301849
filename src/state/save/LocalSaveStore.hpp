#pragma once

// LocalSaveStore: the save record's keys in the settings store: the current
// record, a few rolling backups of good records, and kept copies of values
// that could not be read.
//
// Nothing stored is ever dropped silently. A value that cannot be read is
// copied to a key of its own before anything may overwrite it, and such a
// copy is never overwritten. The backups hold the last BackupSlots good
// records that were replaced (slot 1 the newest), so a player can go back.
//
//   TessivaneProgress                        the current record (Base64)
//   TessivaneProgress.backup.N[.time]        backups, N = 1..BackupSlots
//   TessivaneProgress.unreadable.N[.time]    kept unreadable values, N = 1, 2, ...
//
// Given a shelf folder (the game's is "saves" in its data folder), backups
// and unreadable copies are files of their own there instead, written
// atomically, so that a damaged settings store cannot take them with it
// and a huge unreadable value does not weigh on every start and save:
//
//   backup-N.txt, unreadable-N.txt           the time kept, a line break, the text
//
// At most UnreadableSlots copies are kept on the shelf (the oldest goes).
// Copies still under keys (written before the shelf) are read as well and
// move to the shelf with MoveKeysToShelf.

#include "engine/FileSettingsStore.hpp"
#include "engine/ISettingsStore.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class LocalSaveStore {
public:
    static constexpr int BackupSlots = 5;
    static constexpr int UnreadableSlots = 10;
    static constexpr std::string_view ShelfFolderName = "saves";

    struct Entry {
        int number = 0;
        std::string key;
        std::string text; // the stored Base64 text, as kept
        std::string time; // when it was kept, "YYYY-MM-DD hh:mm:ss" local time
        // A shelf file larger than MaxShelfFileBytes: left unread (`text` is
        // empty), so it is neither loaded nor written over by a copy of it.
        bool oversized = false;
    };
    // No value the store holds is larger than its file may be.
    static constexpr std::uintmax_t MaxShelfFileBytes = FileSettingsStore::MaxFileBytes + 64;

    explicit LocalSaveStore(ISettingsStore& store, std::filesystem::path shelf = {})
        : m_store(store), m_shelf(std::move(shelf)) {}

    static std::string BackupKey(int number);
    static std::string UnreadableKey(int number);

    // --- the current record
    // The stored text; empty when the key is missing.
    std::string CurrentText() const;
    bool HasCurrent() const;
    // Replaces the current record. With `backUpPrevious` the previous good
    // record becomes backup 1 first. A previous value that cannot be read
    // is kept as an unreadable copy in any case.
    void Store(std::string_view text, bool backUpPrevious);
    // The text was read successfully: storing over it needs no check.
    void MarkReadable(std::string_view text) { m_readable = text; }

    // --- kept copies
    // Keeps an unreadable value under a key of its own and returns that key;
    // a value already kept is not kept twice (its key is returned).
    std::string KeepUnreadable(std::string_view text);
    std::vector<Entry> Backups() const;
    std::vector<Entry> UnreadableCopies() const;
    // What became of the record a restore replaced.
    enum class Replaced { BackedUp, KeptUnreadable, Same, Nothing };
    // Makes backup `number` the current record again, the current one
    // becoming backup 1. Throws ArgumentException when there is no such
    // backup or it cannot be read.
    Replaced Restore(int number);
    // Makes kept unreadable copy `number` the current record, when it
    // reads now (a later version of the game may read what an earlier one
    // could not), the current one becoming backup 1; the copy stays kept.
    // Throws ArgumentException when there is no such copy or it still
    // cannot be read, saying why.
    Replaced RestoreUnreadable(int number);

    // Moves copies kept under keys onto the shelf (when there is one).
    void MoveKeysToShelf();

    // Makes the changes durable (the settings store's Save).
    [[nodiscard]] bool Flush();

private:
    Replaced Reinstate(const std::string& text);
    void PushBackup(std::string_view text);
    std::optional<Entry> ReadSlot(std::string_view kind, int number) const;
    void WriteSlot(std::string_view kind, int number, std::string_view text,
                   const std::string& time);
    void RemoveSlot(std::string_view kind, int number);
    // Moves slot `from` to `to` (a shelf file by renaming it, unread).
    void MoveSlot(std::string_view kind, int from, int to);
    std::filesystem::path ShelfFile(std::string_view kind, int number) const;
    std::vector<int> UnreadableNumbers() const;
    bool IsReadable(std::string_view text) const;
    static std::string Now();

    ISettingsStore& m_store;
    std::filesystem::path m_shelf;
    std::string m_readable; // a text known to be a readable record
};

} // namespace tessivane
