#pragma once

// swipeWithoutScalingSize: the snapping carousel without highlighting: the
// selected item, the others and their pictures all settle at full size.
// Its controls pass a place on the bar to go to.
//
// Wiring (scene builder): `scrollbar` and `imageContent` (see SnapCarousel);
// the items are the children of this object; controls are bound to
// WhichBtnClicked with a place on the bar (0..1).

#include "ui/SnapCarousel.hpp"

namespace tessivane {

class swipeWithoutScalingSize : public SnapCarousel { // NOLINT(readability-identifier-naming)
public:
    // Moves the bar one step (the frame duration as the share) toward
    // `nextPoint` and makes that place the one to snap to, so the bar
    // carries on to the item there.
    void WhichBtnClicked(float nextPoint);

protected:
    void ShowSelection(std::size_t selected) override;
};

} // namespace tessivane
