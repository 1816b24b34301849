#pragma once

// BarFillInfo: the production bar as the cycle animates it: the fill image,
// the striped image scrolled over it, the fill rate and the current fill.

namespace tessivane {

class Image;
class RawImage;

struct BarFillInfo {
    RawImage* barStripes = nullptr; // striped texture drawn over the bar; scrolls
    Image* barImage = nullptr;      // the bar's fill image
    float barFillTime = 0.0f;       // fill rate in bar units per second: 1 / TimeToAutoClick
    float barFillValue = 0.0f;      // current fill, minValue..maxValue
};

} // namespace tessivane
