/*
 * Builds the window for taking a save out as text or bringing one in, and leaves the work to
 * SaveTextMenu. The two views share one card, and both start inactive until the menu shows one.
 * The builders only describe nodes: their bindings hand the created objects to the menu, and their
 * buttons call the menu through SceneParts. Nodes has to come first, since it is what fills
 * parts.saveText, and OnBuilt then gives that menu the play service and the text manager it works
 * with.
 */
#include "scene/panels/SaveTextPanel.hpp"

#include "engine/GameObject.hpp"
#include "engine/InputField.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "ui/SaveTextMenu.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;

// The longest text a field takes: the Base64 form of the largest record
// the intake reads, with room for line breaks a mail program may add.
constexpr std::size_t kLongestText = SaveRecordLimits::MaxRecordBytes / 3 * 4 * 2;

// Gives the export and the import field the same frame, so that they differ only in height,
// placeholder and readOnly. The setup function captures placeholder and readOnly by value, because
// it may run after this call has returned and its reference parameter is gone.
SceneNode TextField(const std::string& name, float y, float height, const std::string& placeholder,
                    bool readOnly) {
    return Card(name, 0.0f, y, 860.0f, height, colour::kCard)
        .With<InputField>([placeholder, readOnly](InputField& field) {
            field.placeholder = placeholder;
            // The limit divides before it multiplies, so the steps stay whole numbers: for a
            // record of 3000 bytes it would be 1000 * 4 * 2 = 8000 characters, twice the 4000 that
            // Base64 needs. Both fields get it, so the exported and the pasted text are held to
            // one size.
            field.characterLimit = kLongestText;
            field.readOnly = readOnly;
        });
}

// The share and file buttons start inactive and are bound as objects, so the menu can switch each
// on by itself; copying has no such condition. The clicks capture parts and not parts.saveText, as
// that pointer may still be null while the nodes are described. SceneParts must therefore outlive
// the buttons.
SceneNode ExportView(SceneParts& parts) {
    return Box("SaveTextExportView", 0.0f, 0.0f, 960.0f, 1000.0f)
        .Inactive()
        .BindObject(Into(&SaveTextMenu::exportView))
        .Children({
            Label("SaveTextExportMessage", 0.0f, 330.0f, 860.0f, 150.0f, {},
                  Plain(36, colour::kInk))
                .Bind<Text>(Into(&SaveTextMenu::exportMessage)),
            TextField("SaveTextExportField", 110.0f, 220.0f, "", true)
                .Bind<InputField>(Into(&SaveTextMenu::exportField)),
            CaptionButton("SaveTextCopyButton", 0.0f, -90.0f, 520.0f, 110.0f, "Copy again",
                          colour::kGreen, 40)
                .OnClick([&parts] { parts.saveText->CopyAgain(); }),
            // Where the front end can hand the text to the system.
            CaptionButton("SaveTextShareButton", -215.0f, -230.0f, 410.0f, 100.0f, "Share",
                          colour::kDeepGreen, 40)
                .Inactive()
                .BindObject(Into(&SaveTextMenu::shareButton))
                .OnClick([&parts] { parts.saveText->ShareExport(); }),
            CaptionButton("SaveTextFileButton", 215.0f, -230.0f, 410.0f, 100.0f, "Save as file",
                          colour::kDeepGreen, 40)
                .Inactive()
                .BindObject(Into(&SaveTextMenu::saveFileButton))
                .OnClick([&parts] { parts.saveText->SaveExportToFile(); }),
        });
}

