/*
 * Keeps the screen size and capture hook in one process-wide state that the static methods read
 * and replace.
 */
#include "engine/Screen.hpp"

#include "base/ArgumentOutOfRangeException.hpp"
#include "engine/Debug.hpp"

namespace tessivane {

namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    Screen::CaptureHook capture;
};

// Built on the first call, so code running during static initialisation can already use it.
ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    // Both sizes are checked before either is stored, so a rejected call leaves the old size
    // whole.
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeException(width <= 0 ? "width" : "height",
                                          "The screen size must be positive.");
    }
    State().width = width;
    State().height = height;
}

void Screen::SetCaptureHook(CaptureHook hook) {
    State().capture = std::move(hook);
}

std::optional<Texture2D> Screen::Capture() {
    if (!State().capture) {
        Debug::LogWarning("the screen cannot be read: no front end is drawing");
        return std::nullopt;
    }
    return State().capture();
}

void Screen::Reset() {
    // Drops the capture hook as well as the size.
    State() = ScreenState{};
}

} // namespace tessivane
