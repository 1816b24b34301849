/*
 * Ends the first run in the shared game state once a company has a name; the mission and save
 * steps are skipped when their component is absent.
 */
#include "ui/FirstRunTutorialStandIn.hpp"

#include "economy/GameManager.hpp"
#include "engine/Scene.hpp"
#include "goals/MissionHandler.hpp"
#include "state/GameData.hpp"

namespace tessivane {

void FirstRunTutorialStandIn::Awake() {
    if (_missions == nullptr && scene() != nullptr) {
        _missions = scene()->FindObjectOfType<MissionHandler>();
    }
}

void FirstRunTutorialStandIn::FoundingDone() const {
    GameInformation& info = GameData::dataInstance().gameInfo;
    if (!info.hasName) {
        return; // no company was founded
    }
    info.tutorialFinised = true;
    if (_missions != nullptr) {
        _missions->DrawFirstMissions();
    }
    // Saving comes last so the stored state includes the flag set above.
    if (_gManager != nullptr) {
        _gManager->OnDiskSave();
    }
}

} // namespace tessivane
