/*
 * Keeps settings in an ordered map and raises m_dirty on changes, which a derived store can read
 * to decide whether to save.
 */
#include "engine/MapSettingsStore.hpp"

namespace tessivane {

bool MapSettingsStore::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

std::optional<std::string> MapSettingsStore::Find(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MapSettingsStore::SetString(std::string_view key, std::string_view value) {
    // Setting an equal value still marks the store as changed.
    m_values.insert_or_assign(std::string(key), std::string(value));
    m_dirty = true;
}

void MapSettingsStore::DeleteKey(std::string_view key) {
    // Deleting an absent key leaves m_dirty alone, so it causes no save.
    if (const auto found = m_values.find(key); found != m_values.end()) {
        m_values.erase(found);
        m_dirty = true;
    }
}

void MapSettingsStore::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

} // namespace tessivane
