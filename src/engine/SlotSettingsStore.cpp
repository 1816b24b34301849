/*
 * Reads the slot once, at construction, and writes the whole map back on each Save. Load takes
 * over the parsed values or passes the text to KeepAside, which moves it to another slot or, when
 * that fails, sets m_readOnly. Nothing clears that flag, so Save then fails for the rest of this
 * store's life.
 */
#include "engine/SlotSettingsStore.hpp"

#include "engine/Debug.hpp"
#include "engine/SettingsDocument.hpp"

#include <nlohmann/json.hpp>

namespace tessivane {

SlotSettingsStore::SlotSettingsStore(TextSlots& slots, std::string slot)
    : m_slots(slots), m_slot(std::move(slot)) {
    Load();
}

void SlotSettingsStore::Load() {
    const std::optional<std::string> text = m_slots.Read(m_slot);
    if (!text) {
        return;
    }
    // The size is tested before any parsing; a text of exactly 16 MiB is still read.
    if (text->size() > MaxTextBytes) {
        KeepAside(*text, "it is longer than " + std::to_string(MaxTextBytes >> 20U) + " MiB");
        return;
    }
    std::string damage;
    if (auto values = SettingsDocument::Parse(*text, damage)) {
        ReplaceValues(std::move(*values));
        return;
    }
    KeepAside(*text, damage);
}

void SlotSettingsStore::KeepAside(const std::string& text, const std::string& reason) {
    m_damage = reason;
    std::string aside = m_slot + SettingsDocument::UnreadableSuffix();
    // The suffix counts whole seconds, so a name may be taken already; trying "-2", "-3" and so on
    // keeps an earlier copy from being overwritten.
    for (int n = 2; m_slots.Read(aside).has_value(); ++n) {
        aside = m_slot + SettingsDocument::UnreadableSuffix() + "-" + std::to_string(n);
    }
    if (!m_slots.Write(aside, text)) {
        m_readOnly = true;
        Debug::LogError("settings " + m_slot + " cannot be read (" + reason +
                        ") nor copied aside; they are left untouched and nothing will be saved");
        return;
    }
    // The slot is emptied only after the copy is written: a crash between the two steps leaves the
    // text in both places, not in neither.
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
    // The text is built before the slot is touched, so a failure here leaves the stored settings
    // as they were.
    std::string contents;
    try {
        contents = SettingsDocument::Serialize(values());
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
    // Reached only after a successful write; a failed Save does not mark the values as saved.
    MarkSaved();
    return true;
}

} // namespace tessivane
