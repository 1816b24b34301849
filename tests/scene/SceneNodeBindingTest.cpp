// Binding at the node that makes an object: references reach the fields
// that need them once the whole scene is built, whatever the building
// order, and a binding that cannot be written stops the build naming the
// node.

#include "engine/Button.hpp"
#include "engine/InputField.hpp"
#include "engine/Scene.hpp"
#include "engine/Text.hpp"
#include "scene/SceneNode.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessivane::test {
namespace {

// A behaviour that refers to others, as the game's components do.
class Board : public Component {
public:
    // A struct inside the component, so that a binding has to follow two member pointers, first to
    // corner and then to label.
    struct Corner {
        Text* label = nullptr;
    };
    Text* title = nullptr;
    GameObject* panel = nullptr;
    Corner corner;
    // A vector field collects its bindings, so several nodes may name it, whereas a plain pointer
    // field accepts one.
    std::vector<Button*> keys;
};

// Holds the scene together with the build that refers to its objects; the build is declared second
// and so is destroyed first.
struct Built {
    Scene scene;
    SceneBuild build;

    // Works in two steps: Build makes the objects from the root down, with no parent above it, and
    // Resolve then settles the bindings. A field's owner may be made after the node that binds to
    // it, so resolving has to wait for the whole tree.
    void Make(const SceneNode& root) {
        root.Build(scene, nullptr, build);
        build.Resolve();
    }
};

// Board is the last child on purpose: when Title, Panel, Corner and the keys are made, there is no
// Board yet to write into.
TEST(SceneNodeBindingTest, BindsIntoFieldsOfComponentsMadeLaterAndIntoOwnSlots) {
    Built b;
    Text* ownTitle = nullptr;
    Board* board = nullptr;
    b.Make(SceneNode("Root").Children({
        SceneNode("Title")
            .With<Text>([](Text& text) { text.text = "Score"; })
            .Bind<Text>(Into(&Board::title), Into(ownTitle)),
        SceneNode("Panel").BindObject(Into(&Board::panel)),
        SceneNode("Corner").With<Text>(Into(&Board::corner, &Board::Corner::label)),
        SceneNode("KeyA").With<Button>(Into(&Board::keys)),
        SceneNode("KeyB").With<Button>(Into(&Board::keys)),
        SceneNode("Board").With<Board>(Into(board)),
    }));
    ASSERT_NE(board, nullptr);
    const SceneIndex& index = b.build.index();
    EXPECT_EQ(board->title, index.Get<Text>("Title"));
    // One Bind call with two targets gives the same component to the Board's field and to the
    // test's own pointer.
    EXPECT_EQ(ownTitle, board->title);
    EXPECT_EQ(board->title->text, "Score");
    EXPECT_EQ(board->panel, index.Object("Panel"));
    EXPECT_EQ(board->corner.label, index.Get<Text>("Corner"));
    // Vectors compare element by element, so this also fixes the order: KeyA was built first and
    // must come first.
    EXPECT_EQ(board->keys,
              (std::vector<Button*>{index.Get<Button>("KeyA"), index.Get<Button>("KeyB")}));
}

TEST(SceneNodeBindingTest, RecordsButtonsAndInputsAsControlsInBuildingOrder) {
    Built b;
    int pressed = 0;
    b.Make(SceneNode("Root").Children({
        SceneNode("Label").With<Text>(),
        SceneNode("Go").With<Button>().OnClick([&pressed] { ++pressed; }),
        SceneNode("Name").With<InputField>(),
    }));
    const auto& controls = b.build.controls();
    // Three nodes are built but Label is neither a button nor an input, which leaves two. The
    // ASSERT also guards the indexing on the next line.
    ASSERT_EQ(controls.all().size(), 2U);
    EXPECT_EQ(controls.all()[0].name, "Go");
    EXPECT_TRUE(controls.Has("Go", SceneControls::Kind::Button));
    EXPECT_TRUE(controls.Has("Name", SceneControls::Kind::Input));
    EXPECT_FALSE(controls.Has("Name", SceneControls::Kind::Button));
    EXPECT_FALSE(controls.Has("Label", SceneControls::Kind::Button));
    EXPECT_TRUE(b.build.index().Get<Button>("Go")->Click());
    EXPECT_EQ(pressed, 1);
}

// The tree is made by a function and not stored, so that it is created inside the test's try block
// and an error thrown while describing the nodes is caught as well.
struct BrokenCase {
    const char* name;
    std::function<SceneNode()> root;
    const char* namedNode; // the error names it
};

class SceneNodeBrokenBindingTest : public ::testing::TestWithParam<BrokenCase> {};

// Accepts an error from describing, building or resolving the tree, as long as it is a
// std::logic_error whose text contains the node's name. FAIL records a failure and returns without
// throwing, so the catch does not mistake it for the expected error.
TEST_P(SceneNodeBrokenBindingTest, StopsTheBuildNamingTheNode) {
    Built b;
    try {
        b.Make(GetParam().root());
        FAIL() << "the build went through";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().namedNode), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneNodeBrokenBindingTest,
    ::testing::Values(
        BrokenCase{"OwnerMissing",
                   [] { return SceneNode("Lonely").With<Text>(Into(&Board::title)); }, "Lonely"},
        BrokenCase{"OwnerTwice",
                   [] {
                       // Two Boards make the owner of title ambiguous. The error names the node
                       // that asked for the binding, not either of the Boards.
                       return SceneNode("Root").Children({
                           SceneNode("Title").With<Text>(Into(&Board::title)),
                           SceneNode("BoardOne").With<Board>(),
                           SceneNode("BoardTwo").With<Board>(),
                       });
                   },
                   "Title"},
        BrokenCase{"BoundTwice",
                   [] {
                       // First already fills the single title pointer, so Second is the node at
                       // fault; overwriting silently would leave the result to building order.
                       return SceneNode("Root").Children({
                           SceneNode("First").With<Text>(Into(&Board::title)),
                           SceneNode("Second").With<Text>(Into(&Board::title)),
                           SceneNode("Board").With<Board>(),
                       });
                   },
                   "Second"},
        BrokenCase{"NoSuchComponent",
                   [] { return SceneNode("Bare").Bind<Text>(Into(&Board::title)); }, "Bare"},
        BrokenCase{"ClickWithoutButton",
                   [] { return SceneNode("Mute").With<Text>().OnClick([] {}); }, "Mute"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        // GoogleTest uses this as part of the test's name, so the case names must be unique and
        // made of letters and digits.
        return std::string(param.param.name);
    });

} // namespace
} // namespace tessivane::test
