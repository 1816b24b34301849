#include "state/save/LocalSaveStore.hpp"

#include "base/ArgumentException.hpp"
#include "base/DateTime.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordIntake.hpp"
#include "state/save/SaveRecordText.hpp"

#include <algorithm>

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

void LocalSaveStore::Store(std::string_view text, bool backUpPrevious) {
    const std::string previous = CurrentText();
    if (previous != text && !SaveRecordText::IsBlank(previous)) {
        if (!IsReadable(previous)) {
            KeepUnreadable(previous);
        } else if (backUpPrevious) {
            PushBackup(previous);
        }
    }
    m_store.SetString(GameData::StorageKey, text);
    m_readable = text;
}

std::string LocalSaveStore::KeepUnreadable(std::string_view text) {
    int number = 1;
    for (; m_store.HasKey(UnreadableKey(number)); ++number) {
        if (m_store.GetString(UnreadableKey(number)) == text) {
            return UnreadableKey(number);
        }
    }
    std::string key = UnreadableKey(number);
    m_store.SetString(key, text);
    m_store.SetString(TimeKey(key), Now());
    return key;
}

std::vector<LocalSaveStore::Entry> LocalSaveStore::Backups() const {
    std::vector<Entry> entries;
    for (int number = 1; number <= BackupSlots; ++number) {
        const std::string key = BackupKey(number);
        if (auto text = m_store.Find(key)) {
            entries.push_back({number, key, std::move(*text), m_store.GetString(TimeKey(key))});
        }
    }
    return entries;
}

std::vector<LocalSaveStore::Entry> LocalSaveStore::UnreadableCopies() const {
    std::vector<Entry> entries;
    for (int number = 1;; ++number) {
        const std::string key = UnreadableKey(number);
        auto text = m_store.Find(key);
        if (!text) {
            return entries;
        }
        entries.push_back({number, key, std::move(*text), m_store.GetString(TimeKey(key))});
    }
}

LocalSaveStore::Replaced LocalSaveStore::Restore(int number) {
    const auto text =
        number >= 1 && number <= BackupSlots ? m_store.Find(BackupKey(number)) : std::nullopt;
    if (!text) {
        throw ArgumentException("there is no backup " + std::to_string(number), "number");
    }
    if (!IsReadable(*text)) {
        throw ArgumentException("backup " + std::to_string(number) + " cannot be read", "number");
    }
    const std::string previous = CurrentText();
    const bool previousReadable = SaveRecordText::IsBlank(previous) || IsReadable(previous);
    Store(*text, /*backUpPrevious=*/true);
    if (SaveRecordText::IsBlank(previous)) {
        return Replaced::Nothing;
    }
    if (previous == *text) {
        return Replaced::Same;
    }
    return previousReadable ? Replaced::BackedUp : Replaced::KeptUnreadable;
}

bool LocalSaveStore::Flush() {
    return m_store.Save();
}

void LocalSaveStore::PushBackup(std::string_view text) {
    if (m_store.GetString(BackupKey(1)) == text) {
        return;
    }
    for (int number = BackupSlots; number > 1; --number) {
        const std::string older = BackupKey(number - 1);
        if (auto moved = m_store.Find(older)) {
            m_store.SetString(BackupKey(number), *moved);
            m_store.SetString(TimeKey(BackupKey(number)), m_store.GetString(TimeKey(older)));
        }
    }
    m_store.SetString(BackupKey(1), text);
    m_store.SetString(TimeKey(BackupKey(1)), Now());
}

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
    year.insert(0, 4 - std::min<std::size_t>(4, year.size()), '0');
    return year + "-" + two(now.Month()) + "-" + two(now.Day()) + " " + two(now.Hour()) + ":" +
           two(now.Minute()) + ":" + two(now.Second());
}

} // namespace tessivane
