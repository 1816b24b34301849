// The save as text in the real executable: a game exported from one data
// folder's settings page and imported in another's, and a text that is no
// save refused with the stored game untouched.

#include "e2e/E2eTest.hpp"

#include <string>

namespace tessivane::e2e {
namespace {

class SaveTextE2eTest : public E2eTest {
protected:
    // What the menu sums up, and what must arrive.
    static nlohmann::json Essentials(const nlohmann::json& state) {
        return {state["floorInfo"]["CompanyName"], state["gameInfo"]["totalCash"],
                state["floorInfo"]["FloorLevel"], state["gameInfo"]["resetCurrency"]};
    }
};

TEST_F(SaveTextE2eTest, AGameExportedInOneFolderIsImportedInAnother) {
    const nlohmann::json exported = FoundAndStore([](nlohmann::json& s) {
        s["floorInfo"]["CompanyName"] = "Alpha Works";
        s["gameInfo"]["totalCash"] = "123456789";
        s["floorInfo"]["FloorLevel"] = 7;
        s["gameInfo"]["resetCurrency"] = 42;
    });
    ExpectRan(game.PlayText("click SettingsButton\nclick ExportSaveButton\n"
                            "clipboard exported.txt\nscreenshot export.png\n"));
    const std::string text = GameWorkspace::ReadFile(game.File("exported.txt"));
    ASSERT_GT(text.size(), 1000U) << "the clipboard holds the record's text";
    const Screenshot exportShot = Shot("export.png");
    EXPECT_GT(exportShot.InkIn(layout().PixelRect("SaveTextExportField", 8)).pixels, 500)
        << "the text is shown in its field";

    // Another player's folder with a company of its own.
    GameWorkspace other;
    ExpectRan(other.Play({"found"}));
    nlohmann::json own = other.StoredState();
    own["gameInfo"]["tutorialFinised"] = true;
    other.Store(own);
    ExpectRan(other.PlayText("setclipboard " + game.File("exported.txt").string() +
                             "\nclick SettingsButton\nclick ImportSaveButton\n"
                             "click SaveTextPasteButton\nclick SaveTextCheckButton\n"
                             "screenshot summary.png\nclick SaveTextConfirmButton\n"
                             "state imported.json\n"));
    EXPECT_EQ(Essentials(other.State("imported.json")), Essentials(exported));
    EXPECT_EQ(Essentials(other.StoredState()), Essentials(exported)) << "and it is stored";

    const Screenshot summary = Screenshot::Load(other.File("summary.png"));
    ExpectLabelReads(summary, "SaveTextCompany", "Company: Alpha Works");
    ExpectLabelReads(summary, "SaveTextMoney", "Money: $123.4M", "Money: $0");
    ExpectLabelReads(summary, "SaveTextLevel", "Office level: 7");
    ExpectLabelReads(summary, "SaveTextDiamonds", "Diamonds: 42");

    // The game it replaced is the newest backup.
    const GameWorkspace::Result backups = other.Tessivane({"save", "backups"});
    ExpectRan(backups);
    EXPECT_NE(backups.out.find("1  "), std::string::npos) << backups.out;
    EXPECT_NE(backups.out.find("company \"Widget Works\""), std::string::npos) << backups.out;
}

TEST_F(SaveTextE2eTest, ATextThatIsNoSaveIsRefusedAndTheGameIsKept) {
    const nlohmann::json before = FoundPastTutorial();
    ExpectRan(game.PlayText("click SettingsButton\nclick ImportSaveButton\n"
                            "type SaveTextInput this is my save, honest\n"
                            "click SaveTextCheckButton\nscreenshot refused.png\n"));
    EXPECT_GT(Shot("refused.png").InkIn(layout().PixelRect("SaveTextImportMessage")).pixels, 200)
        << "the menu says why";
    EXPECT_EQ(Essentials(game.StoredState()), Essentials(before));
    // The text went nowhere: no backup or kept copy but the game's own.
    const std::string backups = game.Tessivane({"save", "backups"}).out;
    EXPECT_EQ(backups.find("kept unreadable value"), std::string::npos) << backups;
    EXPECT_EQ(backups.find("cannot be read"), std::string::npos) << backups;

    // Nothing to confirm: the question is not shown.
    const GameWorkspace::Result confirm =
        game.PlayText("click SettingsButton\nclick ImportSaveButton\ntype SaveTextInput QUJD\n"
                      "click SaveTextCheckButton\nclick SaveTextConfirmButton\n");
    EXPECT_NE(confirm.exitCode, 0);
    EXPECT_NE(confirm.err.find("SaveTextConfirmButton"), std::string::npos) << confirm.err;
    EXPECT_EQ(Essentials(game.StoredState()), Essentials(before));
}

} // namespace
} // namespace tessivane::e2e
