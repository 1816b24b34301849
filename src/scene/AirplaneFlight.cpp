/*
 * Slides the airplane from startX to endX in a routine and raises the shared flag meanwhile.
 */
#include "scene/AirplaneFlight.hpp"

#include "engine/NextFrame.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Time.hpp"
#include "goals/AirplaneBool.hpp"

namespace tessivane {

void AirplaneFlight::Fly() {
    // Two flights must not both write x. The stopped one never lowers the flag; its replacement
    // does so on landing.
    StopCoroutine(m_flight);
    m_flight = StartCoroutine(Flight());
}

Routine AirplaneFlight::Flight() {
    if (flag != nullptr) {
        flag->airplaneMoving = true;
    }
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, so nothing is divided by it.
    while (elapsed < duration) {
        transform().anchoredPosition.x = startX + (endX - startX) * (elapsed / duration);
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    transform().anchoredPosition.x = startX;
    if (flag != nullptr) {
        flag->airplaneMoving = false;
    }
}

} // namespace tessivane
