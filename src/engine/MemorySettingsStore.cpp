/*
 * Keeps the settings in a sorted map whose transparent comparison lets lookups take a string_view
 * without building a string.
 */
#include "engine/MemorySettingsStore.hpp"

namespace tessivane {

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

std::optional<std::string> MemorySettingsStore::Find(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    // Returns a copy, so later changes to the store don't affect it.
    return found->second;
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    // Erases by iterator to keep the lookup free of a temporary string; an absent key is ignored.
    if (const auto found = m_values.find(key); found != m_values.end()) {
        m_values.erase(found);
    }
}

void MemorySettingsStore::DeleteAll() {
    m_values.clear();
}

bool MemorySettingsStore::Save() {
    // Counts every call, even when nothing has changed since the last one.
    ++m_saves;
    return true;
}

} // namespace tessivane
