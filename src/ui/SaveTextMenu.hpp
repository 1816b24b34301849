#pragma once

// SaveTextMenu: the save as text, from the settings page. Export saves the
// game, copies the stored record's text to the clipboard and shows it in a
// field the player can select and copy again. Import takes a pasted text,
// reads it through the record intake and shows what it holds (company,
// money, office level, diamonds); only a confirmation replaces the game,
// and the game it replaces becomes a backup. A text that cannot be read
// changes nothing, and the menu says why. Where the front end has them, the
// export also goes to the system's share sheet or a file, and the import
// takes a picked file.

#include "engine/Clipboard.hpp"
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
    static constexpr std::string_view ShareTitle = "Tessivane save";
    static constexpr std::string_view FileName = "tessivane-save.txt";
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
    GameObject* shareButton = nullptr;    // shown where the system can share
    GameObject* saveFileButton = nullptr; // shown where a file can be saved
    GameObject* openFileButton = nullptr; // shown where a file can be picked

    SaveTextMenu() = default;
    SaveTextMenu(const SaveTextMenu&) = delete;
    SaveTextMenu& operator=(const SaveTextMenu&) = delete;
    SaveTextMenu(SaveTextMenu&&) = delete;
    SaveTextMenu& operator=(SaveTextMenu&&) = delete;
    ~SaveTextMenu() override;

    void OpenExport();
    void CopyAgain();
    void ShareExport() const;
    void SaveExportToFile() const;
    void OpenImport();
    void PasteFromClipboard();
    void OpenFile();
    // Reads the pasted text; a readable one is summed up for confirmation.
    void CheckImport();
    // Replaces the game with the text last checked.
    void ConfirmImport();
    void Close() const;

private:
    void ShowImportProblem(const std::string& problem);
    void Copy(const std::string& text);
    // A pasted or picked text into the field, or why none came.
    void Receive(const PastedText& received);

    std::string m_checked; // the text the summary shows
};

} // namespace tessivane
