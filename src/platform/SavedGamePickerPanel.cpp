/*
 * Redraws the picker from the services' current state on each Update, so it keeps no copy of the
 * list, and turns control presses into calls on the services. The one piece of state of its own is
 * the pending question: Ask stores it, Confirm takes it out and acts on it, and Decline drops it.
 * Delete goes through Ask, while Pick does so only when the picker offers no new save.
 */
#include "platform/SavedGamePickerPanel.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

#include <string>
#include <utility>

namespace tessivane {

namespace {

// Update calls this every frame, so SetActive runs only when the state really changes. A null
// object is skipped, which lets the scene leave out a control.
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
        Decline(); // a picker closed by the services takes its question with it
        return;
    }
    const SavedGamePicker& picker = *services->picker();
    if (title != nullptr) {
        title->text = picker.title;
    }
    // The buttons set the loop's length: with five buttons and three saved games, 0 to 2 are shown
    // and 3 and 4 hidden, while saved games past the last button are not drawn. The other vectors
    // may be shorter, hence their own bounds checks.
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
        if (used && i < entryDetails.size() && entryDetails[i] != nullptr) {
            entryDetails[i]->text = picker.entries[i].summary;
        }
    }
    Show(newButton, picker.offersCreate);
    if (emptyText != nullptr) {
        emptyText->text = picker.signedOut ? kSignInNeeded : kNoSavedGames;
        // Slots that exist but cannot be read also keep this text hidden; their names are shown
        // below instead.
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

std::string SavedGamePickerPanel::EntryName(const SavedGameMetadata& entry) {
    return entry.description.empty() ? entry.filename : entry.description;
}

void SavedGamePickerPanel::Ask(Question::Kind kind, std::size_t entry) {
    if (services == nullptr || !services->picker() || entry >= services->picker()->entries.size()) {
        return;
    }
    const SavedGameMetadata& chosen = services->picker()->entries[entry];
    // The index alone would not be enough to recognise the slot later, so the file name is copied
    // with it. A new question replaces the one before.
    m_asked = Question{kind, entry, chosen.filename};
    if (confirmationText != nullptr) {
        confirmationText->text =
            kind == Question::Kind::Load
                ? "Load \"" + EntryName(chosen) + "\"? It replaces the game you are playing."
                : "Delete \"" + EntryName(chosen) + "\"? This cannot be undone.";
    }
    Show(confirmation, true);
}

void SavedGamePickerPanel::Pick(std::size_t entry) {
    if (services == nullptr || !services->picker()) {
        return;
    }
    if (!services->picker()->offersCreate) {
        Ask(Question::Kind::Load, entry); // a load: the game being played is replaced
        return;
    }
    services->PickSlot(entry);
}

void SavedGamePickerPanel::Confirm() {
    // Emptying m_asked before anything else means a second press finds no question and does
    // nothing.
    const std::optional<Question> asked = std::exchange(m_asked, std::nullopt);
    Show(confirmation, false);
    if (!asked || services == nullptr || !services->picker()) {
        return;
    }
    const auto& listed = services->picker()->entries;
    // If entry 1 was "b" when asked and is "c" now, nothing is loaded or deleted.
    if (asked->entry >= listed.size() || listed[asked->entry].filename != asked->slot) {
        return; // the list changed under the question
    }
    if (asked->kind == Question::Kind::Load) {
        services->PickSlot(asked->entry);
    } else {
        services->DeleteSlot(asked->entry);
    }
}

void SavedGamePickerPanel::Decline() {
    m_asked.reset();
    Show(confirmation, false);
}

void SavedGamePickerPanel::PickNew() {
    if (services != nullptr) {
        services->PickNew();
    }
}

void SavedGamePickerPanel::Delete(std::size_t entry) {
    Ask(Question::Kind::Delete, entry);
}

void SavedGamePickerPanel::Close() {
    Decline();
    if (services != nullptr) {
        services->ClosePicker();
    }
}

} // namespace tessivane
