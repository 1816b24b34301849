#pragma once

// SnapCarousel: the shared part of the two snapping carousels (`swipe` and
// `swipeWithoutScalingSize`). A horizontal scroll bar runs over a row of
// items, the children of this component's object: item i of n sits at
// i / (n - 1) on the bar. While the finger is down the bar follows it; once
// it is lifted the bar glides, 10 % a frame, to the item nearest the last
// position. A started glide also pulls the bar toward one chosen item for a
// second. With fewer than two items there is nothing to snap to and no item
// is ever selected.
//
// Wiring (scene builder): `scrollbar`, the object carrying the Scrollbar;
// `imageContent`, the object whose children are the items' pictures, in
// the items' order. What a selected item looks like is up to the subclass.

#include "engine/Component.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace tessivane {

class Button;
class GameObject;
class Scrollbar;

class SnapCarousel : public Component {
public:
    // Share of the remaining way a snapping step covers each frame.
    static constexpr float kSnapShare = 0.1f;
    // Seconds a started glide keeps pulling.
    static constexpr float kGlideSeconds = 1.0f;

    // --- set by the scene builder ---
    GameObject* scrollbar = nullptr;
    GameObject* imageContent = nullptr;

    void Update() override;

    // --- state (front end, tests) ---
    float scrollPosition() const noexcept { return m_scrollPosition; }
    const std::vector<float>& positions() const noexcept { return m_positions; }
    bool gliding() const noexcept { return m_gliding; }
    float glideTime() const noexcept { return m_glideTime; }
    Button* tappedButton() const noexcept { return m_tappedButton; }
    std::size_t tappedIndex() const noexcept { return m_tappedIndex; }

    // Place on the bar of item `index` of `count` (count of at least 2).
    static float PositionOf(std::size_t index, std::size_t count);

protected:
    Scrollbar* Bar() const;
    // Starts pulling the bar toward item `index`, remembered with its button.
    void StartGlide(Button* button, std::size_t index);
    void SetScrollPosition(float position) noexcept { m_scrollPosition = position; }

    // The item the current scroll position lies on, if any.
    std::optional<std::size_t> SelectedItem() const;
    // Looks of the selected item and the others, once per frame.
    virtual void ShowSelection(std::size_t selected) = 0;

    GameObject* Item(std::size_t index) const;
    GameObject* Picture(std::size_t index) const;

private:
    void RebuildPositions();
    void Glide();
    void FollowOrSnap();
    bool OnItem(std::size_t index) const;

    float m_scrollPosition = 0.0f;
    std::vector<float> m_positions;
    float m_halfGap = 0.0f;
    bool m_gliding = false;
    float m_glideTime = 0.0f;
    Button* m_tappedButton = nullptr;
    std::size_t m_tappedIndex = 0;
};

} // namespace tessivane
