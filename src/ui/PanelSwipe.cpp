#include "ui/PanelSwipe.hpp"

#include "engine/Button.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Time.hpp"

#include <algorithm>

namespace tessivane {

namespace {

// 3t^2 - 2t^3 of t limited to 0..1: eases in and out of a move.
float SmoothStep01(float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return clamped * clamped * (3.0f - 2.0f * clamped);
}

// Exact at both ends, so a finished move lands on the grid.
Vector3 Blend(Vector3 start, Vector3 end, float fraction) {
    if (fraction >= 1.0f) {
        return end;
    }
    return Vector3::Lerp(start, end, fraction);
}

} // namespace

void PanelSwipe::Start() {
    panelTransform = &transform();
    SetLocation();
}

RectTransform& PanelSwipe::Panel() const {
    return panelTransform != nullptr ? *panelTransform : transform();
}

void PanelSwipe::SetLocation() {
    const Vector2 at = Panel().anchoredPosition;
    panelLocation = Vector3{at.x, at.y, 0.0f};
}

void PanelSwipe::PlaceAt(float x) const {
    Panel().anchoredPosition = PlaceOf(x).xy();
}

void PanelSwipe::SwipeToMiddle() {
    StartMove(Vector3{Panel().anchoredPosition}, PlaceOf(kMiddleScreenX));
}

void PanelSwipe::GoToFloor(std::size_t floor) {
    SwitchButtons(false);
    StartMove(Vector3{Panel().anchoredPosition}, PlaceOf(kFloorX[floor]));
}

void PanelSwipe::SwipeBy(float offset) {
    SwitchButtons(false);
    const float target = Panel().anchoredPosition.x + offset;
    if (smoothTransition) {
        StartMove(Vector3{Panel().anchoredPosition}, PlaceOf(target));
        return;
    }
    PlaceAt(target);
    BlockEnds(target);
    SwitchButtons(true);
}

void PanelSwipe::StartMove(Vector3 start, Vector3 end) {
    // A new move replaces a running one: two moves would fight over the
    // panel, and the first to end would free the arrows mid-move.
    StopCoroutine(m_move);
    if (timeToMove > 0.0f) {
        m_move = StartCoroutine(SmoothMove(start, end));
        if (m_move) {
            return;
        }
    }
    // No time to move, or a panel that cannot run routines now (inactive):
    // land at once rather than leave the arrows switched off.
    Panel().anchoredPosition = end.xy();
    BlockEnds(end.x);
    SwitchButtons(true);
}

Routine PanelSwipe::SmoothMove(Vector3 start, Vector3 end) {
    BlockEnds(end.x);
    float t = 0.0f;
    while (t <= 1.0f) {
        t += Time::deltaTime() / timeToMove;
        Panel().anchoredPosition = Blend(start, end, SmoothStep01(t)).xy();
        co_await NextFrame{};
    }
    SwitchButtons(true);
}

void PanelSwipe::SwitchButtons(bool on) const {
    for (Button* button : {Left, Right}) {
        if (button != nullptr) {
            button->enabled = on;
        }
    }
}

void PanelSwipe::BlockEnds(float targetX) const {
    if (Left != nullptr) {
        Left->interactable = targetX != kLeftEndX;
    }
    if (Right != nullptr) {
        Right->interactable = targetX != kRightEndX;
    }
}

} // namespace tessivane
