#include "ui/FirstRunTutorialStandIn.hpp"

#include "economy/GameManager.hpp"
#include "state/GameData.hpp"

namespace tessivane {

void FirstRunTutorialStandIn::Awake() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    if (info.hasName && !info.tutorialFinised) {
        info.tutorialFinised = true;
    }
}

void FirstRunTutorialStandIn::FoundingDone() const {
    GameInformation& info = GameData::dataInstance().gameInfo;
    if (!info.hasName) {
        return; // no company was founded
    }
    info.tutorialFinised = true;
    if (_gManager != nullptr) {
        _gManager->OnDiskSave();
    }
}

} // namespace tessivane
