#pragma once

// SavedGamePickerPanel: the local game services' saved-game picker on
// screen. Every frame it shows its panel while a selection request is open
// and writes the title and the entries (description and time of each
// slot, and the names of slots that cannot be read); the entry, new-save,
// delete and close controls answer the request through the bound
// operations. Deleting a slot, and choosing one in a picker that offers no
// new save (a load, which replaces the game being played), first ask the
// player to confirm.

#include "engine/Component.hpp"
#include "platform/IGameServicesScreens.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class Text;

class SavedGamePickerPanel : public Component {
public:
    IGameServicesScreens* services = nullptr; // not owned
    GameObject* panel = nullptr;
    Text* title = nullptr;
    std::vector<GameObject*> entries; // one button per shown entry
    std::vector<Text*> entryTexts;
    std::vector<Text*> entryDetails; // the summary the game wrote, and when it was saved
    std::vector<GameObject*> deleteButtons;
    GameObject* newButton = nullptr;
    Text* emptyText = nullptr;          // shown when there is no saved game
    Text* unreadableText = nullptr;     // names the slots that cannot be read, when there are
    GameObject* confirmation = nullptr; // the question over the picker
    Text* confirmationText = nullptr;

    static constexpr const char* kNoSavedGames = "No saved games yet";
    static constexpr const char* kSignInNeeded = "Sign in to see your saved games";

    void Update() override;

    // --- bound to the controls ---
    void Pick(std::size_t entry);
    void PickNew();
    void Delete(std::size_t entry);
    void Close();
    void Confirm();
    void Decline();

    // The question asked, if any (tests).
    bool asking() const { return m_asked.has_value(); }

private:
    struct Question {
        enum class Kind { Load, Delete } kind;
        std::size_t entry;
        std::string slot; // the entry asked about, so a changed list answers nothing
    };
    static std::string EntryName(const SavedGameMetadata& entry);
    void Ask(Question::Kind kind, std::size_t entry);

    std::optional<Question> m_asked;
};

} // namespace tessivane
