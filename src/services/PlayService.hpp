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

#include <string>

namespace tessivane {

class PlayService : public Component {
public:
    // The code module name written as the record's library (a setting).
    std::string codeModuleName{SaveRecordSchema::DefaultModuleName};

    // Writes gd as the current local record.
    void SaveToDisk(const GameData& gd);
    // Installs the stored record into the live state, or a fresh state
    // named "userHasNoNameYet" when nothing readable is stored.
    void LoadFromDisk();

    // The settings store to use instead of PlayerPrefs' (tests); not owned.
    void UseStore(ISettingsStore* store) { m_store = store; }

private:
    ISettingsStore& Store() const;
    static void InstallFresh();

    ISettingsStore* m_store = nullptr;
    bool m_backedUpThisSession = false;
    std::string m_loadedText; // the text LoadFromDisk read successfully
};

} // namespace tessivane
