/*
 * Resolves anchors, offset, size and pivot against a parent rectangle: the size and the pivot
 * point are found separately, and the corner follows from both.
 */
#include "engine/RectTransform.hpp"

namespace tessivane {

namespace {

Vector2 AnchorPoint(const Rect& parent, Vector2 anchor) {
    return parent.min() + Vector2::Scale(parent.size(), anchor);
}

} // namespace

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    const Vector2 spanned = AnchorPoint(parentRect, anchorMax) - AnchorPoint(parentRect, anchorMin);
    return spanned + sizeDelta;
}

Vector2 RectTransform::PivotIn(const Rect& parentRect) const {
    const Vector2 low = AnchorPoint(parentRect, anchorMin);
    const Vector2 high = AnchorPoint(parentRect, anchorMax);
    return low + Vector2::Scale(high - low, pivot) + anchoredPosition;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size = SizeIn(parentRect);
    // The corner lies the pivot's share of the size before the pivot: 100 wide, pivot 0.5 at x =
    // 0, starts at x = -50.
    const Vector2 corner = PivotIn(parentRect) - Vector2::Scale(size, pivot);
    return {corner.x, corner.y, size.x, size.y};
}

} // namespace tessivane
