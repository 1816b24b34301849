/*
 * Turns JSON text into a BigIntParse table, stopping at the first fault. LoadFile only fetches the
 * bytes and hands them to LoadText, which checks the outer shape and then walks the array. A fresh
 * EntryReader checks each entry by itself, while the loop compares its Digit with the entry
 * accepted before it. The table is returned only after the last entry has passed.
 */
#include "numbers/BigIntParseLoader.hpp"

#include "numbers/UnitTableError.hpp"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tessivane {
namespace {

using nlohmann::json;

// Keeps references to the source name and the JSON entry, so both must outlive the reader;
// LoadText builds one per loop pass while its document is still alive.
class EntryReader {
public:
    EntryReader(const std::string& source, const json& entry, std::size_t index)
        : m_source(source), m_entry(entry), m_index(index) {}

    BigIntParseReference Read() const {
        if (!m_entry.is_object()) {
            Fail("", "entry " + Describe() + " is " + m_entry.dump() + ", expected an object");
        }
        // Runs after the object check, since only an object's items have field names as keys.
        for (const auto& [key, value] : m_entry.items()) {
            if (key != "Unit" && key != "Digit" && key != "DigitsToShow") {
                Fail(key, "unknown field in entry " + Describe() +
                              " (known: Unit, Digit, "
                              "DigitsToShow)");
            }
        }
        const json* unit = Field("Unit");
        if (!unit->is_string()) {
            Fail("Unit", "entry " + Describe() + " has Unit " + unit->dump() + ", expected a text");
        }
        // C++ leaves the order of the two Whole calls open, so when both fields are bad either one
        // may be reported.
        BigIntParseReference reference(unit->get<std::string>(), Whole("Digit"),
                                       Whole("DigitsToShow"));
        // Checked before DigitsToShow, so that the range from 1 to Digit named in the next message
        // is never empty.
        if (reference.Digit < 1) {
            Fail("Digit", "entry " + Describe() + " has Digit " + std::to_string(reference.Digit) +
                              ", it must be at least 1");
        }
        if (reference.DigitsToShow < 1 || reference.DigitsToShow > reference.Digit) {
            Fail("DigitsToShow", "entry " + Describe() + " has DigitsToShow " +
                                     std::to_string(reference.DigitsToShow) +
                                     ", it must lie between 1 and its Digit " +
                                     std::to_string(reference.Digit));
        }
        return reference;
    }

    // Also serves messages about malformed entries, so it tests for an object, the key and a text
    // before reading Unit, and otherwise gives the index alone.
    std::string Describe() const {
        std::string text = std::to_string(m_index);
        if (m_entry.is_object() && m_entry.contains("Unit") && m_entry["Unit"].is_string()) {
            text += " (unit \"" + m_entry["Unit"].get<std::string>() + "\")";
        }
        return text;
    }

    // Builds the place from index and field, such as "Definitions[2].Digit"; an empty field leaves
    // "Definitions[2]" for faults of the entry as a whole.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw UnitTableError(m_source,
                             "Definitions[" + std::to_string(m_index) + "]" +
                                 (field.empty() ? "" : "." + field),
                             problem);
    }

private:
    // The pointer leads into the entry's own JSON and is never null, because a missing field
    // throws.
    const json* Field(const char* name) const {
        const auto found = m_entry.find(name);
        if (found == m_entry.end()) {
            Fail(name, "entry " + Describe() + " has no " + name);
        }
        return &*found;
    }

    // A number written as 4.0 is held as floating point and is refused here, even though its value
    // is whole.
    std::int32_t Whole(const char* name) const {
        const json* value = Field(name);
        if (!value->is_number_integer()) {
            Fail(name, "entry " + Describe() + " has " + name + " " + value->dump() +
                           ", expected a whole number");
        }
        // The range is tested in the type the number is stored in. Read as signed at once,
        // 18446744073709551615 would wrap to -1 and pass as a 32-bit value; compared unsigned, it
        // is refused, as is 3000000000.
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                              : value->get<std::int64_t>() >= INT32_MIN &&
                                    value->get<std::int64_t>() <= INT32_MAX;
        if (!fits) {
            Fail(name, "entry " + Describe() + " has " + name + " " + value->dump() +
                           ", which does not fit a 32-bit integer");
        }
        return static_cast<std::int32_t>(value->get<std::int64_t>());
    }

    const std::string& m_source;
    const json& m_entry;
    std::size_t m_index;
};

} // namespace

BigIntParse BigIntParseLoader::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw UnitTableError(path.string(), {}, "cannot be opened");
    }
    std::stringstream text;
    text << in.rdbuf();
    // Faults in the content carry just the file name, whereas a failed open reports the whole
    // path.
    return LoadText(text.str(), path.filename().string());
}

BigIntParse BigIntParseLoader::LoadText(std::string_view text, const std::string& source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw UnitTableError(source, {}, std::string("is not valid JSON: ") + error.what());
    }
    if (!document.is_object() || !document.contains("Definitions")) {
        throw UnitTableError(source, "Definitions", "missing; expected an array of units");
    }
    // A reference into document, which therefore has to live until the loop ends.
    const json& entries = document["Definitions"];
    if (!entries.is_array()) {
        throw UnitTableError(source, "Definitions",
                             "is " + entries.dump() + ", expected an array of units");
    }

    BigIntParse table;
    table.Definitions.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const EntryReader reader(source, entries[index], index);
        BigIntParseReference reference = reader.Read();
        // The first entry has no predecessor to compare with. Comparing with the last accepted
        // entry is enough to keep the whole table ascending: Digits 4, 7, 7 fail at index 2.
        if (!table.Definitions.empty() && reference.Digit <= table.Definitions.back().Digit) {
            reader.Fail("Digit", "entry " + reader.Describe() + " has Digit " +
                                     std::to_string(reference.Digit) +
                                     ", not above the previous entry's Digit " +
                                     std::to_string(table.Definitions.back().Digit));
        }
        table.Definitions.push_back(std::move(reference));
    }
    // An empty array arrives here with no definitions, and Parse then writes numbers in full.
    return table;
}

} // namespace tessivane
