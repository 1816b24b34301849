/*
 * Joins and compares whole-pixel boxes held as a corner and a size; an empty box adds nothing to a
 * union.
 */
#include "client/DrawTypes.hpp"

#include <algorithm>

namespace tessivane {

PixelBox PixelBox::Union(const PixelBox& other) const noexcept {
    if (empty()) {
        return other;
    }
    if (other.empty()) {
        return *this;
    }
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int right = std::max(x + w, other.x + other.w);
    const int bottom = std::max(y + h, other.y + other.h);
    return {left, top, right - left, bottom - top};
}

// The comparisons are inclusive: in one row, boxes at x 0 and 10, both 10 wide, touch without
// overlapping.
bool PixelBox::Touches(const PixelBox& other) const noexcept {
    return x <= other.x + other.w && other.x <= x + w && y <= other.y + other.h && other.y <= y + h;
}

} // namespace tessivane
