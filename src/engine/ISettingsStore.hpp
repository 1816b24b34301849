#pragma once

// ISettingsStore: a small persistent key-value store of texts (the
// settings store). Changes are held in memory until Save.

#include <optional>
#include <string>
#include <string_view>

namespace tessivane {

class ISettingsStore {
public:
    ISettingsStore() = default;
    ISettingsStore(const ISettingsStore&) = delete;
    ISettingsStore& operator=(const ISettingsStore&) = delete;
    ISettingsStore(ISettingsStore&&) = delete;
    ISettingsStore& operator=(ISettingsStore&&) = delete;
    virtual ~ISettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored text, or nothing when the key is absent.
    virtual std::optional<std::string> Find(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes the changes durable; false (and a log line) when that failed.
    [[nodiscard]] virtual bool Save() = 0;

    // The stored text, or `fallback` when the key is absent.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const {
        auto value = Find(key);
        return value ? std::move(*value) : std::string(fallback);
    }
};

} // namespace tessivane
