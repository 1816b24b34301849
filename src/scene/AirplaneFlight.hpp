#pragma once

// AirplaneFlight: the paper airplane's way across the screen. Fly() (the
// airplane Animator's trigger "GoLeft") moves the airplane from beyond the
// right edge to beyond the left one; while it is on its way the flag of its
// AirplaneBool is up, so the milestone watcher holds the next step back.

#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Routine.hpp"

namespace tessivane {

class AirplaneBool;

class AirplaneFlight : public Component {
public:
    AirplaneBool* flag = nullptr;
    float startX = 900.0f; // anchored x before and after a flight
    float endX = -900.0f;
    float duration = 3.0f; // seconds across

    void Fly();
    bool flying() const { return m_flight.running(); }

private:
    Routine Flight();
    Coroutine m_flight;
};

} // namespace tessivane
