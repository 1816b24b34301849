#pragma once

// WaitForSeconds: `co_await WaitForSeconds{s}` suspends a routine until
// `s` seconds of frame time have passed. It resumes in the first frame
// whose Time::time is at least the time it started waiting plus `s` (with a
// tolerance of 10 microseconds against rounding of float frame steps), and
// never in the frame it started waiting, so a wait of 0 is one frame.

#include "engine/Routine.hpp"

namespace tessivane {

struct WaitForSeconds {
    float seconds = 0.0f;

    // NOLINTNEXTLINE(readability-convert-member-functions-to-static): awaiter protocol
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace tessivane
