// The snapping carousels: item places, snapping once the finger is lifted,
// the glide to a tapped item, and what the selection looks like.

#include "ui/swipe.hpp"

#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Input.hpp"
#include "engine/Scrollbar.hpp"
#include "support/SceneHarness.hpp"
#include "ui/swipeWithoutScalingSize.hpp"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane {
namespace {

// Both start values differ from the targets the carousels ease toward (scales 0.8, 1.0 and 1.2,
// opacities 0.5 and 1.0), so even a single frame of movement shows up in the checks.
constexpr float kStartScale = 0.5f;
constexpr float kStartAlpha = 0.0f;

// A row of items (buttons with a canvas group) over a scroll bar, and the
// row of their pictures.
template <typename Carousel>
struct CarouselRig {
    // Held by reference, and the row, bar and items are created through it, so the harness has to
    // outlive the rig. Each test declares it first.
    test::SceneHarness& h;
    Carousel* carousel = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<GameObject*> items;
    std::vector<GameObject*> pictures;

    // Items become children of the row that carries the carousel, pictures children of a separate
    // object handed over as imageContent; item i and picture i match by position. Everything is
    // built before a frame runs, so the first frame already finds the full row. A count of 0
    // leaves both lists empty.
    CarouselRig(test::SceneHarness& harness, std::size_t count) : h(harness) {
        GameObject* row = h.Create("Levels");
        carousel = row->AddComponent<Carousel>();
        GameObject* content = h.Create("Pictures");
        bar = h.Create("Scrollbar")->AddComponent<Scrollbar>();
        carousel->scrollbar = bar->gameObject();
        carousel->imageContent = content;
        for (std::size_t i = 0; i < count; ++i) {
            GameObject* item = h.Create("Level" + std::to_string(i), row);
            item->AddComponent<Button>();
            item->AddComponent<CanvasGroup>()->alpha = kStartAlpha;
            item->transform.localScale = Vector3{kStartScale, kStartScale, 1.0f};
            items.push_back(item);
            GameObject* picture = h.Create("Picture" + std::to_string(i), content);
            picture->transform.localScale = Vector3{kStartScale, kStartScale, 1.0f};
            pictures.push_back(picture);
        }
    }

    // Drags the bar to `value` with the finger down for a frame, then lifts it.
    void DragTo(float value) {
        // The frame has to run while the button is down: that is when the carousel takes the bar's
        // value over as its scroll position. Without it the carousel would have no record of where
        // the finger left the bar.
        Input::PressMouse(0);
        bar->SetValue(value);
        h.RunFrame();
        // No frame follows the release, so the bar still stands at `value` on return and the
        // caller's next frame is the first snapping step.
        Input::ReleaseMouse(0);
    }

    Button* ButtonOf(std::size_t index) const { return items[index]->GetComponent<Button>(); }
    float Alpha(std::size_t index) const {
        return items[index]->GetComponent<CanvasGroup>()->alpha;
    }
    float Scale(std::size_t index) const { return items[index]->transform.localScale.x; }
    float PictureScale(std::size_t index) const { return pictures[index]->transform.localScale.x; }
};

// Matches on the prefix only, so a selection of any item counts. Tests that expect a particular
// item look for the full text with its index instead.
std::size_t SelectionLines(const test::SceneHarness& h) {
    std::size_t lines = 0;
    for (const LogLine& line : h.log()) {
        if (line.level == LogLevel::Warning && line.text.starts_with("Current Selected Level")) {
            ++lines;
        }
    }
    return lines;
}

TEST(SwipeTest, FourItemsSitAtThirdsOfTheBar) {
    test::SceneHarness h;
    CarouselRig<swipe> rig(h, 4);
    h.RunFrame();
    ASSERT_EQ(rig.carousel->positions().size(), 4U);
    // With n items, item i sits at i / (n - 1), so the first is at 0 and the last at 1. For four
    // items the spacing is 1/3.
    const std::vector<float> expected = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rig.carousel->positions()[i], expected[i]) << i;
    }
}

