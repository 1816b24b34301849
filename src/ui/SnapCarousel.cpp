/*
 * Keeps a scroll bar resting on one of several evenly spaced items. Each frame Update recomputes
 * the item positions, applies a running glide, lets the bar follow the finger or snap, and then
 * reports the selected item to the subclass. The stored scroll position, not the bar's current
 * value, decides which item counts as selected, and it changes here only while the finger is down.
 */
#include "ui/SnapCarousel.hpp"

#include "engine/Button.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Time.hpp"

#include <algorithm>
#include <string>

namespace tessivane {

namespace {

float Toward(float from, float to, float share) {
    return from + (to - from) * std::clamp(share, 0.0f, 1.0f);
}

} // namespace

// Of 5 items, item 1 sits at 1 / 4 = 0.25. A count of 1 would divide by zero.
float SnapCarousel::PositionOf(std::size_t index, std::size_t count) {
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

Scrollbar* SnapCarousel::Bar() const {
    return scrollbar == nullptr ? nullptr : scrollbar->GetComponent<Scrollbar>();
}

GameObject* SnapCarousel::Item(std::size_t index) const {
    return index < gameObject()->childCount() ? gameObject()->GetChild(index) : nullptr;
}

GameObject* SnapCarousel::Picture(std::size_t index) const {
    if (imageContent == nullptr || index >= imageContent->childCount()) {
        return nullptr;
    }
    return imageContent->GetChild(index);
}

void SnapCarousel::Update() {
    // Comes first because the steps below index m_positions, and the number of children may have
    // changed since the last frame.
    RebuildPositions();
    if (m_gliding) {
        Glide();
    }
    FollowOrSnap();
    if (const auto selected = SelectedItem()) {
        Debug::LogWarning("Current Selected Level" + std::to_string(*selected));
        ShowSelection(*selected);
    }
}

void SnapCarousel::RebuildPositions() {
    const std::size_t count = gameObject()->childCount();
    m_positions.clear();
    m_halfGap = 0.0f;
    if (count < 2) {
        return; // no gap between items: nothing is ever selected
    }
    // With 5 items the gap is 0.25 and half of it 0.125, so item 1 owns the stretch from 0.125 to
    // 0.375.
    m_halfGap = 0.5f / static_cast<float>(count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        m_positions.push_back(PositionOf(i, count));
    }
}

bool SnapCarousel::OnItem(std::size_t index) const {
    const float position = m_positions[index];
    // Both bounds are exclusive, so neighbouring items do not both match; a position exactly
    // halfway between two belongs to neither.
    return m_scrollPosition < position + m_halfGap && m_scrollPosition > position - m_halfGap;
}

std::optional<std::size_t> SnapCarousel::SelectedItem() const {
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        if (OnItem(i)) {
            return i;
        }
    }
    return std::nullopt;
}

void SnapCarousel::StartGlide(Button* button, std::size_t index) {
    m_tappedButton = button;
    m_tappedIndex = index;
    m_glideTime = 0.0f;
    m_gliding = true;
}

void SnapCarousel::Glide() {
    Scrollbar* bar = Bar();
    // The item count can shrink during a glide, so the remembered index is tested again before
    // use.
    if (bar != nullptr && m_tappedIndex < m_positions.size()) {
        const float target = m_positions[m_tappedIndex];
        for (std::size_t i = 0; i < m_positions.size(); ++i) {
            if (OnItem(i)) {
                // The share is the frame time itself: at 0.02 s a frame the bar covers 2 % of the
                // remaining way.
                bar->SetValue(Toward(bar->value(), target, Time::deltaTime()));
            }
        }
    }
    if (m_tappedButton != nullptr) {
        m_tappedButton->gameObject()->name = ".";
    }
    m_glideTime += Time::deltaTime();
    if (m_glideTime > kGlideSeconds) {
        m_glideTime = 0.0f;
        m_gliding = false;
    }
}

void SnapCarousel::FollowOrSnap() {
    Scrollbar* bar = Bar();
    if (bar == nullptr) {
        return;
    }
    // While the button is held the position is only recorded, so snapping does not pull against
    // the finger.
    if (Input::GetMouseButton(0)) {
        m_scrollPosition = bar->value();
        return;
    }
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        if (OnItem(i)) {
            // From 0.40 toward an item at 0.50 one frame moves the bar to 0.41, so the steps
            // shrink as it closes in.
            bar->SetValue(Toward(bar->value(), m_positions[i], kSnapShare));
        }
    }
}

} // namespace tessivane
