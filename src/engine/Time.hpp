#pragma once

// Time: the frame clock, read by components. It is advanced only by
// Scene::Frame with the step its caller gives (real time from the front
// end, a fixed step in tests); it never reads the system clock. The wall
// clock (dates, time away) is a different clock: WallClock in base.

#include <cstdint>

namespace tessivane {

class Scene;

class Time {
public:
    // Seconds since the previous frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    // Scene time at the start of this frame, in seconds.
    static float time();
    static double timeAsDouble();
    // Frames begun so far; the first frame is frame 1.
    static std::uint64_t frameCount();

    // The physics step, 0.02 s by default.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // Longest frame step the scene accepts; a longer step (a stalled
    // process) is cut to this, so one frame never runs thousands of physics
    // steps. 1/3 s by default.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Back to the state at process start (tests).
    static void Reset();

private:
    friend class Scene;
    static void BeginFrame(float step);
    static void BeginFixedStep();
    static void EndFixedSteps();
};

} // namespace tessivane
