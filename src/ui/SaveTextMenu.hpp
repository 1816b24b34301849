#pragma once

// SaveTextMenu: the save as text, from the settings page. Export saves the
// game, copies the stored record's text to the clipboard and shows it in a
// field the player can select and copy again. Import takes a pasted text,
// reads it through the record intake and shows what it holds (company,
// money, office level, diamonds); only a confirmation replaces the game,
// and the game it replaces becomes a backup. A text that cannot be read
// changes nothing, and the menu says why.

#include "engine/Component.hpp"

#include <string>

namespace tessivane {

class GameObject;
class InputField;
class PlayService;
class Text;
class TextManager;

class SaveTextMenu : public Component {
public:
    static constexpr std::string_view CopiedText =
        "Copied to the clipboard. Keep this text somewhere safe: Import brings this game back "
        "on any device.";
    static constexpr std::string_view NothingStored = "There is no saved game to export yet.";
    static constexpr std::string_view ConfirmQuestion =
        "Replace your game with this save? Your game now is kept as a backup.";

    // --- set by the scene builder ---
    PlayService* _playService = nullptr;
    TextManager* _textManager = nullptr;
    GameObject* panel = nullptr;       // the whole menu
    GameObject* exportView = nullptr;  // the export half
    GameObject* importView = nullptr;  // the import half
    GameObject* summaryView = nullptr; // what a readable text holds, and the question
    InputField* exportField = nullptr; // the exported text, selectable, not editable
    Text* exportMessage = nullptr;
    InputField* importField = nullptr; // where the player pastes
    Text* importMessage = nullptr;     // why a text cannot be read
    Text* companyText = nullptr;
    Text* moneyText = nullptr;
    Text* levelText = nullptr;
    Text* diamondsText = nullptr;

    void OpenExport();
    void CopyAgain() const;
    void OpenImport();
    void PasteFromClipboard() const;
    // Reads the pasted text; a readable one is summed up for confirmation.
    void CheckImport();
    // Replaces the game with the text last checked.
    void ConfirmImport();
    void Close() const;

private:
    void ShowImportProblem(const std::string& problem);

    std::string m_checked; // the text the summary shows
};

} // namespace tessivane
