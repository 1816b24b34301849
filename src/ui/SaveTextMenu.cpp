/*
 * Moves the saved game out of and into the program as text. OpenExport stores the current game,
 * puts the record's text into the export field and copies it; the copy, share and file actions
 * then work from that field. On the import side a typed, pasted or picked text waits in the import
 * field until CheckImport admits it and fills the summary. The admitted text is kept in m_checked,
 * the only text ConfirmImport will hand to the play service.
 */
#include "ui/SaveTextMenu.hpp"

#include "engine/Clipboard.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputField.hpp"
#include "engine/Text.hpp"
#include "engine/TextSharing.hpp"
#include "engine/Wired.hpp"
#include "services/PlayService.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTextCheck.hpp"
#include "ui/TextManager.hpp"

namespace tessivane {

using wired::Show;
using wired::Write;

// The clipboard and file callbacks capture `this`, so none may still be waiting when the menu is
// gone.
SaveTextMenu::~SaveTextMenu() {
    Clipboard::ForgetWaiting();
    TextSharing::ForgetWaiting();
}

void SaveTextMenu::OpenExport() {
    Show(panel, true);
    Show(importView, false);
    Show(exportView, true);
    // Hidden before the text is known, so the early return for a blank record leaves neither
    // button on show.
    Show(shareButton, false);
    Show(saveFileButton, false);
    std::string text;
    if (_playService != nullptr) {
        _playService->SaveToDisk(GameData::ToCloudData()); // the stored record is the game now
        text = _playService->StoredText();
    }
    if (SaveRecordText::IsBlank(text)) {
        Write(exportMessage, std::string(NothingStored));
        if (exportField != nullptr) {
            // Emptying the field also makes CopyAgain, ShareExport and SaveExportToFile do
            // nothing, as each of them tests it first.
            exportField->SetTextWithoutNotify("");
        }
        return;
    }
    if (exportField != nullptr) {
        exportField->SetTextWithoutNotify(text);
    }
    Show(shareButton, TextSharing::CanShare());
    Show(saveFileButton, TextSharing::CanSave());
    Copy(text);
}

void SaveTextMenu::Copy(const std::string& text) {
    // Written before the request, so that a problem reported by the callback replaces the success
    // message and not the other way round.
    Write(exportMessage, std::string(CopiedText));
    Clipboard::SetText(text, [this](const std::string& problem) {
        Write(exportMessage, "Not copied: " + problem +
                                 " Select the text below and copy it, or keep it as a file.");
    });
}

void SaveTextMenu::CopyAgain() {
    if (exportField != nullptr && !exportField->text().empty()) {
        Copy(exportField->text());
    }
}

void SaveTextMenu::ShareExport() const {
    if (exportField != nullptr && !exportField->text().empty()) {
        TextSharing::Share(std::string(ShareTitle), exportField->text());
    }
}

void SaveTextMenu::SaveExportToFile() const {
    if (exportField != nullptr && !exportField->text().empty()) {
        TextSharing::Save(std::string(FileName), exportField->text());
    }
}

void SaveTextMenu::OpenImport() {
    Show(panel, true);
    Show(exportView, false);
    Show(importView, true);
    Show(summaryView, false);
    Show(openFileButton, TextSharing::CanPick());
    // Forgets a text checked on an earlier visit; ConfirmImport does nothing until a new check
    // succeeds.
    m_checked.clear();
    if (importField != nullptr) {
        importField->SetTextWithoutNotify("");
    }
    Write(importMessage, "");
}

void SaveTextMenu::PasteFromClipboard() {
    Clipboard::RequestText([this](const PastedText& pasted) { Receive(pasted); });
}

void SaveTextMenu::OpenFile() {
    TextSharing::Pick([this](const PastedText& picked) { Receive(picked); });
}

void SaveTextMenu::Receive(const PastedText& received) {
    // On a problem the field keeps its contents, but the summary and the checked text are dropped.
    if (!received.problem.empty()) {
        ShowImportProblem(received.problem);
        return;
    }
    Show(summaryView, false);
    m_checked.clear();
    Write(importMessage, "");
    if (importField != nullptr) {
        importField->SetText(received.text);
    }
}

void SaveTextMenu::ShowImportProblem(const std::string& problem) {
    m_checked.clear();
    Show(summaryView, false);
    Write(importMessage, problem);
}

void SaveTextMenu::CheckImport() {
    const std::string text = importField != nullptr ? importField->text() : std::string();
    const SaveTextCheck::Result result = SaveTextCheck::Check(text);
    if (!result.admitted) {
        if (!result.detail.empty()) {
            Debug::LogWarning("The pasted save text cannot be read: " + result.detail);
        }
        ShowImportProblem(result.problem);
        return;
    }
    const GameData& data = result.admitted->data;
    // Kept apart from the field: if the player edits the field after the check, ConfirmImport
    // still imports exactly the text that the summary describes.
    m_checked = text;
    Write(importMessage, "");
    const std::optional<std::string>& company = data.floorInfo.CompanyName;
    // A missing name and an empty one both show as "(no name)".
    Write(companyText, "Company: " + (company && !company->empty() ? *company : "(no name)"));
    const std::string money = _textManager != nullptr
                                  ? _textManager->CashFormatting(data.gameInfo.totalCash)
                                  : data.gameInfo.totalCash.ToString();
    Write(moneyText, "Money: $" + money);
    Write(levelText, "Office level: " + std::to_string(data.floorInfo.FloorLevel));
    Write(diamondsText, "Diamonds: " + std::to_string(data.gameInfo.resetCurrency));
    Show(summaryView, true);
}

void SaveTextMenu::ConfirmImport() {
    if (m_checked.empty() || _playService == nullptr) {
        return;
    }
    // A local copy, so the argument does not depend on m_checked, which several methods here
    // clear.
    const std::string text = m_checked;
    const std::string problem = _playService->ImportSaveText(text);
    if (!problem.empty()) {
        // This also clears m_checked, so another attempt has to go through CheckImport again.
        ShowImportProblem(problem);
        return;
    }
    // A second confirmation now finds no checked text and returns at once.
    m_checked.clear();
    Close();
}

// Only hides the panel. A checked but unconfirmed text stays in m_checked until OpenImport or a
// newly received text clears it.
void SaveTextMenu::Close() const {
    Show(panel, false);
}

} // namespace tessivane
