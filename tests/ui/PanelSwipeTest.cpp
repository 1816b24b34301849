// PanelSwipe: the places of the screens and floors, the arrows' end
// blocking, and the eased move that lands exactly on its target.

#include "ui/PanelSwipe.hpp"

#include "engine/Button.hpp"
#include "support/SceneHarness.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tessivane {
namespace {

// Checks where a sideways-moving panel lands and when its two arrows can be used. The fixture puts
// the panel at x 0 and at this height, which is not zero so that a move that loses y is noticed.
// Places lie 1080 apart: screens at 1080, 0 and -1080, floors from 2700 down to -2700. Each arrow
// has two separate states: enabled is off on both while a smooth move runs, interactable is off on
// the one that points past an end. Instant moves are checked without running a frame, smooth ones
// need the harness to run frames.
constexpr float kPanelY = 123.0f;

class PanelSwipeTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    GameObject* panelObject = nullptr;
    PanelSwipe* panel = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;

    void SetUp() override {
        panelObject = h.Create("Floors");
        // The panel is placed before the component is added, so that the location it remembers has
        // this height.
        panelObject->transform.anchoredPosition = {0.0f, kPanelY};
        panel = panelObject->AddComponent<PanelSwipe>();
        left = h.Create("Left")->AddComponent<Button>();
        right = h.Create("Right")->AddComponent<Button>();
        panel->Left = left;
        panel->Right = right;
        h.RunFrame();
    }

    float x() const { return panelObject->transform.anchoredPosition.x; }
    float y() const { return panelObject->transform.anchoredPosition.y; }
    // Moves only the transform and leaves panelLocation as it was. The arrows must therefore count
    // from where the panel really is: from 1620 a right swipe gives 540, while the remembered 0
    // would give -1080.
    void PlaceAt(float at) const { panelObject->transform.anchoredPosition.x = at; }
    bool ButtonsOn() const { return left->enabled && right->enabled; }
    // Not the opposite of ButtonsOn: with just one arrow enabled both return false, so a
    // half-switched pair fails either check.
    bool ButtonsOff() const { return !left->enabled && !right->enabled; }
    // Enough frames for a move of timeToMove to end and free the arrows.
    void FinishMove() { h.RunFor(static_cast<double>(panel->timeToMove) + 3 * h.step()); }
};

TEST_F(PanelSwipeTest, RemembersItsPlaceBeforeTheFirstFrame) {
    EXPECT_EQ(panel->panelTransform, &panelObject->transform);
    EXPECT_EQ(panel->panelLocation.x, 0.0f);
    EXPECT_EQ(panel->panelLocation.y, kPanelY);
    EXPECT_EQ(panel->panelLocation.z, 0.0f);
}

// One press of an arrow: the starting x, the direction, the expected x and which arrows may still
// be used afterwards. Right lowers x by 1080, left raises it.
struct ArrowCase {
    const char* name;
    float from;
    bool toRight;
    float to;
    bool leftInteractable;
    bool rightInteractable;
};

// Lets the test framework print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ArrowCase& c) {
    return out << c.name;
}

// Only 2700 and -2700 count as ends. From -1620 a right swipe reaches -2700 and blocks the right
// arrow, while the middle screen's swipe to 1080 blocks neither.
const std::vector<ArrowCase> kArrowCases = {
    {"SecondFloorRightToThird", 1620.0f, true, 540.0f, true, true},
    {"FifthFloorRightToTheRightEnd", -1620.0f, true, -2700.0f, true, false},
    {"SecondFloorLeftToTheLeftEnd", 1620.0f, false, 2700.0f, false, true},
    {"RightEndLeftToFifth", -2700.0f, false, -1620.0f, true, true},
    {"MiddleScreenLeft", 0.0f, false, 1080.0f, true, true},
};

class PanelSwipeArrowTest : public PanelSwipeTest, public ::testing::WithParamInterface<ArrowCase> {
protected:
    void Press() const {
        if (GetParam().toRight) {
            panel->SwipeToRight();
        } else {
            panel->SwipeToLeft();
        }
    }
};

