#pragma once

// FloorConstruction: which office level starts the construction of which
// floor, and how long in real time that construction takes.
//
//   office level   5    15    30    50     80
//   floor          1     2     3     4      5
//   seconds     1800  3600  7200  14400  28800

#include <array>
#include <cstdint>
#include <optional>

namespace tessivane {

class FloorConstruction {
public:
    struct Step {
        std::int32_t officeLevel;
        std::int32_t floor;
        std::int32_t seconds;
    };

    static constexpr std::array<Step, 5> kSteps{{
        {5, 1, 1800},
        {15, 2, 3600},
        {30, 3, 7200},
        {50, 4, 14400},
        {80, 5, 28800},
    }};

    // The construction that reaching `officeLevel` starts, if any.
    static constexpr std::optional<Step> ForOfficeLevel(std::int32_t officeLevel) {
        for (const Step& step : kSteps) {
            if (step.officeLevel == officeLevel) {
                return step;
            }
        }
        return std::nullopt;
    }

    // The construction of `floor` 1-5, if it has one.
    static constexpr std::optional<Step> ForFloor(std::int32_t floor) {
        for (const Step& step : kSteps) {
            if (step.floor == floor) {
                return step;
            }
        }
        return std::nullopt;
    }
};

} // namespace tessivane
