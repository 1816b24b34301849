#pragma once

// PlayService: the game-services component. For now it owns the local save:
// the record of the live state as Base64 text in the settings store under
// "TessivaneProgress". Sign-in and the cloud slot join it later.
//
// A stored value that cannot be read is never lost: it is kept under a key
// of its own before anything can overwrite it, a warning goes to the log,
// and the game goes on with a fresh state. The first save of a session and
// every later replacement of a good record keep the replaced one among the
// rolling backups of LocalSaveStore.

#include "engine/Component.hpp"
#include "engine/ISettingsStore.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordSchema.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace tessivane {

class LocalSaveStore;

class PlayService : public Component {
public:
    // The code module name written as the record's library (a setting).
    std::string codeModuleName{SaveRecordSchema::DefaultModuleName};

    static constexpr std::string_view SaveFailedNotice = "Progress could not be saved!";
    static constexpr std::string_view StartedFreshNotice =
        "Your save could not be read and there is no backup. A new game starts.";

    // Shows a short notice to the player (wired by the scene; may be empty).
    std::function<void(const std::string&)> onNotice;

    // Writes gd as the current local record.
    void SaveToDisk(const GameData& gd);
    // SaveToDisk at the player's request: a notice says how it went.
    void SaveProgressNow(const GameData& gd);
    static constexpr std::string_view SavedNotice = "Progress saved";
    // The last SaveToDisk could not make the record durable.
    bool lastSaveFailed() const { return m_lastSaveFailed; }
    // Installs the stored record into the live state. When it cannot be
    // read it is kept, and the newest readable backup is installed instead;
    // without one, a fresh state named "userHasNoNameYet".
    void LoadFromDisk();

    // The settings store to use instead of PlayerPrefs' (tests); not owned.
    void UseStore(ISettingsStore* store) { m_store = store; }

private:
    ISettingsStore& Store() const;
    // The record's keys in the store, with the backups on the data folder's shelf.
    LocalSaveStore Local() const;
    static void InstallFresh();
    void Notify(const std::string& text) const;
    bool LoadNewestReadableBackup(const LocalSaveStore& local);

    ISettingsStore* m_store = nullptr;
    bool m_backedUpThisSession = false;
    bool m_lastSaveFailed = false;
    std::string m_loadedText; // the text LoadFromDisk read successfully
};

} // namespace tessivane
