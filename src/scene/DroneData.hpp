#pragma once

// DroneData: when the delivery drones come and what their taps offer, read
// from data/drones.json and checked: for drone and goldenDrone the bounds
// of the wait in whole seconds, 1 <= minTime < maxTime (maxTime is never
// drawn), and the reward kind a tap passes (1 diamonds, 2 coins).

#include "scene/DataFile.hpp"

#include <cstdint>

namespace tessivane {

struct DroneData {
    struct Kind {
        std::int32_t minTime = 0;
        std::int32_t maxTime = 0;
        std::int32_t reward = 0;
    };
    Kind drone;
    Kind goldenDrone;

    // Reads and validates; throws DataFileError naming the field and the value.
    static DroneData From(const DataFile& file);
};

} // namespace tessivane
