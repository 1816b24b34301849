#pragma once

// SlotSettingsStore: the settings store kept as one text slot (the web
// build's localStorage), with the rules of the file store: Save writes the
// whole store in one step, so a crash leaves the old text or the new one;
// a text that cannot be read is never overwritten: it is copied to
// "<slot>.unreadable-<time>", a warning says so, and the store starts
// empty; if it cannot be copied, the store stays read-only (Save fails).

#include "engine/MapSettingsStore.hpp"
#include "engine/TextSlots.hpp"

#include <cstddef>
#include <string>

namespace tessivane {

class SlotSettingsStore : public MapSettingsStore {
public:
    static constexpr const char* kSlotName = "tessivane-settings";
    // A longer text is not read (it is kept aside as unreadable).
    static constexpr std::size_t MaxTextBytes = 16U << 20U;

    // Opens the store (loading the slot when it has a text). The slots
    // must outlive the store.
    explicit SlotSettingsStore(TextSlots& slots, std::string slot = kSlotName);
    SlotSettingsStore(const SlotSettingsStore&) = delete;
    SlotSettingsStore& operator=(const SlotSettingsStore&) = delete;
    SlotSettingsStore(SlotSettingsStore&&) = delete;
    SlotSettingsStore& operator=(SlotSettingsStore&&) = delete;
    ~SlotSettingsStore() override = default;

    [[nodiscard]] bool Save() override;

    // The slot an unreadable text was copied to at load; empty if none.
    const std::string& keptAside() const noexcept { return m_keptAside; }
    const std::string& damage() const noexcept { return m_damage; }

private:
    void Load();
    void KeepAside(const std::string& text, const std::string& reason);

    TextSlots& m_slots;
    std::string m_slot;
    std::string m_keptAside;
    std::string m_damage;
    bool m_readOnly = false;
};

} // namespace tessivane
