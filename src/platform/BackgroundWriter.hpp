#pragma once

// BackgroundWriter: one worker thread that runs file writes in the order
// they were handed in, so that a large write never holds up a frame. The
// game never sees the thread: it hands in a job and, on its own thread,
// collects the finished results with TakeFinished (each job's number,
// whether it worked and why not). The destructor finishes every job that
// was handed in before it returns, so nothing is lost at exit.
//
// Where there are no threads (the web build without pthreads; its files
// live in memory, so a write is quick) a job runs as it is handed in, and
// its result is collected the same way.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define TESSIVANE_HAS_THREADS 1
#else
#define TESSIVANE_HAS_THREADS 0
#endif

namespace tessivane {

class BackgroundWriter {
public:
    // Returns true on success, else false with the reason in its argument.
    using Job = std::function<bool(std::string& error)>;
    struct Result {
        std::uint64_t job = 0;
        bool ok = false;
        std::string error;
    };

    BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    BackgroundWriter(BackgroundWriter&&) = delete;
    BackgroundWriter& operator=(BackgroundWriter&&) = delete;
    ~BackgroundWriter();

    std::uint64_t Submit(Job job);
    std::vector<Result> TakeFinished();
    // Blocks until every job handed in so far has finished.
    void WaitIdle();

private:
    void Run();
    void RunOne(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<std::uint64_t, Job>> m_jobs;
    std::vector<Result> m_finished;
    std::uint64_t m_next = 0;
    bool m_busy = false;
    bool m_stopping = false;
#if TESSIVANE_HAS_THREADS
    std::thread m_thread; // last: starts once the members above exist
#endif
};

} // namespace tessivane
