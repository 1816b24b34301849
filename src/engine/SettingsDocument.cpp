/*
 * Turns a settings map into versioned JSON text and back. Parse checks from the outside in
 * (syntax, format, version, the values object, then each value) and gives up at the first failure,
 * so a caller gets a complete map or none. UnreadableSuffix stands apart: it only names the copy
 * of a refused text.
 */
#include "engine/SettingsDocument.hpp"

#include "base/WallClock.hpp"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tessivane {

namespace {

constexpr const char* kFormat = "tessivane-settings";
constexpr int kVersion = 1;

} // namespace

std::optional<SettingsDocument::Values> SettingsDocument::Parse(const std::string& text,
                                                                std::string& damage) {
    // With exceptions switched off, bad syntax comes back as a discarded value and can be reported
    // through `damage`.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        damage = "it is not valid JSON";
        return std::nullopt;
    }
    // The object test must come first, since value() throws on any other JSON type.
    if (!root.is_object() || root.value("format", std::string()) != kFormat) {
        damage = "it is not a settings file of this game";
        return std::nullopt;
    }
    if (!root.contains("version") || root["version"] != kVersion) {
        damage = "its version is not " + std::to_string(kVersion);
        return std::nullopt;
    }
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) {
        damage = "its field 'values' is not an object";
        return std::nullopt;
    }
    Values loaded;
    // One bad value refuses the whole text: {"a": "1", "b": 2} gives nothing, although 'a' was
    // already loaded.
    for (const auto& [key, value] : values->items()) {
        if (!value.is_string()) {
            damage = "the value of '" + key + "' is not a text";
            return std::nullopt;
        }
        loaded.emplace(key, value.get<std::string>());
    }
    return loaded;
}

std::string SettingsDocument::Serialize(const Values& values) {
    // Starting from an explicit object makes an empty map come out as {}; a default json value
    // would be null, which Parse refuses.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        object[key] = value;
    }
    const nlohmann::json root = {{"format", kFormat}, {"version", kVersion}, {"values", object}};
    return root.dump(1) + "\n";
}

std::string SettingsDocument::UnreadableSuffix() {
    const DateTime now = WallClock::Now();
    std::ostringstream text;
    // setw holds for one output only and so is repeated, while setfill stays: month 3 becomes 03.
    // Two calls within the same second give the same suffix.
    text << ".unreadable-" << std::setfill('0') << std::setw(4) << now.Year() << std::setw(2)
         << now.Month() << std::setw(2) << now.Day() << '-' << std::setw(2) << now.Hour()
         << std::setw(2) << now.Minute() << std::setw(2) << now.Second();
    return text.str();
}

} // namespace tessivane