// What a checked text holds, with the question whether to take it. The confirm button is a child
// of this inactive card, so replacing the game is not on offer until the menu shows the summary.
SceneNode Summary(SceneParts& parts) {
    // The member pointer tells which text of the menu a line fills. Lines are 54 high and stand 60
    // apart (180, 120, 60, 0), which leaves a gap of 6.
    auto line = [](const std::string& name, float y, Text* SaveTextMenu::*field) {
        return Label(name, 0.0f, y, 800.0f, 54.0f, {}, Bold(38, colour::kInk, kLeft))
            .Bind<Text>(Into(field));
    };
    return Card("SaveTextSummary", 0.0f, -250.0f, 880.0f, 460.0f, colour::kCardBlue)
        .Inactive()
        .BindObject(Into(&SaveTextMenu::summaryView))
        .Children({
            line("SaveTextCompany", 180.0f, &SaveTextMenu::companyText),
            line("SaveTextMoney", 120.0f, &SaveTextMenu::moneyText),
            line("SaveTextLevel", 60.0f, &SaveTextMenu::levelText),
            line("SaveTextDiamonds", 0.0f, &SaveTextMenu::diamondsText),
            Label("SaveTextQuestion", 0.0f, -80.0f, 820.0f, 80.0f,
                  std::string(SaveTextMenu::ConfirmQuestion), Plain(32, colour::kInk)),
            CaptionButton("SaveTextConfirmButton", 0.0f, -175.0f, 520.0f, 80.0f, "Replace my game",
                          colour::kOrange, 38)
                .OnClick([&parts] { parts.saveText->ConfirmImport(); }),
        });
}

// Reading and replacing are two presses: "Read it" calls CheckImport, and ConfirmImport hangs on
// the button inside the summary. Keep them apart, so the player sees what would come in before the
// present game goes.
SceneNode ImportView(SceneParts& parts) {
    return Box("SaveTextImportView", 0.0f, 0.0f, 960.0f, 1000.0f)
        .Inactive()
        .BindObject(Into(&SaveTextMenu::importView))
        .Children({
            Label("SaveTextImportCaption", 0.0f, 420.0f, 860.0f, 60.0f,
                  "Paste a save text here:", Bold(38, colour::kInk, kLeft)),
            CaptionButton("SaveTextOpenFileButton", 300.0f, 420.0f, 260.0f, 76.0f, "Open a file",
                          colour::kDeepGreen, 32)
                .Inactive()
                .BindObject(Into(&SaveTextMenu::openFileButton))
                .OnClick([&parts] { parts.saveText->OpenFile(); }),
            TextField("SaveTextInput", 300.0f, 150.0f, "The save text", false)
                .Bind<InputField>(Into(&SaveTextMenu::importField)),
            CaptionButton("SaveTextPasteButton", -215.0f, 160.0f, 410.0f, 100.0f, "Paste",
                          colour::kDeepGreen, 40)
                .OnClick([&parts] { parts.saveText->PasteFromClipboard(); }),
            CaptionButton("SaveTextCheckButton", 215.0f, 160.0f, 410.0f, 100.0f, "Read it",
                          colour::kGreen, 40)
                .OnClick([&parts] { parts.saveText->CheckImport(); }),
            Label("SaveTextImportMessage", 0.0f, 30.0f, 860.0f, 130.0f, {},
                  Bold(34, Color(0.75f, 0.12f, 0.12f, 1.0f)))
                .Bind<Text>(Into(&SaveTextMenu::importMessage)),
            Summary(parts),
        });
}

} // namespace

std::vector<SceneNode> SaveTextPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    // The menu component sits on the window's root, and this binding sets parts.saveText for the
    // clicks above. The close button belongs to the card and not to a view, so it serves export
    // and import alike.
    nodes.push_back(
        Modal("SaveTextPanel", "SaveTextCard", 960.0f, 1300.0f, colour::kCream,
              {
                  Label("SaveTextTitle", 0.0f, 570.0f, 800.0f, 90.0f, "Save as text", Bold(60)),
                  ExportView(parts),
                  ImportView(parts),
                  CaptionButton("SaveTextCloseButton", 0.0f, -570.0f, 500.0f, 110.0f, "Close",
                                colour::kOrange)
                      .OnClick([&parts] { parts.saveText->Close(); }),
              })
            .With<SaveTextMenu>(Into(parts.saveText))
            .BindObject(Into(&SaveTextMenu::panel)));
    return nodes;
}

// Needs the built scene: the menu is used without a null check. The two pointers are copied as
// they are now, so the play service and the texts must already be in SceneParts; setting them
// there later would not reach the menu.
void SaveTextPanel::OnBuilt(const PanelContext& context) {
    SaveTextMenu* menu = context.parts.saveText;
    menu->_playService = context.parts.playService;
    menu->_textManager = context.parts.texts;
}

} // namespace tessivane
