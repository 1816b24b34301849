#pragma once

// SettingsDocument: the text a settings store is kept in, wherever it is
// kept (a file, a browser's storage): a JSON object {"format":
// "tessivane-settings", "version": 1, "values": {key: text, ...}}. Parse
// says why a text is not one; a store that cannot read its text keeps it
// aside under a name with UnreadableSuffix, never overwriting it.

#include <map>
#include <optional>
#include <string>

namespace tessivane {

class SettingsDocument {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // The values, or nothing with the reason in `damage` ("it is not valid
    // JSON", "the value of 'k' is not a text", ...).
    static std::optional<Values> Parse(const std::string& text, std::string& damage);
    // Throws nlohmann::json::exception for a key or value that is not UTF-8.
    static std::string Serialize(const Values& values);
    // ".unreadable-YYYYMMDD-HHMMSS" of the wall clock's time.
    static std::string UnreadableSuffix();
};

} // namespace tessivane
