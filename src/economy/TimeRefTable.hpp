#pragma once

// TimeRefTable: the cycle time in seconds of each sales-speed step.
//
// Indexed by FloorInformation::Marketing (steps 1-31 are reachable by
// purchases); the values decrease with the step.

#include <vector>

namespace tessivane {

struct TimeRefTable {
    std::vector<float> timeRef;
};

} // namespace tessivane
