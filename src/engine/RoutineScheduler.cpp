/*
 * Keeps started coroutines in start order and resumes each when its recorded wait is over. Start
 * and Step both go through Resume, which also handles failure and passes the end of a routine on
 * to those awaiting it. Stopping only sets a flag; Collect later destroys the frames, so a routine
 * can be stopped while it or the list is in use.
 */
#include "engine/RoutineScheduler.hpp"

#include "engine/Component.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/TypeName.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

namespace tessivane {

namespace {

// Float frame steps do not add up exactly (50 x 0.02f falls short of 1 s by
// 2e-8); a wait is over when at most this much of it is left.
constexpr double kWaitTolerance = 1e-5;

std::string Describe(const std::exception_ptr& error) {
    // An exception_ptr gives no access to its message, so it is rethrown here to be caught by
    // type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : m_entries) {
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
}

Coroutine RoutineScheduler::Start(Routine routine, Component& owner) {
    const Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->handle = handle;
    entry->owner = &owner;
    entry->id = m_nextId++;
    Routine::promise_type& promise = handle.promise();
    // Set before the first resume, because a co_await of another Routine in the body needs both
    // scheduler and owner.
    promise.scheduler = this;
    promise.owner = &owner;
    promise.id = entry->id;
    // Refers to the heap entry, not the vector slot, so it stays valid if the body starts more
    // routines and m_entries grows.
    Entry& started = *entry;
    m_entries.push_back(std::move(entry));
    m_byId.emplace(started.id, &started);
    Resume(started);
    return {this, started.id};
}

void RoutineScheduler::Stop(std::uint64_t id) {
    if (const auto found = m_byId.find(id); found != m_byId.end()) {
        found->second->stopped = true;
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& entry : m_entries) {
        if (entry->owner == &owner) {
            entry->stopped = true;
        }
    }
}

void RoutineScheduler::StopInactive() {
    for (auto& entry : m_entries) {
        // Reads the owner of stopped entries too, so a component must stay allocated until its
        // entries are collected.
        const Component& owner = *entry->owner;
        if (owner.destroyed() || !owner.gameObject()->activeInHierarchy()) {
            entry->stopped = true;
        }
    }
}

void RoutineScheduler::StopAll() {
    for (auto& entry : m_entries) {
        entry->stopped = true;
    }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const auto found = m_byId.find(id);
    return found != m_byId.end() && !found->second->stopped;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const auto& entry) { return !entry->stopped; }));
}

// A timed wait needs a later frame as well as the time: suspended in frame 7 until 2.5, it is
// ready from frame 8 on, once now reaches 2.49999. A routine that was stopped counts as ended for
// those awaiting it.
bool RoutineScheduler::IsReady(const Entry& entry, double now, std::uint64_t frame) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
        return frame > wait.sinceFrame;
    case RoutineWait::Kind::Seconds:
        return frame > wait.sinceFrame && now + kWaitTolerance >= wait.until;
    case RoutineWait::Kind::Routine:
        return !IsRunning(wait.awaited);
    }
    return true;
}

void RoutineScheduler::Step(double now, std::uint64_t frame) {
    // While this is above zero Collect returns at once, so the indexes used below stay valid.
    ++m_stepDepth;
    // Routines started during the step wait at least until the next frame,
    // so only the ones present at its start are looked at.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.stopped && !entry.running && IsReady(entry, now, frame)) {
            Resume(entry);
        }
    }
    --m_stepDepth;
    Collect();
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    // The promise is still readable after the body ends, because final_suspend suspends and leaves
    // the frame for Collect to destroy.
    Routine::promise_type& promise = entry.handle.promise();
    if (promise.error) {
        Debug::LogError("routine of " + TypeName(typeid(*entry.owner)) + " on '" +
                        entry.owner->gameObject()->name +
                        "' ended by an exception: " + Describe(promise.error));
        promise.error = nullptr;
        entry.stopped = true;
    }
    if (entry.handle.done()) {
        entry.stopped = true;
        // Recurses along a chain: if A awaits B and B awaits C, the end of C resumes B, and if B
        // then ends, A goes on in the same call.
        ResumeWaitersOf(entry.id);
    }
}

void RoutineScheduler::ResumeWaitersOf(std::uint64_t endedId) {
    // A routine that awaits another goes on in the same step the other ends.
    // NOLINTNEXTLINE(modernize-loop-convert): resumed routines may start new ones.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& waiter = *m_entries[i];
        if (waiter.stopped || waiter.running) {
            continue;
        }
        const RoutineWait& wait = waiter.handle.promise().wait;
        if (wait.kind == RoutineWait::Kind::Routine && wait.awaited == endedId) {
            Resume(waiter);
        }
    }
}

void RoutineScheduler::Collect() {
    if (m_stepDepth > 0) {
        return;
    }
    std::vector<std::unique_ptr<Entry>> ended;
    // The stable partition keeps the survivors in start order, which Step relies on. A stopped
    // routine that is still inside resume() is kept for a later collection.
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(), [](const auto& entry) {
        return !entry->stopped || entry->running;
    });
    for (auto it = keep; it != m_entries.end(); ++it) {
        m_byId.erase((*it)->id);
        ended.push_back(std::move(*it));
    }
    m_entries.erase(keep, m_entries.end());
    // Freed after the list is consistent: a local's destructor may start or
    // stop routines.
    for (auto& entry : ended) {
        entry->handle.destroy();
    }
}

} // namespace tessivane