// One drag and its expected result: the number of items in the row, the bar value at which the
// finger lifts, and the index of the item nearest to that value.
struct SnapCase {
    std::size_t items;
    float dragTo;
    std::size_t snapsTo;
};

class SwipeSnapTest : public ::testing::TestWithParam<SnapCase> {};

// The first frame after the release is checked exactly, the rest by where it ends. For {4, 0.6, 2}
// the target is 2/3, so the first step goes from 0.6 to 0.6 + 0.1 * 0.0667 = 0.6067.
TEST_P(SwipeSnapTest, LiftingTheFingerSnapsTenPercentAFrameToTheNearestItem) {
    const SnapCase& c = GetParam();
    test::SceneHarness h;
    CarouselRig<swipe> rig(h, c.items);
    h.RunFrame();
    rig.DragTo(c.dragTo);
    EXPECT_FLOAT_EQ(rig.carousel->scrollPosition(), c.dragTo);

    const float target = swipe::PositionOf(c.snapsTo, c.items);
    h.RunFrame();
    EXPECT_NEAR(rig.bar->value(), c.dragTo + 0.1f * (target - c.dragTo), 1e-6f);
    // Each frame leaves 90 % of the distance, so after 200 frames less than a billionth of it
    // remains, far inside the tolerance below.
    h.RunFrames(200);
    EXPECT_NEAR(rig.bar->value(), target, 1e-4f);
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Current Selected Level" + std::to_string(c.snapsTo)));
}

INSTANTIATE_TEST_SUITE_P(Positions, SwipeSnapTest,
                         ::testing::Values(SnapCase{4, 0.6f, 2}, SnapCase{4, 0.1f, 0},
                                           SnapCase{4, 0.9f, 3}, SnapCase{4, 0.45f, 1},
                                           SnapCase{3, 0.7f, 1}, SnapCase{2, 0.3f, 0}));

TEST(SwipeTest, WhileTheFingerIsDownTheBarFollowsIt) {
    test::SceneHarness h;
    CarouselRig<swipe> rig(h, 4);
    h.RunFrame();
    Input::PressMouse(0);
    // None of these values is an item's place, so a snapping step taken while the button is down
    // would move the bar off the value and fail the comparison.
    for (const float value : {0.2f, 0.55f, 0.6f}) {
        rig.bar->SetValue(value);
        h.RunFrame();
        EXPECT_FLOAT_EQ(rig.bar->value(), value);
        EXPECT_FLOAT_EQ(rig.carousel->scrollPosition(), value);
    }
}

// The spacing 1 / (n - 1) has no value for a single item, and an empty row has nothing to select.
// In both cases the list of positions stays empty, the bar keeps the dragged value and no
// selection is logged.
TEST(SwipeTest, FewerThanTwoItemsAreNeverSelected) {
    for (const std::size_t count : {0U, 1U}) {
        test::SceneHarness h;
        CarouselRig<swipe> rig(h, count);
        h.RunFrame();
        rig.DragTo(0.3f);
        h.RunFrames(10);
        EXPECT_TRUE(rig.carousel->positions().empty()) << count;
        EXPECT_FLOAT_EQ(rig.bar->value(), 0.3f) << count;
        EXPECT_EQ(SelectionLines(h), 0U) << count;
        // Item 0 exists only when the count is 1; with an empty row these lookups would index past
        // the end.
        if (count == 1) {
            EXPECT_EQ(rig.Scale(0), kStartScale);
            EXPECT_EQ(rig.Alpha(0), kStartAlpha);
        }
    }
}

