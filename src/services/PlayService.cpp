#include "services/PlayService.hpp"

#include "base/ForeignText.hpp"
#include "engine/Application.hpp"
#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"
#include "state/save/LocalSaveStore.hpp"
#include "state/save/SaveRecordIntake.hpp"
#include "state/save/SaveRecordText.hpp"

#include <exception>
#include <string>
#include <vector>

namespace tessivane {

namespace {

constexpr std::size_t kShownMessageBytes = 1000;

} // namespace

LocalSaveStore PlayService::Local() const {
    const std::filesystem::path& data = Application::persistentDataPath();
    return LocalSaveStore(Store(), data.empty() ? std::filesystem::path()
                                                : data / LocalSaveStore::ShelfFolderName);
}

void PlayService::SaveToDisk(const GameData& gd) {
    LocalSaveStore local = Local();
    if (!m_loadedText.empty()) {
        local.MarkReadable(m_loadedText);
    }
    const std::string text = SaveRecordText::Encode(gd, codeModuleName);
    // Only the first save of a session that replaces the record keeps it:
    // the backups then reach back over the last few sessions, not minutes,
    // and the record the session started from is always among them.
    const bool replaces = local.CurrentText() != text;
    local.Store(text, /*backUpPrevious=*/!m_backedUpThisSession);
    m_backedUpThisSession = m_backedUpThisSession || replaces;
    m_loadedText = text;
    m_lastSaveFailed = !local.Flush();
    if (m_lastSaveFailed) {
        Debug::LogWarning("The local save could not be written to the settings store.");
        Notify(std::string(SaveFailedNotice));
    }
}

void PlayService::SaveProgressNow(const GameData& gd) {
    SaveToDisk(gd);
    if (!m_lastSaveFailed) {
        Notify(std::string(SavedNotice));
    }
}

void PlayService::Notify(const std::string& text) const {
    if (onNotice) {
        onNotice(text);
    }
}

bool PlayService::LoadNewestReadableBackup(const LocalSaveStore& local) {
    for (const LocalSaveStore::Entry& backup : local.Backups()) {
        try {
            const SaveRecordIntake::Admitted admitted = SaveRecordIntake::FromText(backup.text);
            GameData::SetDataToDataInstance(admitted.data);
            m_loadedText.clear(); // the current record is still the unreadable one
            Debug::LogWarning("The local save could not be read; backup " +
                              std::to_string(backup.number) + " of " + backup.time +
                              " was loaded instead.");
            Notify("Your save could not be read. The backup of " + backup.time + " was loaded.");
            return true;
        } catch (const std::exception&) {
            continue; // an older backup may still be readable
        }
    }
    return false;
}

void PlayService::LoadFromDisk() {
    LocalSaveStore local = Local();
    local.MoveKeysToShelf();
    const std::string text = local.CurrentText();
    if (SaveRecordText::IsBlank(text)) {
        // No record but backups: the store lost it (it was damaged and set aside).
        if (!LoadNewestReadableBackup(local)) {
            InstallFresh();
        }
        return;
    }
    try {
        const SaveRecordIntake::Admitted admitted = SaveRecordIntake::FromText(text);
        for (const auto& repair : admitted.repairs.All()) {
            Debug::LogWarning("The local save held a value out of range: " +
                              SaveRecordRepairs::Describe(repair));
        }
        GameData::SetDataToDataInstance(admitted.data);
        m_loadedText = text;
        return;
    } catch (const std::exception& error) {
        const std::string kept = local.KeepUnreadable(text);
        const bool durable = local.Flush();
        Debug::LogWarning("The local save could not be read (" +
                          ForeignText::Escaped(error.what(), kShownMessageBytes) +
                          "); it was kept under \"" + kept + "\"" +
                          (durable ? "" : " (not yet written to disk)") + ".");
        if (LoadNewestReadableBackup(local)) {
            return;
        }
        Debug::LogWarning("No readable backup: the game starts fresh.");
        Notify(std::string(StartedFreshNotice));
    }
    InstallFresh();
}

ISettingsStore& PlayService::Store() const {
    return m_store != nullptr ? *m_store : PlayerPrefs::store();
}

void PlayService::InstallFresh() {
    GameData::SetDataToDataInstance(GameData(), std::string(GameData::NoNameYet));
}

} // namespace tessivane
