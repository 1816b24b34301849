/*
 * Holds one parsed JSON document and answers typed questions about the values at dotted field
 * paths in it. The getters reach a value through At, or through Array on top of At, and both rest
 * on Find, which takes one Child step for each part of the path. A missing value throws in At and
 * a value of the wrong kind goes to Fail, so both end as a DataFileError with the document's name
 * and the field. References handed out by At point into the document held here, so they must not
 * outlive the DataFile.
 */
#include "scene/DataFile.hpp"

#include "scene/DataFileError.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace tessivane {

namespace {

// Brackets are for messages only: Find splits at dots and would take "timeRef[3]" as one member
// name, while "timeRef.3" is the form it can walk.
std::string Indexed(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

} // namespace

DataFile::DataFile(std::string name, nlohmann::json document)
    : m_name(std::move(name)), m_document(std::move(document)) {}

DataFile DataFile::Read(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Shows the whole path, unlike the later messages, which carry just the file name, so the
        // reader sees where the file was looked for.
        throw DataFileError(path.string(), {}, "cannot be opened");
    }
    std::stringstream text;
    text << in.rdbuf();
    // The parser's own exception is turned into a DataFileError, so a caller has one type to catch
    // for both a file that will not open and bad syntax. The empty field leaves the "field ..."
    // part out of the message.
    try {
        return {name, nlohmann::json::parse(text.str())};
    } catch (const nlohmann::json::parse_error& error) {
        throw DataFileError(name, {}, std::string("is not valid JSON: ") + error.what());
    }
}

// One step down a field path: a member of an object, or an element of an
// array by its decimal index ("board.3.prize").
const nlohmann::json* DataFile::Child(const nlohmann::json& node, const std::string& key) {
    // Objects are tried first, so a key made of digits is still a plain member name there; it
    // counts as an index only in an array.
    if (node.is_object()) {
        const auto member = node.find(key);
        return member == node.end() ? nullptr : &*member;
    }
    // These tests keep std::stoul from throwing or accepting a sign or leading space. Nine digits
    // reach at most 999999999, which fits an unsigned long of 32 bits; an empty key would have no
    // number to convert.
    if (!node.is_array() || key.empty() || key.size() > 9 ||
        key.find_first_not_of("0123456789") != std::string::npos) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(std::stoul(key));
    return index < node.size() ? &node[index] : nullptr;
}

// Cuts the path at its dots and steps down one part at a time. For "board.3.prize" the parts start
// at 0, 6 and 8 and give the keys "board", "3" and "prize". An empty path is looked up as a member
// with an empty name and does not stand for the whole document.
const nlohmann::json* DataFile::Find(const std::string& field) const {
    const nlohmann::json* node = &m_document;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = field.find('.', start);
        const std::string key =
            field.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        node = Child(*node, key);
        // The null test must come before the next round, which dereferences node.
        if (node == nullptr || dot == std::string::npos) {
            return node;
        }
        start = dot + 1;
    }
}

// A member that is present with the JSON value null counts as there, since Find returns a pointer
// to that value.
bool DataFile::Has(const std::string& field) const {
    return Find(field) != nullptr;
}

const nlohmann::json& DataFile::At(const std::string& field) const {
    const nlohmann::json* node = Find(field);
    if (node == nullptr) {
        throw DataFileError(m_name, field, "is missing");
    }
    return *node;
}

// A missing field or one that is not an array throws here and is never counted as 0.
std::size_t DataFile::Count(const std::string& field) const {
    return Array(field).size();
}

// The value is written out as JSON, so a text appears in quotes and an array with all its entries.
// The getters count on this call not returning: the conversions after their checks assume a value
// of the right kind.
void DataFile::Fail(const std::string& field, const nlohmann::json& value,
                    const std::string& expected) const {
    throw DataFileError(m_name, field, "has value " + value.dump() + "; expected " + expected);
}

const nlohmann::json& DataFile::Array(const std::string& field) const {
    const nlohmann::json& node = At(field);
    if (!node.is_array()) {
        Fail(field, node, "an array");
    }
    return node;
}

