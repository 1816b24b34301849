#pragma once

// ColorSchemeTable: the office's twelve colour schemes, the colours of a
// switch that is off and the unlock hint of each colour, read from
// data/colors.json and checked at start:
//
//   {"switches": {"disabledColor": "#RRGGBB", "disabledColorBg": "#RRGGBB"},
//    "schemes": [{"name": "...", "hint": "...", "background": "#RRGGBB[AA]",
//                 ... every field of ColorManager ...}, ... 12 entries]}
//
// A colour is hexadecimal #RRGGBB (opaque) or #RRGGBBAA. A missing field, a
// colour that is not of that form or a scheme count other than twelve
// throws DataFileError naming the field and the value.

#include "engine/Color.hpp"
#include "growth/ColorManager.hpp"
#include "scene/DataFile.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace tessivane {

struct ColorSchemeTable {
    static constexpr std::size_t kSchemeCount = 12;

    std::array<ColorManager, kSchemeCount> schemes{};
    std::array<std::string, kSchemeCount> names;
    std::array<std::string, kSchemeCount> hints; // how a locked colour is unlocked
    Color disabledColor;
    Color disabledColorBg;

    static ColorSchemeTable From(const DataFile& file);
    // "#RRGGBB" or "#RRGGBBAA" as a colour; throws for `field` otherwise.
    static Color ParseColor(const DataFile& file, const std::string& field);
};

} // namespace tessivane
