#include "app/AppFolder.hpp"

#include "engine/Application.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Debug.hpp"
#include "engine/FileSettingsStore.hpp"
#include "engine/PlayerPrefs.hpp"

#include <memory>
#include <ostream>

namespace tessivane {

bool AppFolder::Open(const std::filesystem::path& folder, std::ostream& err) {
    if (!DataFolder::Ensure(folder)) {
        err << "tessivane: cannot create the data folder " << folder.string() << '\n';
        return false;
    }
    Application::SetPersistentDataPath(folder);
    Application::SetVersion(TESSIVANE_VERSION);
    Debug::SetLogFile(Debug::LogFileIn(folder));
    PlayerPrefs::Install(std::make_shared<FileSettingsStore>(FileSettingsStore::FileIn(folder)));
    return true;
}

} // namespace tessivane
