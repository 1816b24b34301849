/*
 * Maps a scroll bar's value to the content's height on each update and switches sections on or off
 * by whether they fit.
 */
#include "scene/ScrollContent.hpp"

#include "engine/GameObject.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Scrollbar.hpp"

namespace tessivane {

void ScrollContent::Update() {
    if (bar == nullptr) {
        return;
    }
    // With topY 0 and travel 600, a value of 0.25 puts the content at 450.
    const float y = topY + (1.0f - bar->value()) * travel;
    transform().anchoredPosition.y = y;
    if (handle != nullptr) {
        handle->transform.anchoredPosition.y = (bar->value() - 0.5f) * handleTravel;
    }
    const float half = viewHeight / 2.0f;
    for (GameObject* section : gameObject()->children()) {
        const float centre = y + section->transform.anchoredPosition.y;
        const float extent = section->transform.sizeDelta.y / 2.0f;
        // Half a unit of slack keeps rounding from hiding a section that exactly reaches the edge.
        const bool inView = centre + extent <= half + 0.5f && centre - extent >= -half - 0.5f;
        if (section->activeSelf() != inView) {
            section->SetActive(inView);
        }
    }
}

} // namespace tessivane
