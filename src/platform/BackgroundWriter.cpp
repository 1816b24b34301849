/*
 * Jobs pass through one queue under m_mutex: Submit numbers and appends them, RunOne takes the
 * oldest, runs it unlocked and files the result for TakeFinished. With threads, Run calls RunOne
 * in a loop on the worker; without, Submit calls it directly.
 */
#include "platform/BackgroundWriter.hpp"

#include <exception>
#include <utility>

namespace tessivane {

#if TESSIVANE_HAS_THREADS
BackgroundWriter::BackgroundWriter() : m_thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}
#else
BackgroundWriter::BackgroundWriter() = default;
BackgroundWriter::~BackgroundWriter() = default;
#endif

std::uint64_t BackgroundWriter::Submit(Job job) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(m_mutex);
        number = ++m_next;
        m_jobs.emplace_back(number, std::move(job));
    }
#if TESSIVANE_HAS_THREADS
    m_wake.notify_one();
#else
    std::unique_lock lock(m_mutex);
    RunOne(lock);
#endif
    return number;
}

std::vector<BackgroundWriter::Result> BackgroundWriter::TakeFinished() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
}

void BackgroundWriter::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void BackgroundWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // The empty queue ends the loop, not m_stopping alone, so jobs still queued at shutdown
        // run first.
        if (m_jobs.empty()) {
            return; // stopping, and every job is done
        }
        RunOne(lock);
    }
}

// Runs the oldest job with the lock released; the lock is held on entry and exit.
void BackgroundWriter::RunOne(std::unique_lock<std::mutex>& lock) {
    auto [number, job] = std::move(m_jobs.front());
    m_jobs.pop_front();
    // The job has left the queue but is not done; without this flag WaitIdle could return while it
    // runs.
    m_busy = true;
    lock.unlock();
    Result result{number, false, {}};
    try {
        // A std::exception that left the worker's function would end the program, so it becomes a
        // failed result; ok is still false then.
        result.ok = job(result.error);
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    lock.lock();
    m_finished.push_back(std::move(result));
    m_busy = false;
    if (m_jobs.empty()) {
        m_idle.notify_all();
    }
}

} // namespace tessivane
