#pragma once

// FirstRunTutorialStandIn: while the game has no first-run tutorial,
// founding a company ends it at once, as the tutorial's last step would:
// the run is marked past the tutorial, the first missions are drawn and the
// state is saved. A company founded before
// is marked so when the game starts. Everything that waits for the end of
// the first-run tutorial (leaving and coming back) works from then on.

#include "engine/Component.hpp"

namespace tessivane {

class GameManager;
class MissionHandler;

class FirstRunTutorialStandIn : public Component {
public:
    GameManager* _gManager = nullptr;
    MissionHandler* _missions = nullptr; // looked up by type when created

    // After the controller has loaded the stored state, before any start.
    void Awake() override;
    // Called after the founding's confirm control.
    void FoundingDone() const;
};

} // namespace tessivane
