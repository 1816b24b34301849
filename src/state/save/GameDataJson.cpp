/*
 * Converts a GameData record to ordered JSON and back, with the field tables of SaveRecordLayout
 * steering both directions so that writer and reader agree on names and members. In the Exact form
 * JsonWriter first counts how often each BigInt object occurs, then writes, giving shared ones a
 * ref number; JsonReader uses that number to make the occurrences share one BigInt again. Reading
 * is strict: a missing or unknown key, a wrong type or an out-of-range number ends it with a
 * SaveJsonError that names the place. Counts and refs belong to one document, so each conversion
 * creates its own writer or reader.
 */
#include "state/save/GameDataJson.hpp"

#include "base/Exception.hpp"
#include "base/FloatChars.hpp"
#include "state/save/SaveJsonError.hpp"
#include "state/save/SaveRecordLayout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>

namespace tessivane {

namespace {

using Json = nlohmann::ordered_json;

// What a bad value was, short enough for one line.
std::string Shown(const Json& value) {
    // The limit counts bytes of the dumped JSON, quotes included: a dump of 100 bytes is shown as
    // its first 60 plus the three dots.
    std::string text = value.dump();
    constexpr std::size_t limit = 60;
    if (text.size() > limit) {
        text = text.substr(0, limit) + "...";
    }
    return text;
}

// Being noreturn, it lets callers use the value right after their check as if the type were
// settled, with no return path for the bad case.
[[noreturn]] void Fail(const std::string& path, const std::string& expected, const Json& found) {
    throw SaveJsonError(path + ": expected " + expected + ", found " + Shown(found));
}

// The root has an empty path, so joining it with gameInfo gives "gameInfo" and not ".gameInfo";
// deeper members are separated by a dot.
std::string Join(const std::string& path, std::string_view member) {
    return path.empty() ? std::string(member) : path + "." + std::string(member);
}

// Shortest text that reads back as the same float, as a JSON number.
Json FloatJson(float value) {
    // JSON has no literal for NaN or the infinities, so they travel as three fixed texts.
    // ReadFloat compares against the same spellings; change them in both places together.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Going through the text keeps the output short: 0.1f widened directly to double would print
    // as 0.10000000149011612, while its shortest text parses to the double that prints as 0.1.
    const std::string text = FloatChars::Shortest(value);
    return std::strtod(text.c_str(), nullptr);
}

// Accepts an optional minus followed by at least one digit. Empty text, "-" alone and "+5" are
// refused; "-0" and leading zeros as in "007" pass.
bool IsDecimalInteger(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The unsigned case comes first because is_number_integer is also true for unsigned values, and
// one above the int64 maximum would turn negative in the conversion. Numbers stored as floating
// point give no value, so 5.0 is not taken for 5.
std::optional<std::int64_t> AsInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// --- GameData to JSON

class JsonWriter {
public:
    // Counting has to be finished before Root writes anything: the first occurrence of a shared
    // BigInt must carry its ref already, and only the full count shows that another one follows.
    // The Decimal form writes no refs and skips the pass.
    JsonWriter(const GameData& data, GameDataJson::BigIntForm form) : m_form(form) {
        if (m_form == GameDataJson::BigIntForm::Exact) {
            Count(data.gameInfo, SaveRecordLayout::GameInformationFields());
            Count(data.floorInfo, SaveRecordLayout::FloorInformationFields());
        }
    }

    Json Root(const GameData& data) {
        Json json = Json::object();
        json["gameInfo"] = Object(data.gameInfo, SaveRecordLayout::GameInformationFields());
        json["whichFloor"] = Of(data.whichFloor);
        json["onScreenFloor"] = data.onScreenFloor;
        json["floorInfo"] = Object(data.floorInfo, SaveRecordLayout::FloorInformationFields());
        json["lastLogin"] = Of(data.lastLogin);
        return json;
    }

private:
    // How often each BigInt object occurs, in member order.
    template <typename Record>
    void Count(const Record& record, std::span<const RecordField<Record>> fields) {
        for (const auto& field : fields) {
            std::visit([&](auto Record::*member) { CountValue(record.*member); }, field.member);
        }
    }
    // Takes the field types that hold no BigInt. For the types listed below the non-template
    // overloads match equally well and therefore win. A new field type containing BigInts needs
    // its own overload here, or its numbers go uncounted.
    template <typename T>
    void CountValue(const T& /*value*/) {}
    void CountValue(const BigInt& number) {
        // A null number is written as JSON null, which has no room for a ref, so it is not
        // counted.
        if (!number.IsNull()) {
            ++m_counts[number.Identity()];
        }
    }
    void CountValue(const ProductInfo& product) {
        Count(product, SaveRecordLayout::ProductInfoFields());
    }
    void CountValue(const MissionArray& missions) {
        if (missions) {
            for (const MissionInfo& mission : *missions) {
                Count(mission, SaveRecordLayout::MissionInfoFields());
            }
        }
    }

    // Writes keys in table order, which ordered_json preserves. Nested products and missions come
    // back here through the Of overloads.
    template <typename Record>
    Json Object(const Record& record, std::span<const RecordField<Record>> fields) {
        Json json = Json::object();
        for (const auto& field : fields) {
            json[std::string(field.name)] =
                std::visit([&](auto Record::*member) { return Of(record.*member); }, field.member);
        }
        return json;
    }

    // std::visit needs one result type for all field types, so each overload returns Json. Absent
    // texts, arrays and numbers become null, which keeps them distinct from empty texts, empty
    // arrays and zero.
    static Json Of(bool value) { return value; }
    static Json Of(std::int32_t value) { return value; }
    static Json Of(float value) { return FloatJson(value); }
    static Json Of(const std::optional<std::string>& text) {
        return text ? Json(*text) : Json(nullptr);
    }

    Json Of(const BigInt& number) {
        if (number.IsNull()) {
            return nullptr;
        }
        // Decimal keeps the numeric value alone: which fields shared one object, the stored words
        // and the stored text are not written.
        if (m_form == GameDataJson::BigIntForm::Decimal) {
            return number.ToString();
        }
        const DigitsArray& digits = number.GetDigitsArray();
        Json json = Json::object();
        // The value is there for people to read; the reader rebuilds the number from words, used
        // and text, and merely checks value against the result.
        json["value"] = number.ToString();
        json["words"] = digits.m_data.ToVector();
        json["used"] = digits.m_dataUsed;
        json["text"] = Of(number.GetStringWrapper());
        // Refs are numbered from 1 in the order of first writing, and numbers that occur once get
        // none. For objects A, B, A, C, C the refs are 1, none, 1, 2, 2: try_emplace finds the
        // existing entry on a repeat, so the next number is used up only by a new object.
        if (m_counts[number.Identity()] > 1) {
            auto [entry, added] = m_refs.try_emplace(number.Identity(), m_nextRef);
            if (added) {
                ++m_nextRef;
            }
            json["ref"] = entry->second;
        }
        return json;
    }

    static Json Of(const BoolArray& flags) {
        if (!flags) {
            return nullptr;
        }
        Json json = Json::array();
        for (bool flag : *flags) {
            json.push_back(flag);
        }
        return json;
    }

    Json Of(const ProductInfo& product) {
        return Object(product, SaveRecordLayout::ProductInfoFields());
    }

    Json Of(const MissionArray& missions) {
        if (!missions) {
            return nullptr;
        }
        Json json = Json::array();
        for (const MissionInfo& mission : *missions) {
            json.push_back(Object(mission, SaveRecordLayout::MissionInfoFields()));
        }
        return json;
    }

    GameDataJson::BigIntForm m_form;
    std::unordered_map<const void*, int> m_counts;
    std::unordered_map<const void*, int> m_refs;
    int m_nextRef = 1;
};

// --- JSON to GameData

class JsonReader {
public:
    GameData Root(const Json& json) {
        static constexpr std::array<std::string_view, 5> members{
            "gameInfo", "whichFloor", "onScreenFloor", "floorInfo", "lastLogin"};
        CheckKeys(json, members, "", "GameData");
        // Starts from default parts; all five members checked above are then overwritten from the
        // JSON.
        GameData data(GameInformation{}, FloorInformation{}, std::nullopt);
        data.gameInfo = Object<GameInformation>(json.at("gameInfo"), "gameInfo",
                                                SaveRecordLayout::GameInformationFields());
        data.whichFloor = ReadFlags(json.at("whichFloor"), "whichFloor");
        data.onScreenFloor = ReadInt(json.at("onScreenFloor"), "onScreenFloor");
        data.floorInfo = Object<FloorInformation>(json.at("floorInfo"), "floorInfo",
                                                  SaveRecordLayout::FloorInformationFields());
        data.lastLogin = ReadText(json.at("lastLogin"), "lastLogin");
        return data;
    }

private:
    // The object has exactly the given keys.
    template <typename Names>
    static void CheckKeys(const Json& json, const Names& names, const std::string& path,
                          std::string_view className) {
        if (!json.is_object()) {
            Fail(path.empty() ? std::string("record") : path,
                 "an object of " + std::string(className), json);
        }
        // Missing names are looked for before unknown ones, so a misspelt key is reported as the
        // correct name missing.
        for (const auto& name : names) {
            if (!json.contains(std::string(name))) {
                throw SaveJsonError(Join(path, name) + ": missing");
            }
        }
        // All names are present at this point and keys in an object are distinct, so equal sizes
        // prove there is nothing extra. The slower search runs just to name the surplus key, for
        // example when six keys meet five names.
        if (json.size() != std::size(names)) {
            for (const auto& item : json.items()) {
                if (std::find(std::begin(names), std::end(names), item.key()) == std::end(names)) {
                    throw SaveJsonError(Join(path, item.key()) + ": not a member of " +
                                        std::string(className));
                }
            }
        }
    }

    // Checks the keys first, so that at() below finds each field and none silently keeps its
    // default. The lambda takes the field's type from the member pointer and passes it to Read,
    // which may come back here for nested records.
    template <typename Record>
    Record Object(const Json& json, const std::string& path,
                  std::span<const RecordField<Record>> fields) {
        std::vector<std::string_view> names;
        names.reserve(fields.size());
        for (const auto& field : fields) {
            names.push_back(field.name);
        }
        CheckKeys(json, names, path, ClassName<Record>());
        Record record;
        for (const auto& field : fields) {
            const Json& value = json.at(std::string(field.name));
            const std::string where = Join(path, field.name);
            std::visit(
                [&]<typename T>(T Record::*member) { record.*member = Read<T>(value, where); },
                field.member);
        }
        return record;
    }

    // Used for error messages only. The last branch stands for ProductInfo by elimination, so
    // another record type needs a branch of its own before it.
    template <typename Record>
    static std::string_view ClassName() {
        if constexpr (std::is_same_v<Record, GameInformation>) {
            return "GameInformation";
        } else if constexpr (std::is_same_v<Record, FloorInformation>) {
            return "FloorInformation";
        } else if constexpr (std::is_same_v<Record, MissionInfo>) {
            return "MissionInfo";
        } else {
            return "ProductInfo";
        }
    }

    // Picks the reader at compile time from the field's C++ type, not from what the JSON holds.
    // The final static_assert stops the build when a field table gains a type that has no branch
    // here.
    template <typename T>
    T Read(const Json& value, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                Fail(path, "true or false", value);
            }
            return value.get<bool>();
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return ReadInt(value, path);
        } else if constexpr (std::is_same_v<T, float>) {
            return ReadFloat(value, path);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            return ReadText(value, path);
        } else if constexpr (std::is_same_v<T, BigInt>) {
            return ReadNumber(value, path);
        } else if constexpr (std::is_same_v<T, BoolArray>) {
            return ReadFlags(value, path);
        } else if constexpr (std::is_same_v<T, ProductInfo>) {
            return Object<ProductInfo>(value, path, SaveRecordLayout::ProductInfoFields());
        } else {
            static_assert(std::is_same_v<T, MissionArray>);
            return ReadMissions(value, path);
        }
    }

