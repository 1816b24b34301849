/*
 * Counts the area the two pictures do not share as differing, then compares the shared area pixel
 * by pixel, with alpha only on request.
 */
#include "support/PixelCompare.hpp"

#include "engine/Color32.hpp"

#include <algorithm>

namespace tessivane::test {

int DifferingPixels(const Texture2D& a, const Texture2D& b, Channels channels) {
    // For 4x2 against 2x3 this starts at 4 * 3 - 2 * 2 = 8.
    int differing = std::max(a.width(), b.width()) * std::max(a.height(), b.height()) -
                    std::min(a.width(), b.width()) * std::min(a.height(), b.height());
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const Color32 p = a.GetPixel(x, y);
            const Color32 q = b.GetPixel(x, y);
            const bool same = p.r == q.r && p.g == q.g && p.b == q.b &&
                              (channels == Channels::Colour || p.a == q.a);
            differing += same ? 0 : 1;
        }
    }
    return differing;
}

} // namespace tessivane::test
