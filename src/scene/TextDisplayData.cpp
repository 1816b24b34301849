#include "scene/TextDisplayData.hpp"

#include <cmath>

namespace tessivane {

namespace {

constexpr float kLongestFade = 60.0f;

} // namespace

TextDisplayData TextDisplayData::From(const DataFile& file) {
    TextDisplayData data;
    data.warningFadeOutTime = file.Float("warningFadeOutTime");
    // A fade of 0 s would divide by zero; a very long one keeps a stale warning up.
    if (!std::isfinite(data.warningFadeOutTime) || data.warningFadeOutTime <= 0.0f ||
        data.warningFadeOutTime > kLongestFade) {
        file.Fail("warningFadeOutTime", file.At("warningFadeOutTime"),
                  "seconds above 0 and at most 60");
    }
    return data;
}

} // namespace tessivane
