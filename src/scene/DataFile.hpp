#pragma once

// DataFile: one JSON file of scene data, read once at start. Typed getters
// walk a field path and throw DataFileError naming the field and the value
// when the value is missing or of the wrong kind, so a bad table never
// reaches the game half-read.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessivane {

class DataFile {
public:
    // Reads and parses the file; a missing file or a JSON syntax error is a DataFileError.
    static DataFile Read(const std::filesystem::path& path);
    // For tests and generated data: a document with a name used in messages.
    DataFile(std::string name, nlohmann::json document);

    const std::string& Name() const { return m_name; }

    // The value at a dotted path ("floorTimeTable.timeRef", "board.3.prize":
    // a number steps into an array); throws when absent.
    const nlohmann::json& At(const std::string& field) const;
    bool Has(const std::string& field) const;
    // The number of entries of the array at `field`.
    std::size_t Count(const std::string& field) const;

    std::vector<float> FloatArray(const std::string& field) const;
    std::vector<std::int32_t> IntArray(const std::string& field) const;
    std::vector<std::uint64_t> UnsignedArray(const std::string& field) const;
    std::vector<std::string> StringArray(const std::string& field) const;
    std::string String(const std::string& field) const;
    std::int32_t Int(const std::string& field) const;
    float Float(const std::string& field) const;
    bool Bool(const std::string& field) const;

    // Raises the error for `field` with the offending value shown.
    [[noreturn]] void Fail(const std::string& field, const nlohmann::json& value,
                           const std::string& expected) const;

private:
    static const nlohmann::json* Child(const nlohmann::json& node, const std::string& key);
    const nlohmann::json* Find(const std::string& field) const;
    const nlohmann::json& Array(const std::string& field) const;
    std::string m_name;
    nlohmann::json m_document;
};

} // namespace tessivane
