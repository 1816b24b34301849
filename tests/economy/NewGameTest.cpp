// Founding a company through the two-step panel.

#include "state/NewGame.hpp"

#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/InputField.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Text.hpp"
#include "services/PlayService.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>

namespace tessivane::test {
namespace {

// Builds the founding panel by hand and drives it as a player would: text goes into the fields, a
// frame lets the panel look at it, and a click moves on. A click on the first ready button runs
// FirstCreationScreen, one on the second runs SecondCreationScreen, and the founded event makes
// the controller save. The constructor makes these connections itself, so the tests cover the
// whole way from typing to the stored state.
class NewGameTest : public ::testing::Test {
protected:
    NewGameTest() {
        // GameData is shared by the whole process, so it is emptied before the first component
        // exists; otherwise the controller could meet a company founded by an earlier test and
        // leave the panel closed.
        GameData::ResetDataInstance();
        auto* playService = h.Create("PlayService")->AddComponent<PlayService>();
        controller = h.Create("GameManager")->AddComponent<GameManager>();
        controller->_playService = playService;
        panel = h.Create("NewGamePanel");
        // Closed before the first frame, so that a panel found open afterwards was opened by the
        // controller.
        panel->SetActive(false);
        controller->newGamePanel = panel;
        controller->newGameScript = panel;
        newGame = panel->AddComponent<NewGame>();
        newGame->playerName = h.Create("PlayerNameInput", panel)->AddComponent<InputField>();
        newGame->playerCompany = h.Create("CompanyNameInput", panel)->AddComponent<InputField>();
        newGame->playerProduct = h.Create("ProductNameInput", panel)->AddComponent<InputField>();
        newGame->readyButton = h.Create("ReadyButton", panel)->AddComponent<Button>();
        newGame->readyButtonTwo = h.Create("ReadyButtonTwo", panel)->AddComponent<Button>();
        newGame->_playerNameBox = h.Create("ProfileName")->AddComponent<Text>();
        newGame->_companyNameBox = h.Create("ProfileCompany")->AddComponent<Text>();
        newGame->_productNameBox = h.Create("ProductName")->AddComponent<Text>();
        newGame->readyButton->onClick.AddListener([this] { newGame->FirstCreationScreen(); });
        newGame->readyButtonTwo->onClick.AddListener([this] { newGame->SecondCreationScreen(); });
        newGame->founded.AddListener([this] { controller->OnDiskSave(); });
        h.RunFrame(); // nothing stored: the controller opens the panel
    }
    // The body of a destructor runs before the members are destroyed, so the shared data is
    // already empty when the harness takes the scene down.
    ~NewGameTest() override { GameData::ResetDataInstance(); }

    // Types into the fields of step 1, picks the avatar, lets a frame pass.
    void FillStepOne(std::string_view name, std::string_view company, int avatar) {
        newGame->playerName->SetText(name);
        newGame->playerCompany->SetText(company);
        // With kNoChoice the setter is not called at all, and the avatar stays whatever it was
        // before.
        if (avatar != NewGame::kNoChoice) {
            newGame->SetPlayerAvatar(avatar);
        }
        h.RunFrame();
    }
    // Goes through both steps with avatar 2 and product picture 3, the numbers the founding test
    // looks for afterwards. A failed ASSERT leaves this helper but not the test that called it.
    void Found(std::string_view name, std::string_view company, std::string_view product) {
        FillStepOne(name, company, 2);
        ASSERT_TRUE(newGame->readyButton->Click());
        newGame->playerProduct->SetText(product);
        newGame->SetPlayerProduct(3);
        h.RunFrame();
        ASSERT_TRUE(newGame->readyButtonTwo->Click());
    }