std::vector<float> DataFile::FloatArray(const std::string& field) const {
    std::vector<float> out;
    const nlohmann::json& node = Array(field);
    for (std::size_t i = 0; i < node.size(); ++i) {
        const nlohmann::json& item = node[i];
        // The kind is tested first because get<double> throws the JSON library's own exception on
        // a text. The limit is tested before the cast: 1e39 is a finite double but lies above the
        // largest float, about 3.4e38.
        if (!item.is_number() || !std::isfinite(item.get<double>()) ||
            std::fabs(item.get<double>()) > std::numeric_limits<float>::max()) {
            Fail(Indexed(field, i), item, "a finite number");
        }
        out.push_back(static_cast<float>(item.get<double>()));
    }
    return out;
}

std::vector<std::int32_t> DataFile::IntArray(const std::string& field) const {
    std::vector<std::int32_t> out;
    const nlohmann::json& node = Array(field);
    for (std::size_t i = 0; i < node.size(); ++i) {
        const nlohmann::json& item = node[i];
        const bool whole = item.is_number_integer();
        // The unsigned test catches numbers too large for 64 signed bits. 18446744073709551615
        // reads as -1 through get<std::int64_t> and would pass both signed bounds.
        if (!whole || item.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            item.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max() ||
            (item.is_number_unsigned() &&
             item.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))) {
            Fail(Indexed(field, i), item, "a 32-bit whole number");
        }
        out.push_back(static_cast<std::int32_t>(item.get<std::int64_t>()));
    }
    return out;
}

std::vector<std::uint64_t> DataFile::UnsignedArray(const std::string& field) const {
    std::vector<std::uint64_t> out;
    const nlohmann::json& node = Array(field);
    for (std::size_t i = 0; i < node.size(); ++i) {
        const nlohmann::json& item = node[i];
        // The parser stores non-negative whole numbers as unsigned, but a document built in code
        // from an int holds them as signed, so both forms are accepted. Zero passes.
        const bool nonNegative = item.is_number_unsigned() ||
                                 (item.is_number_integer() && item.get<std::int64_t>() >= 0);
        if (!nonNegative) {
            Fail(Indexed(field, i), item, "a non-negative whole number");
        }
        out.push_back(item.get<std::uint64_t>());
    }
    return out;
}

std::vector<std::string> DataFile::StringArray(const std::string& field) const {
    std::vector<std::string> out;
    const nlohmann::json& node = Array(field);
    for (std::size_t i = 0; i < node.size(); ++i) {
        if (!node[i].is_string()) {
            Fail(Indexed(field, i), node[i], "a text");
        }
        out.push_back(node[i].get<std::string>());
    }
    return out;
}

std::string DataFile::String(const std::string& field) const {
    const nlohmann::json& node = At(field);
    if (!node.is_string()) {
        Fail(field, node, "a text");
    }
    return node.get<std::string>();
}

std::int32_t DataFile::Int(const std::string& field) const {
    const nlohmann::json& node = At(field);
    // A number written as 3.0 is stored as floating point and is refused, even though its value is
    // whole.
    if (!node.is_number_integer() ||
        node.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        node.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        Fail(field, node, "a 32-bit whole number");
    }
    return static_cast<std::int32_t>(node.get<std::int64_t>());
}

float DataFile::Float(const std::string& field) const {
    const nlohmann::json& node = At(field);
    // is_number covers whole numbers too, so both 2 and 2.5 are accepted.
    if (!node.is_number() || !std::isfinite(node.get<double>())) {
        Fail(field, node, "a finite number");
    }
    return static_cast<float>(node.get<double>());
}

bool DataFile::Bool(const std::string& field) const {
    const nlohmann::json& node = At(field);
    // There is no conversion from other kinds: 0, 1 and the text "true" are refused.
    if (!node.is_boolean()) {
        Fail(field, node, "true or false");
    }
    return node.get<bool>();
}

} // namespace tessivane
