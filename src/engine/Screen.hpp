#pragma once

// Screen: the size of the window (pixels) and the hook that reads it into a
// picture. The front end sets both; without a front end, Capture gives
// nothing and says so on the log.

#include "engine/Texture2D.hpp"

#include <functional>
#include <optional>

namespace tessivane {

class Screen {
public:
    using CaptureHook = std::function<std::optional<Texture2D>()>;

    static int width();
    static int height();
    static void SetSize(int width, int height);

    static void SetCaptureHook(CaptureHook hook);
    // What is on the screen now, or nothing without a hook.
    static std::optional<Texture2D> Capture();

    static void Reset();
};

} // namespace tessivane
