#include "ui/swipeWithoutScalingSize.hpp"

#include "engine/GameObject.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Time.hpp"

#include <algorithm>

namespace tessivane {

namespace {

void ScaleToFull(GameObject* object, float share) {
    if (object == nullptr) {
        return;
    }
    const Vector2 next = Vector2::Lerp(object->transform.localScale.xy(), Vector2::one(), share);
    object->transform.localScale = Vector3{next.x, next.y, 0.0f};
}

} // namespace

void swipeWithoutScalingSize::WhichBtnClicked(float nextPoint) {
    if (Scrollbar* bar = Bar()) {
        const float share = std::clamp(Time::deltaTime(), 0.0f, 1.0f);
        bar->SetValue(bar->value() + (nextPoint - bar->value()) * share);
    }
    // Without this the next frame's snapping would pull the bar straight
    // back to the item it came from, and the tap would show nothing.
    SetScrollPosition(nextPoint);
}

void swipeWithoutScalingSize::ShowSelection(std::size_t selected) {
    ScaleToFull(Item(selected), kSnapShare);
    ScaleToFull(Picture(selected), kSnapShare);
    const std::size_t count = positions().size();
    for (std::size_t other = 0; other < count; ++other) {
        if (other != selected) {
            ScaleToFull(Picture(other), kSnapShare);
            ScaleToFull(Item(other), kSnapShare);
        }
    }
}

} // namespace tessivane
