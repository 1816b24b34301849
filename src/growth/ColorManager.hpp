#pragma once

// ColorManager: one colour scheme of the office, a value record of twelve
// colours. FloorManager::SetColor says which field paints which element;
// buttonFloorUpgrade and arrowFloorUpgrade are carried in the record but
// painted onto nothing.

#include "engine/Color.hpp"

namespace tessivane {

struct ColorManager {
    Color background;
    Color barBackground;
    Color barFill;
    Color barStripe;
    Color buttonBackground;
    Color arrowColor;
    Color productNameColor;
    Color priceMenuButtonColor;
    Color cloudColor;
    Color buttonFloorUpgrade;
    Color arrowFloorUpgrade;
    Color productionText;

    constexpr bool operator==(const ColorManager&) const = default;
};

} // namespace tessivane
