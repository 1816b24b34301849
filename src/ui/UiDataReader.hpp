#pragma once

// UiDataReader: the checks shared by the display's data files. Each getter
// takes a JSON value and its field path, and throws UiDataError naming the
// file, the path and the offending value when the value is missing, of the
// wrong kind or out of range.

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tessivane {

class UiDataReader {
public:
    explicit UiDataReader(std::string fileName) : m_file(std::move(fileName)) {}

    // The whole text of a file; a file that cannot be read is an error.
    static std::string ReadText(const std::filesystem::path& path);
    // Bad JSON is an error naming the file.
    [[nodiscard]] nlohmann::json Parse(std::string_view text) const;

    const std::string& file() const { return m_file; }

    const nlohmann::json& Member(const nlohmann::json& object, const std::string& path,
                                 const char* key) const;
    void RequireObject(const nlohmann::json& value, const std::string& path) const;
    void RequireArray(const nlohmann::json& value, const std::string& path) const;
    // Refuses members other than `known`, so a misspelt name is not ignored.
    void OnlyKnownMembers(const nlohmann::json& object, const std::string& path,
                          std::initializer_list<std::string_view> known) const;

    std::string String(const nlohmann::json& value, const std::string& path) const;
    bool Bool(const nlohmann::json& value, const std::string& path) const;
    // A number within [minimum, maximum].
    float Number(const nlohmann::json& value, const std::string& path, float minimum,
                 float maximum) const;

    [[noreturn]] void Fail(const std::string& path, const nlohmann::json& value,
                           const std::string& expected) const;

private:
    std::string m_file;
};

} // namespace tessivane
