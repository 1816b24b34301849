/*
 * Builds the checked colour table from a data file. From reads the switch colours, verifies the
 * number of schemes, then fills each scheme by walking kFields. Every colour goes through
 * ParseColor, which checks the text before converting it, so a bad entry stops the load instead of
 * giving a partial table.
 */
#include "scene/ColorSchemeTable.hpp"

#include <cctype>
#include <cstdint>
#include <utility>

namespace tessivane {

namespace {

using Field = Color ColorManager::*;

// Pairs each JSON key with the member it fills. A new colour needs an entry here, a larger array
// size and the key in every scheme of the file. This 12 counts fields and is independent of
// kSchemeCount.
constexpr std::array<std::pair<const char*, Field>, 12> kFields{{
    {"background", &ColorManager::background},
    {"barBackground", &ColorManager::barBackground},
    {"barFill", &ColorManager::barFill},
    {"barStripe", &ColorManager::barStripe},
    {"buttonBackground", &ColorManager::buttonBackground},
    {"arrowColor", &ColorManager::arrowColor},
    {"productNameColor", &ColorManager::productNameColor},
    {"priceMenuButtonColor", &ColorManager::priceMenuButtonColor},
    {"cloudColor", &ColorManager::cloudColor},
    {"buttonFloorUpgrade", &ColorManager::buttonFloorUpgrade},
    {"arrowFloorUpgrade", &ColorManager::arrowFloorUpgrade},
    {"productionText", &ColorManager::productionText},
}};

bool IsHexColour(const std::string& text) {
    // Seven characters are # and three pairs, nine add the alpha pair. The size is tested first,
    // so front() is not called on an empty string.
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return false;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The cast matters because isxdigit is undefined for negative char values.
        if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

float Channel(const std::string& text, std::size_t at) {
    // Expects digits already checked by IsHexColour, since stoul throws on other text. "80"
    // becomes 128 / 255, about 0.502.
    return static_cast<float>(std::stoul(text.substr(at, 2), nullptr, 16)) / 255.0f;
}

} // namespace

Color ColorSchemeTable::ParseColor(const DataFile& file, const std::string& field) {
    const std::string text = file.String(field);
    if (!IsHexColour(text)) {
        file.Fail(field, file.At(field), "a colour written #RRGGBB or #RRGGBBAA");
    }
    const float alpha = text.size() == 9 ? Channel(text, 7) : 1.0f;
    return {Channel(text, 1), Channel(text, 3), Channel(text, 5), alpha};
}

ColorSchemeTable ColorSchemeTable::From(const DataFile& file) {
    ColorSchemeTable table;
    table.disabledColor = ParseColor(file, "switches.disabledColor");
    table.disabledColorBg = ParseColor(file, "switches.disabledColorBg");

    const nlohmann::json& schemes = file.At("schemes");
    if (!schemes.is_array() || schemes.size() != kSchemeCount) {
        file.Fail("schemes", schemes, "an array of " + std::to_string(kSchemeCount) + " schemes");
    }
    for (std::size_t i = 0; i < kSchemeCount; ++i) {
        // Gives paths such as "schemes.3.background", which a failure then reports.
        const std::string scheme = "schemes." + std::to_string(i) + ".";
        table.names[i] = file.String(scheme + "name");
        table.hints[i] = file.String(scheme + "hint");
        for (const auto& [name, member] : kFields) {
            table.schemes[i].*member = ParseColor(file, scheme + name);
        }
    }
    return table;
}

} // namespace tessivane
