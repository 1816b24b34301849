/*
 * Moves ownership of coroutine frames and turns each co_await into a RoutineWait in the suspending
 * routine's promise. The scheduler later reads that record to decide when to resume, so nothing
 * here resumes the waiting routine itself.
 */
#include "engine/Routine.hpp"

#include "engine/Coroutine.hpp"
#include "engine/NextFrame.hpp"
#include "engine/RoutineScheduler.hpp"
#include "engine/Time.hpp"
#include "engine/WaitForSeconds.hpp"

namespace tessivane {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = other.m_handle;
        // Leaves the frame with one owner; otherwise both destructors would destroy it.
        other.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

Routine::Handle Routine::Release() noexcept {
    Handle handle = m_handle;
    m_handle = nullptr;
    return handle;
}

bool Routine::await_suspend(Handle awaiting) {
    Routine::promise_type& parent = awaiting.promise();
    if (parent.scheduler == nullptr || parent.owner == nullptr) {
        return false; // not a started routine: nothing to wait in
    }
    // Start runs the child up to its first suspension, so it may have ended by now. The parent
    // still counts as running meanwhile and is not resumed from inside this call.
    const Coroutine child = parent.scheduler->Start(std::move(*this), *parent.owner);
    if (!child.running()) {
        return false; // ended at once: carry on without a frame's delay
    }
    parent.wait = {RoutineWait::Kind::Routine, 0.0, Time::frameCount(), child.id()};
    return true;
}

bool Coroutine::running() const {
    return m_scheduler != nullptr && m_scheduler->IsRunning(m_id);
}

void Coroutine::await_suspend(Routine::Handle awaiting) const {
    awaiting.promise().wait = {RoutineWait::Kind::Routine, 0.0, Time::frameCount(), m_id};
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    // At scene time 2.0, a wait of 0.5 s is stored as the end time 2.5.
    routine.promise().wait = {RoutineWait::Kind::Seconds,
                              Time::timeAsDouble() + static_cast<double>(seconds),
                              Time::frameCount(), 0};
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): awaiter protocol
void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, Time::frameCount(), 0};
}

} // namespace tessivane
