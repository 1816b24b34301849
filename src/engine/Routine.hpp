#pragma once

// Routine: the return type of a resumable routine, a C++20 coroutine that
// the scene steps once per frame on the main thread.
//
//     Routine Blink(Image* image) {
//         for (;;) {
//             image->enabled = !image->enabled;
//             co_await WaitForSeconds{0.5f};
//         }
//     }
//     StartCoroutine(Blink(image));
//
// A Routine does nothing until it is handed to Component::StartCoroutine,
// which runs its body at once up to the first co_await. Inside a routine,
// `co_await Other()` starts Other on the same component and waits until it
// has ended; `co_await handle` waits for a routine started earlier.

#include "base/CoroutineSupport.hpp"
#include "engine/RoutineWait.hpp"

#include <cstdint>
#include <exception>

namespace tessivane {

class Component;
class RoutineScheduler;

class Routine {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the name the language requires
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;              // an exception that ended the body
        RoutineScheduler* scheduler = nullptr; // set when started
        Component* owner = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // NOLINTNEXTLINE(readability-convert-member-functions-to-static): coroutine protocol
        std::suspend_always initial_suspend() noexcept { return {}; }
        // NOLINTNEXTLINE(readability-convert-member-functions-to-static): coroutine protocol
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to its new owner (the scheduler).
    Handle Release() noexcept;

    // --- awaiting a routine from another routine: starts it, waits for its end ---
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static): awaiter protocol
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}

    Handle m_handle;
};

} // namespace tessivane
