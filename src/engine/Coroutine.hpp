#pragma once

// Coroutine: the handle of a started routine, returned by StartCoroutine.
// It names the routine for StopCoroutine and can be awaited from another
// routine (`co_await handle;` resumes once the routine has ended). An empty
// handle (a routine that could not start) counts as ended.

#include "engine/Routine.hpp"

#include <cstdint>

namespace tessivane {

class RoutineScheduler;

class Coroutine {
public:
    Coroutine() = default;
    Coroutine(RoutineScheduler* scheduler, std::uint64_t id) : m_scheduler(scheduler), m_id(id) {}

    // True while the routine has neither ended nor been stopped.
    bool running() const;
    std::uint64_t id() const noexcept { return m_id; }
    explicit operator bool() const noexcept { return m_id != 0; }

    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    RoutineScheduler* m_scheduler = nullptr;
    std::uint64_t m_id = 0;
};

} // namespace tessivane
