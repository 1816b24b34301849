#include "platform/SavedGamePickerPanel.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

#include <string>

namespace tessivane {

namespace {

void Show(GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

} // namespace

void SavedGamePickerPanel::Update() {
    const bool open = services != nullptr && services->picker().has_value();
    Show(panel, open);
    if (!open) {
        return;
    }
    const SavedGamePicker& picker = *services->picker();
    if (title != nullptr) {
        title->text = picker.title;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool used = i < picker.entries.size();
        Show(entries[i], used);
        if (i < deleteButtons.size()) {
            Show(deleteButtons[i], used && picker.offersDelete);
        }
        if (used && i < entryTexts.size() && entryTexts[i] != nullptr) {
            const SavedGameMetadata& entry = picker.entries[i];
            entryTexts[i]->text = entry.description.empty() ? entry.filename : entry.description;
        }
    }
    Show(newButton, picker.offersCreate);
    if (emptyText != nullptr) {
        Show(emptyText->gameObject(), picker.entries.empty() && picker.unreadable.empty());
    }
    if (unreadableText != nullptr) {
        Show(unreadableText->gameObject(), !picker.unreadable.empty());
        std::string names;
        for (const std::string& name : picker.unreadable) {
            names += (names.empty() ? "" : ", ") + name;
        }
        unreadableText->text = "Cannot be read: " + names;
    }
}

void SavedGamePickerPanel::Pick(std::size_t entry) {
    if (services != nullptr) {
        services->PickSlot(entry);
    }
}

void SavedGamePickerPanel::PickNew() {
    if (services != nullptr) {
        services->PickNew();
    }
}

void SavedGamePickerPanel::Delete(std::size_t entry) {
    if (services != nullptr) {
        services->DeleteSlot(entry);
    }
}

void SavedGamePickerPanel::Close() {
    if (services != nullptr) {
        services->ClosePicker();
    }
}

} // namespace tessivane
