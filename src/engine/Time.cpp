/*
 * Holds one process-wide clock that moves only when a frame begins. BeginFrame sets the frame's
 * step and adds it to the total; BeginFixedStep then swaps the physics step into deltaTime, and
 * EndFixedSteps puts the frame's step back.
 */
#include "engine/Time.hpp"

#include "base/ArgumentOutOfRangeException.hpp"

namespace tessivane {

namespace {

constexpr float kDefaultFixedDeltaTime = 0.02f;
constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

struct Clock {
    float deltaTime = 0.0f;
    // Copy of the frame's step that survives while deltaTime holds the physics step.
    float frameDeltaTime = 0.0f;
    // Summed in double, so small steps are not lost as the total grows; time() narrows only the
    // result.
    double time = 0.0;
    std::uint64_t frameCount = 0;
    float fixedDeltaTime = kDefaultFixedDeltaTime;
    float maximumDeltaTime = kDefaultMaximumDeltaTime;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

} // namespace

float Time::deltaTime() {
    return TheClock().deltaTime;
}
float Time::time() {
    return static_cast<float>(TheClock().time);
}
double Time::timeAsDouble() {
    return TheClock().time;
}
std::uint64_t Time::frameCount() {
    return TheClock().frameCount;
}
float Time::fixedDeltaTime() {
    return TheClock().fixedDeltaTime;
}
float Time::maximumDeltaTime() {
    return TheClock().maximumDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeException("seconds", "fixedDeltaTime must be positive.");
    }
    TheClock().fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeException("seconds", "maximumDeltaTime must be positive.");
    }
    TheClock().maximumDeltaTime = seconds;
}

void Time::Reset() {
    // Restores the two configurable steps to their defaults along with the counters.
    TheClock() = Clock{};
}

void Time::BeginFrame(float step) {
    Clock& clock = TheClock();
    // With the default limit a step of 2 s counts as 1/3 s, and a negative one as 0, so time never
    // runs backwards. The frame is counted either way.
    const float clamped =
        step < 0.0f ? 0.0f : (step > clock.maximumDeltaTime ? clock.maximumDeltaTime : step);
    clock.deltaTime = clamped;
    clock.frameDeltaTime = clamped;
    clock.time += static_cast<double>(clamped);
    ++clock.frameCount;
}

void Time::BeginFixedStep() {
    TheClock().deltaTime = TheClock().fixedDeltaTime;
}

void Time::EndFixedSteps() {
    TheClock().deltaTime = TheClock().frameDeltaTime;
}

} // namespace tessivane
