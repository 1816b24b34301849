#pragma once

// MemorySettingsStore: a settings store that lives in memory only (tests,
// headless runs). Counts its saves so tests can see when the game saved.

#include "engine/ISettingsStore.hpp"

#include <cstddef>
#include <map>
#include <string>

namespace tessivane {

class MemorySettingsStore : public ISettingsStore {
public:
    bool HasKey(std::string_view key) const override;
    std::optional<std::string> Find(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    [[nodiscard]] bool Save() override;

    std::size_t saveCount() const noexcept { return m_saves; }
    const std::map<std::string, std::string, std::less<>>& values() const noexcept {
        return m_values;
    }

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::size_t m_saves = 0;
};

} // namespace tessivane
