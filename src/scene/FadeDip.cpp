/*
 * Runs a fade to transparent and back as a coroutine that sets the CanvasGroup's alpha once a
 * frame.
 */
#include "scene/FadeDip.hpp"

#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Time.hpp"

#include <algorithm>

namespace tessivane {

void FadeDip::Dip() {
    StopCoroutine(m_dip);
    if (gameObject()->activeInHierarchy()) {
        m_dip = StartCoroutine(Run());
    }
}

Routine FadeDip::Run() {
    // With a duration of 0 the loop is skipped, so the division never sees a zero.
    for (float t = 0.0f; t < fadeOutSeconds; t += Time::deltaTime()) {
        SetAlpha(1.0f - t / fadeOutSeconds);
        co_await NextFrame{};
    }
    SetAlpha(0.0f);
    // Keeps the object fully hidden for a frame before it returns.
    co_await NextFrame{};
    for (float t = 0.0f; t < fadeInSeconds; t += Time::deltaTime()) {
        SetAlpha(t / fadeInSeconds);
        co_await NextFrame{};
    }
    SetAlpha(1.0f);
}

void FadeDip::SetAlpha(float alpha) const {
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

} // namespace tessivane
