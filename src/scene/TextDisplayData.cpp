#include "scene/TextDisplayData.hpp"

#include <cmath>

namespace tessivane {

namespace {

constexpr float kLongestFade = 60.0f;

// An empty message would show a warning nobody can read.
std::string Message(const DataFile& file, const std::string& field) {
    std::string message = file.String(field);
    if (message.empty()) {
        file.Fail(field, file.At(field), "a non-empty text");
    }
    return message;
}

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
    data.warnings.notEnoughCoins = Message(file, "warnings.notEnoughCoins");
    data.warnings.notEnoughDiamonds = Message(file, "warnings.notEnoughDiamonds");
    data.warnings.lockedUpgrade = Message(file, "warnings.lockedUpgrade");
    return data;
}

} // namespace tessivane
