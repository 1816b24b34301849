#pragma once

// RoutineScheduler: the live routines of one scene. Owns the coroutine
// frames, resumes the ones whose wait is over once per frame (in the order
// they were started), and ends routines when asked, when their component
// is destroyed or when their object is deactivated.
//
// A stopped routine never runs again; its frame (and so its locals) is
// freed at the next collection point: the end of the routine step or of
// the frame. A routine that stops itself runs on to its next co_await.

#include "engine/Coroutine.hpp"
#include "engine/Routine.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tessivane {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    RoutineScheduler(RoutineScheduler&&) = delete;
    RoutineScheduler& operator=(RoutineScheduler&&) = delete;
    ~RoutineScheduler();

    // Runs the routine's body up to its first co_await; returns its handle,
    // running or already ended.
    Coroutine Start(Routine routine, Component& owner);

    void Stop(std::uint64_t id);
    void StopAllOf(const Component& owner);
    // Ends the routines of components that are destroyed or whose object is
    // no longer active in the hierarchy.
    void StopInactive();
    void StopAll();

    bool IsRunning(std::uint64_t id) const;

    // The routine step of a frame: resumes, in start order, every routine
    // whose wait is over at scene time `now` in frame `frame`.
    void Step(double now, std::uint64_t frame);

    // Frees the frames of ended and stopped routines.
    void Collect();

    std::size_t runningCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        bool stopped = false;
        bool running = false; // inside resume(): its frame must not be freed
    };

    bool IsReady(const Entry& entry, double now, std::uint64_t frame) const;
    void Resume(Entry& entry);
    void ResumeWaitersOf(std::uint64_t endedId);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<std::uint64_t, Entry*> m_byId;
    std::uint64_t m_nextId = 1;
    int m_stepDepth = 0;
};

} // namespace tessivane
