/*
 * Prepares the process-wide engine state for one data folder, in an order where each step can use
 * the one before: the folder, the paths and version, the log, the sweep of leftovers, the
 * settings.
 */
#include "app/AppFolder.hpp"

#include "engine/Application.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Debug.hpp"
#include "engine/FileSettingsStore.hpp"
#include "engine/PlayerPrefs.hpp"
#include "state/save/LocalSaveStore.hpp"

#include <memory>
#include <ostream>
#include <string>

namespace tessivane {

bool AppFolder::Open(const std::filesystem::path& folder, std::ostream& err) {
    // Comes first, so a failure returns before any global state has changed.
    if (!DataFolder::Ensure(folder)) {
        err << "tessivane: cannot create the data folder " << folder.string() << '\n';
        return false;
    }
    Application::SetPersistentDataPath(folder);
    Application::SetVersion(TESSIVANE_VERSION);
    // Set before the sweep below, whose messages go through Debug::Log.
    Debug::SetLogFile(Debug::LogFileIn(folder));
    // Writes that a crash interrupted leave their temporary files behind.
    for (const std::filesystem::path& shelf :
         {folder / LocalSaveStore::ShelfFolderName, folder / "cloud"}) {
        if (const int removed = AtomicFile::RemoveLeftovers(shelf); removed > 0) {
            Debug::Log("Removed " + std::to_string(removed) +
                       " temporary file(s) of interrupted writes from " + shelf.string() + ".");
        }
    }
    PlayerPrefs::Install(std::make_shared<FileSettingsStore>(FileSettingsStore::FileIn(folder)));
    return true;
}

} // namespace tessivane
