#pragma once

// CloudConflict: a save of this device that the server refused because the
// slot has a newer version from elsewhere: both versions, side by side, for
// the player to keep one (the other stays as a backup slot).

#include "platform/CloudSlotInfo.hpp"
#include "platform/SavedGameSummary.hpp"

#include <string>

namespace tessivane {

struct CloudConflict {
    std::string slot;
    // This device's version.
    SavedGameSummary device;
    std::string deviceDescription; // "Saved Game at ..." as this device wrote it
    std::int64_t devicePlayedTimeTicks = 0;
    std::string deviceName;
    // The version the server holds.
    CloudSlotInfo cloud;
};

} // namespace tessivane
