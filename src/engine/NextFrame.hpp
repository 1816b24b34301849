#pragma once

// NextFrame: `co_await NextFrame{}` suspends a routine until the routine
// step of the next frame.

#include "engine/Routine.hpp"

namespace tessivane {

struct NextFrame {
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static): awaiter protocol
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace tessivane
