#include "base/WallClock.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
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

// How far the local time zone is ahead of UTC at a moment: the local
// calendar fields less the UTC ones of the same time_t. A moment the time_t
// cannot hold is moved by whole 28-year cycles into its range first.
TimeSpan ZoneOffsetAt(std::int64_t unixSeconds) {
    constexpr std::int64_t kCycle = 883'612'800; // 28 Julian years of seconds
    constexpr auto kLargest = static_cast<std::int64_t>(std::numeric_limits<std::time_t>::max());
    constexpr auto kSmallest = static_cast<std::int64_t>(std::numeric_limits<std::time_t>::min());
    std::int64_t seconds = unixSeconds;
    while (seconds > kLargest - 86'400) {
        seconds -= kCycle;
    }
    while (seconds < kSmallest + 86'400) {
        seconds += kCycle;
    }
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    std::tm utc{};
    if (localtime_r(&moment, &local) == nullptr || gmtime_r(&moment, &utc) == nullptr) {
        return TimeSpan::Zero();
    }
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    const auto fields = [](const std::tm& tm) {
        return DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        std::min(tm.tm_sec, 59));
    };
    return fields(local) - fields(utc);
}

} // namespace

DateTime WallClock::SystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto wholeSeconds = floor<seconds>(now);
    const auto subSecondTicks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now - wholeSeconds)
            .count();
    return LocalTimeOf(wholeSeconds.count(), subSecondTicks);
}

DateTime WallClock::LocalTimeOf(std::int64_t unixSeconds, std::int64_t subSecondTicks) {
    const DateTime utc =
        DateTime(1970, 1, 1).AddTicks((unixSeconds * TimeSpan::TicksPerSecond) + subSecondTicks);
    return utc + ZoneOffsetAt(unixSeconds);
}
DateTime WallClock::Now() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.manual) {
        return state.manualNow;
    }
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
