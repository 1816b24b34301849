// A first start of the real executable: the founding panel, the names as
// the player typed them, the founded screen, and a later start.

#include "e2e/E2eTest.hpp"

namespace tessivane::e2e {
namespace {

// Adds nothing to E2eTest; it gives these tests their suite name and is the base of the
// parameterised fixture below.
class FoundingE2eTest : public E2eTest {};

TEST_F(FoundingE2eTest, FirstStartFoundsTheCompanyThroughThePanel) {
    // The three scripts are joined and played in one run, so the pictures of the panel and of the
    // founded screen come from the same process.
    ExpectRan(game.Play({"panel", "found", "founded"}));

    const nlohmann::json founded = game.State("founded.json");
    // These refer into `founded`, which must outlive them. Being const, they cannot add a missing
    // key, so the keys read below have to exist.
    const nlohmann::json& info = founded["gameInfo"];
    const nlohmann::json& floor = founded["floorInfo"];
    EXPECT_EQ(info["PlayerName"], "Ada");
    EXPECT_EQ(floor["CompanyName"], "Widget Works");
    EXPECT_EQ(floor["ProductName"], "Gizmo");
    EXPECT_EQ(info["PlayerAvatar"], 2);
    EXPECT_EQ(info["PlayerProduct"], 1);
    EXPECT_EQ(info["hasName"], true);
    EXPECT_EQ(info["totalCash"], "0");
    EXPECT_EQ(info["ClickCounter"], 0);
    EXPECT_EQ(floor["FloorLevel"], 1);
    EXPECT_EQ(floor["AutoProductionLevel"], 0);
    // Founding saves at once.
    EXPECT_EQ(Comparable(game.StoredState()), Comparable(founded));

    const Screenshot panel = Shot("panel.png");
    const Screenshot main = Shot("founded.png");
    // The layout's rectangles are in pixels of this size; on a picture of another size the
    // comparisons below would look at the wrong places.
    ASSERT_EQ(main.width(), SceneLayout::kWidth);
    ASSERT_EQ(main.height(), SceneLayout::kHeight);
    EXPECT_GT(main.ChangedShare(panel, layout().PixelRect("NewGamePanel")), 0.3)
        << "the founding panel is still on screen";
    // The bare company name is given as the rival text, so a label that lost its "CEO of" fails
    // even if its shape is near the margin.
    ExpectLabelReads(main, "ProfileCompany", "CEO of Widget Works", "Widget Works");
    ExpectLabelReads(main, "ProfileName", "Ada");
    ExpectLabelReads(main, "ProductName", "Gizmo");
    ExpectLabelReads(main, "CashTextBox", "0");
}

struct Names {
    std::string player;
    std::string company;
    std::string product;
};

class FoundingNamesE2eTest : public FoundingE2eTest, public ::testing::WithParamInterface<Names> {};

TEST_P(FoundingNamesE2eTest, NamesAreKeptExactlyAsTyped) {
    const Names& names = GetParam();
    ExpectRan(game.Play(
        {"found-as"},
        {{"PLAYER", names.player}, {"COMPANY", names.company}, {"PRODUCT", names.product}}));
    // The running game's state and the stored one are both checked, so a name damaged only on its
    // way through the save is caught too.
    for (const nlohmann::json& state : {game.State("founded.json"), game.StoredState()}) {
        EXPECT_EQ(state["gameInfo"]["PlayerName"], names.player);
        EXPECT_EQ(state["floorInfo"]["CompanyName"], names.company);
        EXPECT_EQ(state["floorInfo"]["ProductName"], names.product);
        EXPECT_EQ(state["gameInfo"]["PlayerAvatar"], 0) << "avatar 0 is a choice";
        EXPECT_EQ(state["gameInfo"]["PlayerProduct"], 3);
    }
    ExpectLabelReads(Shot("founded.png"), "ProfileCompany", "CEO of " + names.company);
}

// The cases cover letters outside ASCII, a double space, an ampersand, a full stop and names of a
// single letter.
INSTANTIATE_TEST_SUITE_P(Names, FoundingNamesE2eTest,
                         ::testing::Values(Names{"Zoë Ångström", "Q", "Tea  & Cake"},
                                           Names{"A", "Loom & Co. Ltd", "X"}));

TEST_F(FoundingE2eTest, StepOneWaitsForAnAvatar) {
    const GameWorkspace::Result run = game.Play({"no-avatar"});
    EXPECT_NE(run.exitCode, 0);
    // The number is the line in the no-avatar script where the run stops; adding or removing lines
    // above it changes this expectation.
    EXPECT_NE(run.err.find("script line 7"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ProductButton1"), std::string::npos) << run.err;
    const nlohmann::json state = game.State("unconfirmed.json");
    EXPECT_EQ(state["gameInfo"]["hasName"], false);
    // StoredRecord gives an empty string when the export fails, which is how an empty store shows
    // here.
    EXPECT_EQ(game.StoredRecord(), "") << "nothing was founded, so nothing was saved";
}

TEST_F(FoundingE2eTest, ALaterStartShowsTheFoundedCompanyWithoutThePanel) {
    // Found plays a run of its own, so the restart below is a second process on the same data
    // folder and has only the save to go by.
    const nlohmann::json founded = Found();
    ExpectRan(game.Play({"restart"}));
    EXPECT_EQ(Comparable(game.State("restarted.json")), Comparable(founded));
    // The panel's first step is not there to be pressed.
    const GameWorkspace::Result again = game.PlayText("click ReadyButton\n");
    EXPECT_NE(again.exitCode, 0);
    EXPECT_NE(again.err.find("script line 1: no active object named 'ReadyButton'"),
              std::string::npos)
        << again.err;
    ExpectLabelReads(Shot("restarted.png"), "ProfileCompany", "CEO of Widget Works",
                     "Widget Works");
}

} // namespace
} // namespace tessivane::e2e
