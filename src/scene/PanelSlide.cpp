/*
 * Moves a panel's anchored y to a target, either over several frames in a coroutine or at once
 * when no slide can run.
 */
#include "scene/PanelSlide.hpp"

#include "engine/GameObject.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Time.hpp"

#include <algorithm>

namespace tessivane {

namespace {

// Eases out: fast at first, settling gently at the end.
float EaseOut(float t) {
    // The cubed remainder makes the curve: at t = 0.5 rest is 0.5, so 1 - 0.125 = 0.875 of the way
    // is already covered.
    const float rest = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - rest * rest * rest;
}

} // namespace

void PanelSlide::SlideTo(float y) {
    m_target = y;
    // Without this stop, the old slide and the new one would both write y each frame.
    StopCoroutine(m_slide);
    const float from = transform().anchoredPosition.y;
    if (duration > 0.0f && gameObject()->activeInHierarchy()) {
        m_slide = StartCoroutine(Slide(from, y));
        if (m_slide) {
            return;
        }
    }
    transform().anchoredPosition.y = y;
}

Routine PanelSlide::Slide(float from, float to) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        transform().anchoredPosition.y = from + (to - from) * EaseOut(elapsed / duration);
        co_await NextFrame{};
    }
    // Lands on the exact target, free of rounding in the interpolation.
    transform().anchoredPosition.y = to;
}

} // namespace tessivane
