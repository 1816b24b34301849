#pragma once

// swipe: the snapping carousel that shows its choice: the selected item
// grows to full size and full opacity and its picture to 1.2, while the
// other items shrink to 0.8 and fade to half opacity. A tap on an item's
// button glides the bar to that item.
//
// Wiring (scene builder): `scrollbar` and `imageContent` (see SnapCarousel);
// the items are the children of this object, each a Button bound to
// WhichBtnClicked with itself, and a CanvasGroup for the dimming (an item
// without one keeps its opacity).

#include "ui/SnapCarousel.hpp"

namespace tessivane {

class swipe : public SnapCarousel { // NOLINT(readability-identifier-naming)
public:
    static constexpr float kSelectedScale = 1.0f;
    static constexpr float kSelectedPictureScale = 1.2f;
    static constexpr float kOtherScale = 0.8f;
    static constexpr float kOtherAlpha = 0.5f;

    // Marks the tapped button "clicked", finds it among its siblings by that
    // name and glides the bar to its place.
    void WhichBtnClicked(Button* btn);

protected:
    void ShowSelection(std::size_t selected) override;
};

} // namespace tessivane
