#include "engine/SlotSettingsStore.hpp"

#include "engine/Debug.hpp"

#include <nlohmann/json.hpp>

namespace tessivane {

SlotSettingsStore::SlotSettingsStore(TextSlots& slots, std::string slot)
    : m_slots(slots), m_slot(std::move(slot)) {
    Load();
}

bool SlotSettingsStore::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

std::optional<std::string> SlotSettingsStore::Find(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SlotSettingsStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
    m_dirty = true;
}

void SlotSettingsStore::DeleteKey(std::string_view key) {
    if (const auto found = m_values.find(key); found != m_values.end()) {
        m_values.erase(found);
        m_dirty = true;
    }
}

void SlotSettingsStore::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

void SlotSettingsStore::Load() {
    const std::optional<std::string> text = m_slots.Read(m_slot);
    if (!text) {
        return;
    }
    if (text->size() > MaxTextBytes) {
        KeepAside(*text, "it is longer than " + std::to_string(MaxTextBytes >> 20U) + " MiB");
        return;
    }
    std::string damage;
    if (auto values = SettingsDocument::Parse(*text, damage)) {
        m_values = std::move(*values);
        return;
    }
    KeepAside(*text, damage);
}

void SlotSettingsStore::KeepAside(const std::string& text, const std::string& reason) {
    m_damage = reason;
    std::string aside = m_slot + SettingsDocument::UnreadableSuffix();
    for (int n = 2; m_slots.Read(aside).has_value(); ++n) {
        aside = m_slot + SettingsDocument::UnreadableSuffix() + "-" + std::to_string(n);
    }
    if (!m_slots.Write(aside, text)) {
        m_readOnly = true;
        Debug::LogError("settings " + m_slot + " cannot be read (" + reason +
                        ") nor copied aside; they are left untouched and nothing will be saved");
        return;
    }
    m_slots.Remove(m_slot);
    m_keptAside = aside;
    Debug::LogWarning("settings " + m_slot + " cannot be read (" + reason +
                      "); they were kept as " + aside + " and the settings start empty");
}

bool SlotSettingsStore::Save() {
    if (m_readOnly) {
        Debug::LogError("settings not saved: " + m_slot +
                        " holds an unreadable text that must not be overwritten");
        return false;
    }
    std::string contents;
    try {
        contents = SettingsDocument::Serialize(m_values);
    } catch (const nlohmann::json::exception& error) {
        Debug::LogError(std::string("settings not saved: a key or value is not UTF-8 text (") +
                        error.what() + ")");
        return false;
    }
    if (!m_slots.Write(m_slot, contents)) {
        Debug::LogError("settings not saved: the storage refused " +
                        std::to_string(contents.size()) + " bytes for " + m_slot);
        return false;
    }
    m_dirty = false;
    return true;
}

} // namespace tessivane
