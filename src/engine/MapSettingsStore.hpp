#pragma once

// MapSettingsStore: the keys and texts of a settings store held in memory,
// with a note of whether they changed since they were loaded or last saved.
// Where they are kept (nowhere, a file, a browser's storage) is up to the
// store built on it, which loads them and implements Save.

#include "engine/ISettingsStore.hpp"

#include <map>
#include <string>

namespace tessivane {

class MapSettingsStore : public ISettingsStore {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    bool HasKey(std::string_view key) const override;
    std::optional<std::string> Find(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const Values& values() const noexcept { return m_values; }
    bool hasUnsavedChanges() const noexcept { return m_dirty; }

protected:
    // The values as loaded: no change to save.
    void ReplaceValues(Values values) { m_values = std::move(values); }
    void MarkSaved() noexcept { m_dirty = false; }

private:
    Values m_values;
    bool m_dirty = false;
};

} // namespace tessivane
