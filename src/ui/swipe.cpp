/*
 * Highlights the chosen carousel item and answers taps on the items' buttons. ShowSelection moves
 * scale and opacity only a share of the way on each call, so the look settles over repeated calls
 * rather than at once. WhichBtnClicked finds the tapped button's place by giving it a marker name
 * and searching its row for that name, then sets the scroll position and starts the glide.
 */
#include "ui/swipe.hpp"

#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"

#include <algorithm>

namespace tessivane {

namespace {

// The search takes the first child with this name, so no other item in the row may still carry it
// when a tap is handled.
constexpr const char* kClickedName = "clicked";
constexpr const char* kDoneName = ".";

// Moves a scale a share of the way toward `target` in x and y; depth 0.
void ScaleToward(GameObject* object, float target, float share) {
    if (object == nullptr) {
        return;
    }
    const Vector2 now = object->transform.localScale.xy();
    const Vector2 next = Vector2::Lerp(now, Vector2{target, target}, share);
    object->transform.localScale = Vector3{next.x, next.y, 0.0f};
}

void AlphaToward(const GameObject* object, float target, float share) {
    if (object == nullptr) {
        return;
    }
    if (auto* group = object->GetComponent<CanvasGroup>()) {
        // With a share of 0.1, an alpha of 1.0 heading for 0.5 becomes 0.95, then 0.905: the steps
        // shrink as the target nears.
        group->alpha += (target - group->alpha) * share;
    }
}

} // namespace

void swipe::WhichBtnClicked(Button* btn) {
    if (btn == nullptr) {
        return;
    }
    // A button tapped before the last glide renamed it would still be
    // "clicked" and be found instead of this one.
    if (Button* previous = tappedButton();
        previous != nullptr && previous != btn && previous->gameObject()->name == kClickedName) {
        previous->gameObject()->name = kDoneName;
    }
    GameObject* object = btn->gameObject();
    object->name = kClickedName;
    const GameObject* row = object->parent();
    if (row == nullptr) {
        Debug::LogWarning("swipe: the tapped button has no row of items");
        return;
    }
    const auto& siblings = row->children();
    const auto found = std::find_if(siblings.begin(), siblings.end(), [](const GameObject* child) {
        return child->name == kClickedName;
    });
    const auto index = static_cast<std::size_t>(found - siblings.begin());
    const std::size_t count = gameObject()->childCount();
    // The index comes from the button's parent, the count from this object's children. An index
    // past that count sets no scroll position, though the glide still starts.
    if (count >= 2 && index < count) {
        SetScrollPosition(PositionOf(index, count));
    }
    StartGlide(btn, index);
}

void swipe::ShowSelection(std::size_t selected) {
    GameObject* item = Item(selected);
    AlphaToward(item, 1.0f, kSnapShare);
    ScaleToward(item, kSelectedScale, kSnapShare);
    ScaleToward(Picture(selected), kSelectedPictureScale, kSnapShare);
    const std::size_t count = positions().size();
    for (std::size_t other = 0; other < count; ++other) {
        if (other == selected) {
            continue;
        }
        ScaleToward(Picture(other), kOtherScale, kSnapShare);
        AlphaToward(Item(other), kOtherAlpha, kSnapShare);
        ScaleToward(Item(other), kOtherScale, kSnapShare);
    }
}

} // namespace tessivane