    SceneHarness h;
    GameManager* controller = nullptr;
    GameObject* panel = nullptr;
    NewGame* newGame = nullptr;
};

TEST_F(NewGameTest, PanelOpensWithBothStepsClosedAndNoChoices) {
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(newGame->playerAvatar, -1);
    EXPECT_EQ(newGame->playerProductIndex, -1);
    EXPECT_FALSE(newGame->readyButton->interactable);
    EXPECT_FALSE(newGame->readyButtonTwo->interactable);
}

// One input for step 1. The name becomes part of the test's name, so it may hold letters, digits
// and underscores but no spaces; ready is expected both of the button's state and of what Click
// returns.
struct StepOneCase {
    const char* name;
    const char* player;
    const char* company;
    int avatar;
    bool ready;
};

class NewGameStepOneTest : public NewGameTest, public ::testing::WithParamInterface<StepOneCase> {};

TEST_P(NewGameStepOneTest, ReadyOnlyWithNameCompanyAndAvatar) {
    FillStepOne(GetParam().player, GetParam().company, GetParam().avatar);
    EXPECT_EQ(newGame->readyButton->interactable, GetParam().ready);
    EXPECT_EQ(newGame->readyButton->Click(), GetParam().ready);
    // Even where step 1 was accepted and clicked, the second button stays off, because no product
    // has been named or pictured yet.
    EXPECT_FALSE(newGame->readyButtonTwo->interactable);
}

// Two cases mark the limits of the check. Avatar 0 is a real choice, so "nothing chosen" has to be
// told by -1 and not by zero; a single space is a name, so the text is tested for being empty and
// is not trimmed.
INSTANTIATE_TEST_SUITE_P(Choices, NewGameStepOneTest,
                         ::testing::Values(StepOneCase{"AllGiven", "Ada", "Looms", 4, true},
                                           StepOneCase{"AvatarZeroCounts", "Ada", "Looms", 0, true},
                                           StepOneCase{"NoAvatar", "Ada", "Looms", -1, false},
                                           StepOneCase{"NoName", "", "Looms", 1, false},
                                           StepOneCase{"NoCompany", "Ada", "", 1, false},
                                           StepOneCase{"BlankNameCounts", " ", "Looms", 1, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once, without a parameter, so GetParam must
// not be called here.
TEST_F(NewGameStepOneTest, ReadyStaysOnceGiven) {
    FillStepOne("Ada", "Looms", 0);
    newGame->playerName->SetText("");
    h.RunFrame();
    EXPECT_TRUE(newGame->readyButton->interactable);
}

TEST_F(NewGameTest, StepTwoNeedsAProductNameAndPicture) {
    FillStepOne("Ada", "Looms", 1);
    newGame->readyButton->Click();
    newGame->playerProduct->SetText("Socks");
    h.RunFrame();
    // The name alone is not enough while the picture index is still -1; picture 0 then completes
    // the step, just as avatar 0 does in step 1.
    EXPECT_FALSE(newGame->readyButtonTwo->interactable);
    newGame->SetPlayerProduct(0);
    h.RunFrame();
    EXPECT_TRUE(newGame->readyButtonTwo->interactable);
}

TEST_F(NewGameTest, FoundingKeepsTheNamesExactlyAsTypedAndResetsTheRun) {
    // Values no fresh company has, so that the 0 cash and floor level 1 expected below can come
    // only from the founding.
    GameData::dataInstance().gameInfo.totalCash = 999;
    GameData::dataInstance().floorInfo.FloorLevel = 12;
    // Outer spaces, a one-letter company and characters beyond ASCII would each show up any
    // trimming, minimum length or re-encoding on the way to the state and the labels.
    Found("  Ada Lovelace ", "Z", "Ünïcode 🧦 socks");
    const GameData& state = GameData::dataInstance();
    EXPECT_EQ(state.gameInfo.PlayerName, std::string("  Ada Lovelace "));
    EXPECT_EQ(state.floorInfo.CompanyName, std::string("Z"));
    EXPECT_EQ(state.floorInfo.ProductName, std::string("Ünïcode 🧦 socks"));
    EXPECT_EQ(state.gameInfo.PlayerAvatar, 2);
    EXPECT_EQ(state.gameInfo.PlayerProduct, 3);
    EXPECT_TRUE(state.gameInfo.hasName);
    EXPECT_EQ(state.gameInfo.totalCash, BigInt(0));
    EXPECT_EQ(state.floorInfo.FloorLevel, 1);
    EXPECT_EQ(newGame->_companyNameBox->text, "CEO of Z");
    // Seven characters of "CEO of " and one of the company make 8, so nothing invisible trails the
    // name.
    EXPECT_EQ(newGame->_companyNameBox->text.size(), 8U);
    EXPECT_EQ(newGame->_playerNameBox->text, "  Ada Lovelace ");
    EXPECT_EQ(newGame->_productNameBox->text, "Ünïcode 🧦 socks");
    EXPECT_FALSE(panel->activeSelf()) << "founding closes the panel";
}

TEST_F(NewGameTest, FoundedCompanyIsSavedAndTheNextStartKeepsThePanelClosed) {
    Found("Ada", "Looms", "Socks");
    ASSERT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey));

    GameData::ResetDataInstance(); // what a new process would have
    h.Restart();
    auto* playService = h.Create("PlayService")->AddComponent<PlayService>();
    auto* again = h.Create("GameManager")->AddComponent<GameManager>();
    // This panel carries no NewGame component; the controller just needs an object that it could
    // open.
    GameObject* freshPanel = h.Create("NewGamePanel");
    freshPanel->SetActive(false);
    again->_playService = playService;
    again->newGamePanel = freshPanel;
    again->newGameScript = freshPanel;
    // The data was emptied above, so the names checked after this frame can have come only from
    // the store.
    h.RunFrame();
    EXPECT_FALSE(freshPanel->activeSelf());
    const GameData& state = GameData::dataInstance();
    EXPECT_EQ(state.gameInfo.PlayerName, std::string("Ada"));
    EXPECT_EQ(state.floorInfo.CompanyName, std::string("Looms"));
    EXPECT_EQ(state.floorInfo.ProductName, std::string("Socks"));
    EXPECT_TRUE(state.gameInfo.hasName);
    EXPECT_EQ(state.floorInfo.AutoProductionLevel, 0);
    EXPECT_EQ(state.gameInfo.FranchiseOneMutiplier, 1);
}

} // namespace
} // namespace tessivane::test
