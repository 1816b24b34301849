/*
 * Replaces the current record in the settings store, first giving the old value a chance to
 * survive as a numbered copy. Store is the centre: it judges the old value, hands an unreadable
 * one to KeepUnreadable and, when asked, a good one to PushBackup, then writes the new text. Both
 * restores check their copy and end in Store through Reinstate. The slot methods below hide
 * whether a copy is a shelf file or a pair of store keys. m_readable carries the last text known
 * to be good between calls and saves decoding it again; Flush must follow for the store's changes
 * to be durable.
 */
#include "state/save/LocalSaveStore.hpp"

#include "base/ArgumentException.hpp"
#include "base/DateTime.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Debug.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordIntake.hpp"
#include "state/save/SaveRecordText.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace tessivane {

namespace {

std::string Key(std::string_view kind, int number) {
    std::string key(GameData::StorageKey);
    key += '.';
    key += kind;
    key += '.';
    key += std::to_string(number);
    return key;
}

std::string TimeKey(const std::string& key) {
    return key + ".time";
}

} // namespace

std::string LocalSaveStore::BackupKey(int number) {
    return Key("backup", number);
}

std::string LocalSaveStore::UnreadableKey(int number) {
    return Key("unreadable", number);
}

std::string LocalSaveStore::CurrentText() const {
    return m_store.GetString(GameData::StorageKey);
}

bool LocalSaveStore::HasCurrent() const {
    return m_store.HasKey(GameData::StorageKey);
}

// Storing the same text again, or over a blank value, makes no copy. An unreadable old value is
// kept even when backUpPrevious is false, since nothing could rebuild it once overwritten.
void LocalSaveStore::Store(std::string_view text, bool backUpPrevious) {
    const std::string previous = CurrentText();
    if (previous != text && !SaveRecordText::IsBlank(previous)) {
        if (!IsReadable(previous)) {
            KeepUnreadable(previous);
        } else if (backUpPrevious) {
            PushBackup(previous);
        }
    }
    // The copies come first: once this key is overwritten, the old value exists nowhere else.
    m_store.SetString(GameData::StorageKey, text);
    // The next Store replaces this text without decoding it, because IsReadable compares with
    // m_readable first.
    m_readable = text;
}

std::string LocalSaveStore::KeepUnreadable(std::string_view text) {
    const std::vector<int> numbers = UnreadableNumbers();
    // Comparing whole texts keeps a bad value that turns up on each start from filling the slots
    // with equal copies.
    for (int number : numbers) {
        if (const auto kept = ReadSlot("unreadable", number); kept && kept->text == text) {
            return kept->key;
        }
    }
    // The limit holds for the shelf alone. The numbers are sorted, so the front is the oldest, and
    // one copy goes for the one about to be added.
    if (!m_shelf.empty() && numbers.size() >= static_cast<std::size_t>(UnreadableSlots)) {
        Debug::LogWarning("Too many unreadable saves are kept: the oldest, " +
                          ShelfFile("unreadable", numbers.front()).string() + ", is removed.");
        RemoveSlot("unreadable", numbers.front());
    }
    // Counting on from the highest number keeps number order equal to age: with 1 to 10 kept, 1 is
    // removed and the new copy becomes 11, not 1.
    const int number = numbers.empty() ? 1 : numbers.back() + 1;
    WriteSlot("unreadable", number, text, Now());
    // Reading the slot back tells where WriteSlot put the copy, a file path or a store key; the
    // plain key is the answer when the slot cannot be read.
    return ReadSlot("unreadable", number)
        .value_or(Entry{number, UnreadableKey(number), {}, {}})
        .key;
}

