/*
 * Loads the text of a data file and checks JSON values one at a time, throwing a UiDataError for a
 * value it refuses. A caller parses the text, picks fields with Member and passes each to a getter
 * together with its path. The path serves only the message, so it has to match the place the value
 * came from. The type checks end in Fail, which doesn't return, so the code after a check can rely
 * on the type.
 */
#include "ui/UiDataReader.hpp"

#include "ui/UiDataError.hpp"

#include <fstream>
#include <sstream>

namespace tessivane {

std::string UiDataReader::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw UiDataError(path.string(), "", "cannot be opened");
    }
    std::ostringstream text;
    // An empty file gives an empty string here, which Parse then refuses as invalid JSON.
    text << in.rdbuf();
    return text.str();
}

nlohmann::json UiDataReader::Parse(std::string_view text) const {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw UiDataError(m_file, "", std::string("is not valid JSON: ") + error.what());
    }
}

void UiDataReader::Fail(const std::string& path, const nlohmann::json& value,
                        const std::string& expected) const {
    // Long values are cut so the message stays readable.
    std::string shown = value.is_null() ? std::string("missing") : value.dump();
    if (shown.size() > 80) {
        // 77 bytes and the three dots make up the 80 allowed.
        shown = shown.substr(0, 77) + "...";
    }
    throw UiDataError(m_file, path, "is " + shown + ", expected " + expected);
}

const nlohmann::json& UiDataReader::Member(const nlohmann::json& object, const std::string& path,
                                           const char* key) const {
    const std::string field = path.empty() ? std::string(key) : path + "." + key;
    const auto found = object.find(key);
    if (found == object.end()) {
        // Fail prints null as "missing". A member written as null is found and returned, but the
        // getters then refuse it with the same word.
        Fail(field, nlohmann::json(), "a value");
    }
    return *found;
}

void UiDataReader::RequireObject(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_object()) {
        Fail(path, value, "an object");
    }
}

void UiDataReader::RequireArray(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_array()) {
        Fail(path, value, "an array");
    }
}

void UiDataReader::OnlyKnownMembers(const nlohmann::json& object, const std::string& path,
                                    std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (const std::string_view name : known) {
            isKnown = isKnown || key == name;
        }
        if (!isKnown) {
            // With the path "sounds[3]" and the key "volum" the message names "sounds[3].volum";
            // with an empty path it names the key alone.
            std::string field = key;
            if (!path.empty()) {
                field = path;
                field += '.';
                field += key;
            }
            throw UiDataError(m_file, field, "is not a known field (value " + value.dump() + ")");
        }
    }
}

std::string UiDataReader::String(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_string()) {
        Fail(path, value, "a text");
    }
    return value.get<std::string>();
}

bool UiDataReader::Bool(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_boolean()) {
        Fail(path, value, "true or false");
    }
    return value.get<bool>();
}

float UiDataReader::Number(const nlohmann::json& value, const std::string& path, float minimum,
                           float maximum) const {
    if (!value.is_number()) {
        Fail(path, value, "a number");
    }
    const double number = value.get<double>();
    // The negated form refuses NaN too. The comparison is made in double, before narrowing: with a
    // maximum of 60, the value 60.000001 is refused although it would become exactly 60 as a
    // float.
    if (!(number >= minimum && number <= maximum)) {
        std::ostringstream range;
        range << "a number from " << minimum << " to " << maximum;
        Fail(path, value, range.str());
    }
    return static_cast<float>(number);
}

} // namespace tessivane