TEST(SwipeTest, TheSelectedItemGrowsAndBrightensTheOthersShrinkAndDim) {
    test::SceneHarness h;
    CarouselRig<swipe> rig(h, 3);
    // The button stays down for the whole test. That holds the bar at 0.5, so item 1 remains
    // selected while sizes and opacities ease toward their limits.
    Input::PressMouse(0);
    rig.bar->SetValue(0.5f); // on item 1
    h.RunFrame();

    // One frame: 10 % of the way from 0.5 scale and 0 opacity.
    EXPECT_FLOAT_EQ(rig.Alpha(1), 0.1f);
    // The selected item heads for scale 1.0 and its picture for 1.2: 0.5 + 0.1 * 0.5 = 0.55 and
    // 0.5 + 0.1 * 0.7 = 0.57. The others head for scale 0.8 and opacity 0.5, which gives 0.53 and
    // 0.05.
    EXPECT_FLOAT_EQ(rig.Scale(1), 0.55f);
    EXPECT_FLOAT_EQ(rig.PictureScale(1), 0.57f);
    for (const std::size_t other : {0U, 2U}) {
        EXPECT_FLOAT_EQ(rig.Alpha(other), 0.05f) << other;
        EXPECT_FLOAT_EQ(rig.Scale(other), 0.53f) << other;
        EXPECT_FLOAT_EQ(rig.PictureScale(other), 0.53f) << other;
    }
    // x and y ease together, while z goes from its starting 1 straight to 0 in the first frame.
    // One unselected item and the selected picture stand for both lists.
    for (const GameObject* object : {rig.items[0], rig.pictures[1]}) {
        EXPECT_EQ(object->transform.localScale.y, object->transform.localScale.x);
        EXPECT_EQ(object->transform.localScale.z, 0.0f);
    }
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Current Selected Level1"));

    h.RunFrames(200);
    EXPECT_NEAR(rig.Alpha(1), 1.0f, 1e-4f);
    EXPECT_NEAR(rig.Scale(1), 1.0f, 1e-4f);
    EXPECT_NEAR(rig.PictureScale(1), 1.2f, 1e-4f);
    EXPECT_NEAR(rig.Alpha(0), 0.5f, 1e-4f);
    EXPECT_NEAR(rig.Scale(2), 0.8f, 1e-4f);
    EXPECT_NEAR(rig.PictureScale(0), 0.8f, 1e-4f);
    // Input is reached through static calls, so the button is let go here and not left held when
    // the test ends.
    Input::ReleaseMouse(0);
}