std::vector<LocalSaveStore::Entry> LocalSaveStore::Backups() const {
    std::vector<Entry> entries;
    for (int number = 1; number <= BackupSlots; ++number) {
        if (auto entry = ReadSlot("backup", number)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

std::vector<LocalSaveStore::Entry> LocalSaveStore::UnreadableCopies() const {
    std::vector<Entry> entries;
    for (int number : UnreadableNumbers()) {
        if (auto entry = ReadSlot("unreadable", number)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

LocalSaveStore::Replaced LocalSaveStore::Restore(int number) {
    // The range is checked before the slot is read, so a number such as 0 or 6 ends as a missing
    // backup.
    const auto backup =
        number >= 1 && number <= BackupSlots ? ReadSlot("backup", number) : std::nullopt;
    const std::optional<std::string> text =
        backup ? std::optional<std::string>(backup->text) : std::nullopt;
    if (!text) {
        throw ArgumentException("there is no backup " + std::to_string(number), "number");
    }
    // An oversized entry has an empty text, so its flag is tested before the text is judged.
    if (backup->oversized || !IsReadable(*text)) {
        throw ArgumentException("backup " + std::to_string(number) + " cannot be read", "number");
    }
    // The text is already in memory, so the shift of the slots inside Store cannot change it:
    // restoring backup 5 works although backup 4 then moves onto slot 5.
    return Reinstate(*text);
}

LocalSaveStore::Replaced LocalSaveStore::RestoreUnreadable(int number) {
    const auto copy = number >= 1 ? ReadSlot("unreadable", number) : std::nullopt;
    if (!copy) {
        throw ArgumentException("there is no kept unreadable value " + std::to_string(number),
                                "number");
    }
    if (copy->oversized) {
        throw ArgumentException("kept unreadable value " + std::to_string(number) +
                                    " is larger than any record and was not read; nothing was "
                                    "changed",
                                "number");
    }
    // IsReadable would swallow the reason, so the text is decoded here to pass the message on. The
    // decoded state is dropped, and the text is stored as it was kept, without repairs.
    try {
        static_cast<void>(SaveRecordIntake::FromText(copy->text));
    } catch (const std::exception& error) {
        throw ArgumentException("kept unreadable value " + std::to_string(number) +
                                    " still cannot be read (" + error.what() +
                                    "); nothing was changed",
                                "number");
    }
    return Reinstate(copy->text);
}

LocalSaveStore::Replaced LocalSaveStore::Reinstate(const std::string& text) {
    // The old value and its readability must be taken before Store, which overwrites both the key
    // and m_readable.
    const std::string previous = CurrentText();
    const bool previousReadable = SaveRecordText::IsBlank(previous) || IsReadable(previous);
    Store(text, /*backUpPrevious=*/true);
    if (SaveRecordText::IsBlank(previous)) {
        return Replaced::Nothing;
    }
    if (previous == text) {
        return Replaced::Same;
    }
    return previousReadable ? Replaced::BackedUp : Replaced::KeptUnreadable;
}

bool LocalSaveStore::Flush() {
    return m_store.Save();
}

void LocalSaveStore::PushBackup(std::string_view text) {
    // A record equal to the newest backup is not pushed again, so repeats do not drive older,
    // different records out of the slots.
    if (const auto newest = ReadSlot("backup", 1); newest && newest->text == text) {
        return;
    }
    // The shift runs from the old end: 4 to 5, 3 to 4, 2 to 3, 1 to 2, and slot 1 is then free for
    // the new text. Starting at 1 would overwrite slot 2 before it had moved on.
    for (int number = BackupSlots; number > 1; --number) {
        MoveSlot("backup", number - 1, number);
    }
    WriteSlot("backup", 1, text, Now());
}

// WriteSlot deletes the keys once the file is written and otherwise stores the value under the
// same key again, so a failed move leaves the copy where it was. The time kept goes along
// unchanged.
void LocalSaveStore::MoveKeysToShelf() {
    if (m_shelf.empty()) {
        return;
    }
    for (int number = 1; number <= BackupSlots; ++number) {
        if (auto kept = m_store.Find(BackupKey(number))) {
            WriteSlot("backup", number, *kept, m_store.GetString(TimeKey(BackupKey(number))));
        }
    }
    for (int number = 1;; ++number) {
        auto kept = m_store.Find(UnreadableKey(number));
        if (!kept) {
            break;
        }
        WriteSlot("unreadable", number, *kept, m_store.GetString(TimeKey(UnreadableKey(number))));
    }
}

// --- slots: a file on the shelf, else a key of the store

std::filesystem::path LocalSaveStore::ShelfFile(std::string_view kind, int number) const {
    // UnreadableNumbers takes these names apart again, so the pattern must change in both places
    // together.
    return m_shelf / (std::string(kind) + "-" + std::to_string(number) + ".txt");
}

// A file on the shelf takes precedence; the store key is tried when there is no shelf, or the file
// is missing or has no first line to read.
std::optional<LocalSaveStore::Entry> LocalSaveStore::ReadSlot(std::string_view kind,
                                                              int number) const {
    if (!m_shelf.empty()) {
        const std::filesystem::path file = ShelfFile(kind, number);
        std::error_code error;
        // The size is checked before the file is opened, so a huge file costs no memory. A missing
        // file sets the error and goes on to the open, which fails in turn.
        if (const auto size = std::filesystem::file_size(file, error);
            !error && size > MaxShelfFileBytes) {
            return Entry{number, file.string(), {}, {}, true};
        }
        std::ifstream in(file, std::ios::binary);
        std::string time;
        // The first line is the time and everything after it, line breaks included, is the text.
        // Binary mode keeps the bytes as they were written.
        if (in && std::getline(in, time)) {
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            return Entry{number, file.string(), std::move(text), std::move(time)};
        }
    }
    const std::string key = Key(kind, number);
    if (auto text = m_store.Find(key)) {
        return Entry{number, key, std::move(*text), m_store.GetString(TimeKey(key))};
    }
    return std::nullopt;
}

void LocalSaveStore::WriteSlot(std::string_view kind, int number, std::string_view text,
                               const std::string& time) {
    const std::string key = Key(kind, number);
    if (!m_shelf.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(m_shelf, ignored);
        const auto error =
            AtomicFile::Write(ShelfFile(kind, number), time + "\n" + std::string(text));
        if (!error) {
            // The keys go only after the file is written. Left behind, they would be written over
            // the file by the next MoveKeysToShelf.
            m_store.DeleteKey(key); // the file holds it now
            m_store.DeleteKey(TimeKey(key));
            return;
        }
        Debug::LogWarning("A save copy could not be written to the shelf (" + *error +
                          "); it is kept in the settings store instead.");
    }
    m_store.SetString(key, text);
    m_store.SetString(TimeKey(key), time);
}

void LocalSaveStore::MoveSlot(std::string_view kind, int from, int to) {
    if (!m_shelf.empty()) {
        std::error_code error;
        // Renaming carries the time line along and also moves an oversized file, whose text is not
        // loaded.
        if (std::filesystem::is_regular_file(ShelfFile(kind, from), error)) {
            std::filesystem::rename(ShelfFile(kind, from), ShelfFile(kind, to), error);
            if (!error) {
                return;
            }
        }
    }
    // When renaming is not possible the slot is copied and the source stays, to be overwritten by
    // the next step of PushBackup. An oversized entry is skipped, as its empty text would replace
    // a real copy.
    if (const auto moved = ReadSlot(kind, from); moved && !moved->oversized) {
        WriteSlot(kind, to, moved->text, moved->time);
    }
}

// Both places are cleared, because ReadSlot would otherwise find a copy under the key once the
// file is gone.
void LocalSaveStore::RemoveSlot(std::string_view kind, int number) {
    if (!m_shelf.empty()) {
        std::error_code ignored;
        std::filesystem::remove(ShelfFile(kind, number), ignored);
    }
    m_store.DeleteKey(Key(kind, number));
    m_store.DeleteKey(TimeKey(Key(kind, number)));
}

// The numbers of the kept unreadable copies, oldest first: the files on the
// shelf and the keys 1, 2, ... of the store.
std::vector<int> LocalSaveStore::UnreadableNumbers() const {
    std::vector<int> numbers;
    for (int number = 1; m_store.HasKey(UnreadableKey(number)); ++number) {
        numbers.push_back(number);
    }
    std::error_code error;
    if (!m_shelf.empty() && std::filesystem::is_directory(m_shelf, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(m_shelf, error)) {
            const std::string name = entry.path().filename().string();
            constexpr std::string_view prefix = "unreadable-";
            constexpr std::string_view suffix = ".txt";
            // The name must be longer than prefix and suffix together, which leaves at least one
            // character for the number: "unreadable-12.txt" has 17, less 11 and 4 leaves the two
            // digits.
            if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
                continue;
            }
            const std::string digits =
                name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            int number = 0;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // The number must use up the whole middle part: "12a" stops early, a value too large
            // for int sets ec, and 0 or a negative number is refused.
            if (ec == std::errc() && end == digits.data() + digits.size() && number > 0) {
                numbers.push_back(number);
            }
        }
    }
    // A folder is listed in no fixed order and a number can exist both as a key and as a file.
    // Callers rely on front being the oldest and back the highest, and unique needs equal numbers
    // side by side.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Readable means that intake does not throw. A record whose values need repairs still counts as
// readable and goes to the backups.
bool LocalSaveStore::IsReadable(std::string_view text) const {
    if (text == m_readable) {
        return true;
    }
    try {
        static_cast<void>(SaveRecordIntake::FromText(text)); // it throws when unreadable
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string LocalSaveStore::Now() {
    const DateTime now = DateTime::Now();
    const auto two = [](int value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    std::string year = std::to_string(now.Year());
    // A year of 987 becomes "0987". The min keeps the unsigned subtraction from wrapping for a
    // year of more than four digits.
    year.insert(0, 4 - std::min<std::size_t>(4, year.size()), '0');
    return year + "-" + two(now.Month()) + "-" + two(now.Day()) + " " + two(now.Hour()) + ":" +
           two(now.Minute()) + ":" + two(now.Second());
}

} // namespace tessivane
