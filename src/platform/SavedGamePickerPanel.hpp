#pragma once

// SavedGamePickerPanel: the local game services' saved-game picker on
// screen. Every frame it shows its panel while a selection request is open
// and writes the title and the entries (description and time of each
// slot, and the names of slots that cannot be read); the entry, new-save, delete and close controls
// answer the request through the bound operations.

#include "engine/Component.hpp"
#include "platform/IGameServicesScreens.hpp"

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
    std::vector<GameObject*> deleteButtons;
    GameObject* newButton = nullptr;
    Text* emptyText = nullptr;      // shown when there is no saved game
    Text* unreadableText = nullptr; // names the slots that cannot be read, when there are

    void Update() override;

    // --- bound to the controls ---
    void Pick(std::size_t entry);
    void PickNew();
    void Delete(std::size_t entry);
    void Close();
};

} // namespace tessivane
