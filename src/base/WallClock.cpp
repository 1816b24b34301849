/*
 * Supplies the local time either from a frozen moment or from the system clock plus an offset. One
 * mutex-guarded state holds the mode and both values, and each public call locks it for its whole
 * duration. Advancing moves whichever value the current mode uses.
 */
#include "base/WallClock.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

namespace tessivane {
namespace {

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    DateTime manualNow;
    TimeSpan systemOffset;
};

// Built on first use, so code running during static initialization can already ask for the time.
ClockState& State() {
    static ClockState state;
    return state;
}

} // namespace

DateTime WallClock::SystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    // floor rounds down even before the epoch, so the remainder is never negative and yields 0 to
    // 9,999,999 ticks.
    const auto wholeSeconds = floor<seconds>(now);
    const auto subSecondTicks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now - wholeSeconds)
            .count();
    const auto epochSeconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    localtime_r(&epochSeconds, &local);
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    const DateTime whole(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, std::min(local.tm_sec, 59));
    return whole.AddTicks(subSecondTicks);
}

DateTime WallClock::Now() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.manual) {
        return state.manualNow;
    }
    // Called with the lock held, which works because SystemLocalNow does not touch the shared
    // state; locking this mutex again would be undefined behaviour.
    return SystemLocalNow() + state.systemOffset;
}

void WallClock::UseSystem() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    state.manual = false;
    // Clears the shift from earlier Advance calls. SetManual leaves that offset stored, unused
    // while the clock is frozen.
    state.systemOffset = TimeSpan::Zero();
}

void WallClock::SetManual(DateTime now) {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    state.manual = true;
    state.manualNow = now;
}

void WallClock::Advance(TimeSpan by) {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.manual) {
        state.manualNow = state.manualNow + by;
    } else {
        state.systemOffset = state.systemOffset + by;
    }
}

bool WallClock::IsManual() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.manual;
}

} // namespace tessivane