TEST(SwipeTest, ATappedItemIsGlidedToAndRenamed) {
    test::SceneHarness h;
    CarouselRig<swipe> rig(h, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        Button* button = rig.ButtonOf(i);
        // The button pointer is captured by value, because the loop variable is gone by the time a
        // click runs the listener. The rig is captured by reference and outlives the clicks.
        button->onClick.AddListener([&rig, button] { rig.carousel->WhichBtnClicked(button); });
    }
    h.RunFrames(5); // resting on item 0

    // Click runs the listener at once, so the mark in the name, the tapped index and the new
    // scroll position are all checked before a frame has passed.
    ASSERT_TRUE(rig.ButtonOf(2)->Click());
    EXPECT_EQ(rig.items[2]->name, "clicked");
    EXPECT_TRUE(rig.carousel->gliding());
    EXPECT_EQ(rig.carousel->tappedIndex(), 2U);
    EXPECT_EQ(rig.carousel->tappedButton(), rig.ButtonOf(2));
    EXPECT_FLOAT_EQ(rig.carousel->scrollPosition(), 2.0f / 3.0f);

    // A frame: a glide step of the frame time, then a snapping step.
    h.RunFrame();
    // The glide covers a share of the distance equal to the frame time, and snapping then takes 10
    // % of what is left. With a step of 0.02 s the bar would go from 0 to 0.0133 and then to
    // 0.0133 + 0.1 * 0.6533 = 0.0787.
    const float glided = (2.0f / 3.0f) * h.step();
    EXPECT_NEAR(rig.bar->value(), glided + 0.1f * (2.0f / 3.0f - glided), 1e-6f);
    EXPECT_EQ(rig.items[2]->name, ".");

    // These two runs bracket the end of the glide: it is still active a frame and 0.9 s after the
    // tap and has stopped 0.2 s later, which puts its length at about one second.
    h.RunFor(0.9);
    EXPECT_TRUE(rig.carousel->gliding());
    h.RunFor(0.2);
    EXPECT_FALSE(rig.carousel->gliding());
    h.RunFrames(100); // snapping carries on
    EXPECT_NEAR(rig.bar->value(), 2.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Current Selected Level2"));

    // The next tap finds its own item, not the earlier one.
    ASSERT_TRUE(rig.ButtonOf(0)->Click());
    EXPECT_EQ(rig.carousel->tappedIndex(), 0U);
    h.RunFor(3.0);
    EXPECT_NEAR(rig.bar->value(), 0.0f, 1e-4f);
}

TEST(SwipeTest, TwoTapsInOneFrameGoToTheLastOne) {
    test::SceneHarness h;
    CarouselRig<swipe> rig(h, 4);
    h.RunFrame();
    rig.carousel->WhichBtnClicked(rig.ButtonOf(1));
    rig.carousel->WhichBtnClicked(rig.ButtonOf(3));
    EXPECT_EQ(rig.carousel->tappedIndex(), 3U);
    // No frame has run since the first tap, so it is the second call that takes the mark off item
    // 1. Were both names left marked, a search by name could stop at the earlier item.
    EXPECT_EQ(rig.items[1]->name, ".");
    h.RunFor(3.0);
    EXPECT_NEAR(rig.bar->value(), 1.0f, 1e-4f);
}

TEST(SwipeWithoutScalingSizeTest, EverythingSettlesAtFullSizeWithoutDimming) {
    test::SceneHarness h;
    CarouselRig<swipeWithoutScalingSize> rig(h, 3);
    Input::PressMouse(0);
    rig.bar->SetValue(1.0f); // on item 2
    h.RunFrame();
    // All items and pictures share the target 1.0, selected or not, so each reads 0.5 + 0.1 * 0.5
    // = 0.55 after one frame. Opacity stays at its starting value because this carousel leaves the
    // canvas groups alone.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rig.Scale(i), 0.55f) << i;
        EXPECT_FLOAT_EQ(rig.PictureScale(i), 0.55f) << i;
        EXPECT_EQ(rig.items[i]->transform.localScale.z, 0.0f) << i;
        EXPECT_EQ(rig.Alpha(i), kStartAlpha) << i;
    }
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Current Selected Level2"));
    h.RunFrames(200);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(rig.Scale(i), 1.0f, 1e-4f) << i;
        EXPECT_NEAR(rig.PictureScale(i), 1.0f, 1e-4f) << i;
    }
    Input::ReleaseMouse(0);
}

TEST(SwipeWithoutScalingSizeTest, SnapsLikeTheOtherCarousel) {
    test::SceneHarness h;
    CarouselRig<swipeWithoutScalingSize> rig(h, 4);
    h.RunFrame();
    rig.DragTo(0.6f);
    h.RunFrames(200);
    EXPECT_NEAR(rig.bar->value(), 2.0f / 3.0f, 1e-4f);
}

TEST(SwipeWithoutScalingSizeTest, AControlStepsTowardItsPlaceAndTheBarCarriesOn) {
    test::SceneHarness h;
    CarouselRig<swipeWithoutScalingSize> rig(h, 4);
    h.RunFrames(5); // resting on item 0

    // This carousel takes the target place on the bar, not a button. The call moves the bar
    // immediately, without waiting for a frame: from 0 toward 1.0 by the frame time, which is 0 +
    // (1.0 - 0) * step.
    rig.carousel->WhichBtnClicked(1.0f);
    EXPECT_FLOAT_EQ(rig.bar->value(), h.step()); // one step: the frame time as the share

    // Snapping ends at the requested 1.0 and not at the item nearest to where the single step left
    // the bar.
    h.RunFrames(200);
    EXPECT_NEAR(rig.bar->value(), 1.0f, 1e-4f);
}

} // namespace
} // namespace tessivane
