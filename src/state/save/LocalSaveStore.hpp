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

#include "engine/ISettingsStore.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class LocalSaveStore {
public:
    static constexpr int BackupSlots = 5;

    struct Entry {
        int number = 0;
        std::string key;
        std::string text; // the stored Base64 text, as kept
        std::string time; // when it was kept, "YYYY-MM-DD hh:mm:ss" local time
    };

    explicit LocalSaveStore(ISettingsStore& store) : m_store(store) {}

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

    // Makes the changes durable (the settings store's Save).
    [[nodiscard]] bool Flush();

private:
    void PushBackup(std::string_view text);
    bool IsReadable(std::string_view text) const;
    static std::string Now();

    ISettingsStore& m_store;
    std::string m_readable; // a text known to be a readable record
};

} // namespace tessivane