    static std::int32_t ReadInt(const Json& value, const std::string& path) {
        // The range is checked on the 64-bit value, before narrowing: 2147483648 is refused
        // instead of wrapping to a negative number.
        const auto number = AsInt64(value);
        if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max()) {
            Fail(path, "a 32-bit integer", value);
        }
        return static_cast<std::int32_t>(*number);
    }

    static float ReadFloat(const Json& value, const std::string& path) {
        // A text other than the three special ones falls through to the number check and fails
        // there.
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text == "NaN") {
                return std::numeric_limits<float>::quiet_NaN();
            }
            if (text == "Infinity") {
                return std::numeric_limits<float>::infinity();
            }
            if (text == "-Infinity") {
                return -std::numeric_limits<float>::infinity();
            }
        }
        if (!value.is_number()) {
            Fail(path, "a number", value);
        }
        const double number = value.get<double>();
        // Casting a double beyond the float range is undefined, so 1e39 is refused here. Values
        // within the range are rounded to a float.
        if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(path, "a number in the range of a 32-bit float", value);
        }
        return static_cast<float>(number);
    }

    static std::optional<std::string> ReadText(const Json& value, const std::string& path) {
        if (value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_string()) {
            Fail(path, "a text or null", value);
        }
        return value.get<std::string>();
    }

    // Null gives an absent array and [] an empty one. An error in an element names its index, as
    // in whichFloor[2].
    static BoolArray ReadFlags(const Json& value, const std::string& path) {
        if (value.is_null()) {
            return nullptr;
        }
        if (!value.is_array()) {
            Fail(path, "an array of true/false or null", value);
        }
        auto flags = std::make_shared<std::vector<bool>>();
        flags->reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_boolean()) {
                Fail(path + "[" + std::to_string(i) + "]", "true or false", value[i]);
            }
            flags->push_back(value[i].get<bool>());
        }
        return flags;
    }

    // Not static, unlike ReadFlags: missions contain BigInts, whose refs must be looked up in this
    // reader's m_refs along with those of the other records.
    MissionArray ReadMissions(const Json& value, const std::string& path) {
        if (value.is_null()) {
            return nullptr;
        }
        if (!value.is_array()) {
            Fail(path, "an array of MissionInfo objects or null", value);
        }
        auto missions = std::make_shared<std::vector<MissionInfo>>();
        missions->reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            missions->push_back(Object<MissionInfo>(value[i], path + "[" + std::to_string(i) + "]",
                                                    SaveRecordLayout::MissionInfoFields()));
        }
        return missions;
    }

    // The text is checked before BigInt sees it, so a bad one is reported with its path.
    static BigInt FromDecimal(const Json& value, const std::string& path) {
        if (!value.is_string() || !IsDecimalInteger(value.get_ref<const std::string&>())) {
            Fail(path, "a decimal integer text", value);
        }
        return BigInt(std::string_view(value.get_ref<const std::string&>()));
    }

    // Accepts null, a decimal text or an object, and so reads both written forms without being
    // told which one was used.
    BigInt ReadNumber(const Json& value, const std::string& path) {
        if (value.is_null()) {
            return BigInt::Null();
        }
        if (value.is_string()) {
            return FromDecimal(value, path);
        }
        if (!value.is_object()) {
            Fail(path, "a decimal integer text, an exact BigInt object or null", value);
        }
        static constexpr std::array<std::string_view, 5> keys{"value", "words", "used", "text",
                                                              "ref"};
        // CheckKeys does not fit here because it demands all names, whereas an object may leave
        // some out: ref is written only for shared numbers, and value alone is enough without
        // words.
        for (const auto& item : value.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
                throw SaveJsonError(Join(path, item.key()) + ": not a member of a BigInt object");
            }
        }
        // Words take precedence over value. With neither present, the default Json() is null, and
        // FromDecimal fails at the value path.
        BigInt number = value.contains("words")
                            ? FromWords(value, path)
                            : FromDecimal(value.value("value", Json()), Join(path, "value"));
        // Catches an edit made to value but not to words, which would otherwise be ignored without
        // notice.
        if (value.contains("words") && value.contains("value") &&
            !(value.at("value").is_string() &&
              value.at("value").get_ref<const std::string&>() == number.ToString())) {
            throw SaveJsonError(Join(path, "value") + ": " + Shown(value.at("value")) +
                                " does not match its words, which hold " + number.ToString());
        }
        if (!value.contains("ref")) {
            return number;
        }
        const auto ref = AsInt64(value.at("ref"));
        if (!ref || *ref < 1) {
            Fail(Join(path, "ref"), "a positive integer", value.at("ref"));
        }
        // The first occurrence of a ref is stored and later ones return that stored number, so
        // they share one object as they did when written. A later occurrence still has to spell
        // out the same content; a difference is an error, since either version could be the
        // intended one.
        auto [entry, added] = m_refs.try_emplace(*ref, number);
        if (!added && !SameContent(entry->second, number)) {
            throw SaveJsonError(path + ": ref " + std::to_string(*ref) +
                                " differs from its first occurrence");
        }
        return entry->second;
    }

    static BigInt FromWords(const Json& value, const std::string& path) {
        const Json& words = value.at("words");
        if (!words.is_array()) {
            Fail(Join(path, "words"), "an array of 32-bit unsigned words", words);
        }
        DigitsArray digits;
        digits.m_data.reserve(words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto word = AsInt64(words[i]);
            // The words are held as int64 until checked, so both -1 and 4294967296 are caught
            // before the cast to 32 bits could change them.
            if (!word || *word < 0 || *word > std::numeric_limits<std::uint32_t>::max()) {
                Fail(Join(path, "words") + "[" + std::to_string(i) + "]", "a 32-bit unsigned word",
                     words[i]);
            }
            digits.m_data.push_back(static_cast<std::uint32_t>(*word));
        }
        if (!value.contains("used")) {
            throw SaveJsonError(Join(path, "used") + ": missing");
        }
        // The key is required even when there is no stored text: null says so explicitly, and
        // ReadText turns it into an absent value.
        if (!value.contains("text")) {
            throw SaveJsonError(Join(path, "text") + ": missing");
        }
        digits.m_dataUsed = ReadInt(value.at("used"), Join(path, "used"));
        auto text = ReadText(value.at("text"), Join(path, "text"));
        try {
            return BigInt::FromStorage(std::move(digits), std::move(text));
        } catch (const Exception& e) {
            // Translates the storage member named by the exception into the JSON key a reader of
            // the message can find; a name other than m_data is reported under used.
            const std::string member = e.ParamName() == "m_data" ? "words" : "used";
            throw SaveJsonError(Join(path, member) + ": " + e.what());
        }
    }

    // Compares the stored form, not just the numeric value: equal digits with different stored
    // texts count as different.
    static bool SameContent(const BigInt& a, const BigInt& b) {
        return a.GetDigitsArray() == b.GetDigitsArray() &&
               a.GetStringWrapper() == b.GetStringWrapper();
    }

    // Maps each ref number to the BigInt of its first occurrence; one map spans the whole
    // document, since gameInfo and floorInfo may share numbers.
    std::unordered_map<std::int64_t, BigInt> m_refs;
};

} // namespace

nlohmann::ordered_json GameDataJson::ToJson(const GameData& data, BigIntForm form) {
    return JsonWriter(data, form).Root(data);
}

GameData GameDataJson::FromJson(const nlohmann::ordered_json& json) {
    return JsonReader().Root(json);
}

// Indents by two spaces and leaves non-ASCII characters unescaped. With the replace handler,
// invalid UTF-8 in a stored text comes out as the replacement character, where the default handler
// would throw and yield no text at all.
std::string GameDataJson::ToText(const GameData& data, BigIntForm form) {
    return ToJson(data, form).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace tessivane