TEST_P(PanelSwipeArrowTest, InstantArrowsLandAtOnceAndBlockTheEnds) {
    const ArrowCase& c = GetParam();
    panel->smoothTransition = false;
    PlaceAt(c.from);

    Press();

    // Exact comparison is right here: the places are whole numbers that a float holds exactly, and
    // the panel must land on them without a remainder.
    EXPECT_EQ(x(), c.to);
    EXPECT_EQ(y(), kPanelY);
    EXPECT_EQ(left->interactable, c.leftInteractable);
    EXPECT_EQ(right->interactable, c.rightInteractable);
    EXPECT_TRUE(ButtonsOn());
}

TEST_P(PanelSwipeArrowTest, SmoothArrowsBlockTheEndsAtOnceAndLandExactly) {
    const ArrowCase& c = GetParam();
    panel->smoothTransition = true;
    PlaceAt(c.from);

    Press();
    EXPECT_TRUE(ButtonsOff());
    // Checked before any frame has run: the blocked end follows from the target of the move, not
    // from where the panel is at the moment.
    EXPECT_EQ(left->interactable, c.leftInteractable);
    EXPECT_EQ(right->interactable, c.rightInteractable);
    EXPECT_TRUE(panel->moving());

    FinishMove();
    EXPECT_EQ(x(), c.to);
    EXPECT_EQ(y(), kPanelY);
    EXPECT_TRUE(ButtonsOn());
    EXPECT_FALSE(panel->moving());
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ends, PanelSwipeArrowTest, ::testing::ValuesIn(kArrowCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PanelSwipeTest, TheMoveEasesInAndOut) {
    // 0.4 s at 0.02 s a frame: the progress grows by 0.05 a step, the
    // first step at the call.
    panel->timeToMove = 0.4f;
    PlaceAt(1620.0f);
    panel->FifthFloor(); // to -1620: a way of -3240
    struct Step {
        // Frames since the call, not since the previous entry.
        int frames;
        float eased; // 3t^2 - 2t^3
    };
    // The call itself is the first step, so after 4 frames the progress is 5 x 0.05 = 0.25. Eased
    // that is 3 x 0.0625 - 2 x 0.015625 = 0.15625, which puts x at 1620 - 506.25 = 1113.75.
    const std::vector<Step> steps = {{0, 0.00725f}, {4, 0.15625f}, {9, 0.5f}, {14, 0.84375f}};
    int run = 0;
    for (const Step& step : steps) {
        // Runs just the frames still lacking: 0, 4, 5 and 5.
        h.RunFrames(step.frames - run);
        run = step.frames;
        EXPECT_NEAR(x(), 1620.0f - 3240.0f * step.eased, 0.5f) << "after " << step.frames;
        EXPECT_TRUE(ButtonsOff()) << "after " << step.frames;
    }
}

TEST_F(PanelSwipeTest, TheArrowsComeBackOnlyOnceTheMoveIsOver) {
    PlaceAt(1620.0f);
    panel->SixthFloor();
    // Stops two frames before the end, where the arrows must still be off and the target not yet
    // reached.
    h.RunFor(static_cast<double>(panel->timeToMove) - 2 * h.step());
    EXPECT_TRUE(ButtonsOff());
    EXPECT_NE(x(), -2700.0f);

    FinishMove();
    EXPECT_EQ(x(), -2700.0f);
    EXPECT_TRUE(ButtonsOn());
    EXPECT_TRUE(left->interactable);
    EXPECT_FALSE(right->interactable);
}

TEST_F(PanelSwipeTest, ScreenJumpsPlaceThePanelAtOnce) {
    struct Jump {
        std::function<void(PanelSwipe&)> operation;
        float x;
    };
    const std::vector<Jump> jumps = {{&PanelSwipe::SetScreenLeft, 1080.0f},
                                     {&PanelSwipe::SetScreenRight, -1080.0f},
                                     {&PanelSwipe::SetScreenMiddle, 0.0f}};
    for (const Jump& jump : jumps) {
        // 777 is none of the places, so each jump, the one to 0 included, has to change x.
        PlaceAt(777.0f);
        jump.operation(*panel);
        EXPECT_EQ(x(), jump.x);
        EXPECT_EQ(y(), kPanelY);
        EXPECT_FALSE(panel->moving());
    }
}

TEST_F(PanelSwipeTest, EachFloorHasItsPlace) {
    struct Floor {
        std::function<void(PanelSwipe&)> operation;
        float x;
    };
    const std::vector<Floor> floors = {
        {&PanelSwipe::FirstFloor, 2700.0f},  {&PanelSwipe::SecondFloor, 1620.0f},
        {&PanelSwipe::ThirdFloor, 540.0f},   {&PanelSwipe::FourthFloor, -540.0f},
        {&PanelSwipe::FifthFloor, -1620.0f}, {&PanelSwipe::SixthFloor, -2700.0f},
    };
    // The floors run one after another, each move starting where the last one ended, so the ways
    // differ in length while the time stays the same.
    for (const Floor& floor : floors) {
        floor.operation(*panel);
        EXPECT_TRUE(ButtonsOff()) << floor.x;
        FinishMove();
        EXPECT_EQ(x(), floor.x);
        EXPECT_EQ(y(), kPanelY);
        EXPECT_TRUE(ButtonsOn()) << floor.x;
        // An arrow blocked at one end must be usable again once the panel leaves it; first and
        // sixth floor are the only ones that block one.
        EXPECT_EQ(left->interactable, floor.x != 2700.0f) << floor.x;
        EXPECT_EQ(right->interactable, floor.x != -2700.0f) << floor.x;
    }
}

TEST_F(PanelSwipeTest, SwipeToMiddleAlwaysMovesSmoothly) {
    // Switched off to show that this method ignores it: after one frame the panel is strictly
    // between start and target.
    panel->smoothTransition = false;
    PlaceAt(-1080.0f);
    panel->SwipeToMiddle();
    h.RunFrame();
    EXPECT_GT(x(), -1080.0f);
    EXPECT_LT(x(), 0.0f);
    FinishMove();
    EXPECT_EQ(x(), 0.0f);
}

TEST_F(PanelSwipeTest, ANewMoveReplacesARunningOne) {
    panel->FirstFloor();
    h.RunFor(0.3);
    panel->SixthFloor();
    // The first move would have ended here and freed the arrows mid-way.
    h.RunFor(0.3);
    EXPECT_TRUE(ButtonsOff());
    FinishMove();
    // The replaced move was heading for 2700. Ending at -2700 shows that it no longer writes the
    // position.
    EXPECT_EQ(x(), -2700.0f);
    EXPECT_FALSE(right->interactable);
    EXPECT_TRUE(ButtonsOn());
}

TEST_F(PanelSwipeTest, SetLocationTakesTheCurrentHeight) {
    panelObject->transform.anchoredPosition = {540.0f, -40.0f};
    // Takes over the whole current position. The jump below changes x but uses this remembered
    // height, so y stays at -40 instead of returning to 123.
    panel->SetLocation();
    EXPECT_EQ(panel->panelLocation.x, 540.0f);
    EXPECT_EQ(panel->panelLocation.y, -40.0f);
    panel->SetScreenRight();
    EXPECT_EQ(y(), -40.0f);
}

TEST_F(PanelSwipeTest, NoMoveTimeOrAnInactivePanelLandsAtOnce) {
    // With no time to spread the move over, the panel must be in place when the call returns; no
    // frame runs before the checks.
    panel->timeToMove = 0.0f;
    panel->ThirdFloor();
    EXPECT_EQ(x(), 540.0f);
    EXPECT_TRUE(ButtonsOn());

    panel->timeToMove = 0.5f;
    // A hidden panel cannot count on frames to carry its move, so it lands inside the call too,
    // with the arrows enabled and the right end blocked.
    panelObject->SetActive(false);
    panel->SixthFloor();
    EXPECT_EQ(x(), -2700.0f);
    EXPECT_TRUE(ButtonsOn());
    EXPECT_FALSE(right->interactable);
}

TEST_F(PanelSwipeTest, WorksWithoutArrows) {
    // Both kinds of move touch the arrows, so both are tried without them: instantly from 0 to
    // -1080, then smoothly back to 0.
    panel->Left = nullptr;
    panel->Right = nullptr;
    panel->smoothTransition = false;
    panel->SwipeToRight();
    EXPECT_EQ(x(), -1080.0f);
    panel->smoothTransition = true;
    panel->SwipeToLeft();
    FinishMove();
    EXPECT_EQ(x(), 0.0f);
}

} // namespace
} // namespace tessivane
