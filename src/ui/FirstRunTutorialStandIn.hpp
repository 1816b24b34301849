#pragma once

// FirstRunTutorialStandIn: while the game has no first-run tutorial,
// founding a company ends it at once, as the tutorial's last step would:
// the run is marked past the tutorial, the first missions are drawn and the
// state is saved. Everything that waits for the end of
// the first-run tutorial (leaving and coming back) works from then on.

#include "engine/Component.hpp"

namespace tessivane {

class GameManager;
class MissionHandler;

class FirstRunTutorialStandIn : public Component {
public:
    GameManager* _gManager = nullptr;
    MissionHandler* _missions = nullptr; // looked up by type when created

    // Finds the mission component.
    void Awake() override;
    // Called after the founding's confirm control.
    void FoundingDone() const;
};

} // namespace tessivane
