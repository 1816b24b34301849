#pragma once

// RoutineWait: what a suspended routine waits for. Set by the awaitables
// (WaitForSeconds, NextFrame, a Coroutine) and checked by the scheduler once
// per frame.

#include <cstdint>

namespace tessivane {

struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Routine };

    Kind kind = Kind::NextFrame;
    double until = 0.0;           // Seconds: scene time at which it is over
    std::uint64_t sinceFrame = 0; // the frame in which the routine suspended
    std::uint64_t awaited = 0;    // Routine: id of the routine waited for
};

} // namespace tessivane
