/*
 * Covers the object tree of a scene: the order of siblings, moving objects between parents, lookup
 * by path, name and component type, and the canvas rectangles derived from nested transforms.
 * Changes to the tree are visible at once, so most tests need no frame; the reparenting test runs
 * one so that its recorder is awake before the move. Invalid moves are expected to throw.
 */
#include "Recorder.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "support/SceneHarness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessivane::test {
namespace {

using ::testing::ElementsAre;

// An empty pair that lets a lookup by base type be answered by a derived component.
class Base : public Component {};
class Derived : public Base {};

class SceneTreeTest : public ::testing::Test {
protected:
    Journal journal;
    SceneHarness h;
};

TEST_F(SceneTreeTest, SiblingOrderCanBeChanged) {
    GameObject* list = h.Create("List");
    GameObject* a = h.Create("A", list);
    GameObject* b = h.Create("B", list);
    GameObject* c = h.Create("C", list);
    // Starting from A, B, C, this gives B, C, A. Below, C moves to the front, and index 1 counts
    // after A has been taken out: C, B becomes C, A, B.
    a->SetAsLastSibling();
    EXPECT_THAT(list->children(), ElementsAre(b, c, a));
    c->SetAsFirstSibling();
    EXPECT_THAT(list->children(), ElementsAre(c, b, a));
    a->SetSiblingIndex(1);
    EXPECT_THAT(list->children(), ElementsAre(c, a, b));
    EXPECT_EQ(b->GetSiblingIndex(), 2U);
    EXPECT_EQ(list->GetChild(0), c);
    // Three children have indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(list->GetChild(3), std::out_of_range);
}

TEST_F(SceneTreeTest, ReparentingUpdatesActivityAndRefusesCycles) {
    GameObject* hidden = h.Create("Hidden");
    hidden->SetActive(false);
    GameObject* shown = h.Create("Shown");
    auto* item = h.Create("Item", shown)->AddComponent<Recorder>(journal, "I");
    h.RunFrame();
    journal.clear();

    // The item's own switch stays on; it turns inactive only through its new parent, and OnDisable
    // arrives inside this call.
    item->gameObject()->SetParent(hidden);
    EXPECT_FALSE(item->gameObject()->activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("I.OnDisable"));
    EXPECT_THAT(h.scene().roots(), ElementsAre(hidden, shown));
    item->gameObject()->SetParent(nullptr);
    EXPECT_TRUE(item->gameObject()->activeInHierarchy());
    // An object that becomes a root is appended after the existing roots.
    EXPECT_THAT(h.scene().roots(), ElementsAre(hidden, shown, item->gameObject()));

    GameObject* child = h.Create("Child", shown);
    // Child already hangs below Shown, so this would close a loop; being one's own parent is the
    // shortest such loop.
    EXPECT_THROW(shown->SetParent(child), std::invalid_argument);
    EXPECT_THROW(shown->SetParent(shown), std::invalid_argument);
}

TEST_F(SceneTreeTest, FindChildFollowsPaths) {
    GameObject* root = h.Create("Menu");
    GameObject* panel = h.Create("Panel", root);
    GameObject* title = h.Create("Title", panel);
    EXPECT_EQ(root->FindChild("Panel"), panel);
    EXPECT_EQ(root->FindChild("Panel/Title"), title);
    EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
    EXPECT_EQ(root->FindChild("Title"), nullptr) << "only direct children by plain name";
}

TEST_F(SceneTreeTest, ComponentLookupByTypeFindsDerivedTypesAndSkipsInactive) {
    GameObject* root = h.Create("Root");
    GameObject* hiddenChild = h.Create("Hidden", root);
    // The hidden child comes first in the tree, so searches that include inactive objects find its
    // text first, while the default ones must pass over it to `shownText`.
    hiddenChild->SetActive(false);
    auto* hiddenText = hiddenChild->AddComponent<Text>();
    GameObject* shownChild = h.Create("Shown", root);
    auto* shownText = shownChild->AddComponent<Text>();
    auto* derived = shownChild->AddComponent<Derived>();

    EXPECT_EQ(root->GetComponent<Text>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Text>(), shownText);
    EXPECT_EQ(root->GetComponentInChildren<Text>(true), hiddenText);
    EXPECT_THAT(root->GetComponentsInChildren<Text>(true), ElementsAre(hiddenText, shownText));
    EXPECT_EQ(shownChild->GetComponent<Base>(), derived);
    EXPECT_EQ(shownChild->GetComponent<Image>(), nullptr);
    EXPECT_EQ(derived->GetComponent<Text>(), shownText);

    EXPECT_EQ(h.scene().FindObjectOfType<Text>(), shownText);
    EXPECT_EQ(h.scene().FindObjectOfType<Text>(true), hiddenText);
    EXPECT_EQ(h.scene().FindObjectOfType<Base>(), derived);
    EXPECT_THAT(h.scene().FindObjectsOfType<Text>(), ElementsAre(shownText));
    EXPECT_EQ(h.scene().Find("Hidden"), nullptr);
    EXPECT_EQ(h.scene().Find("Shown"), shownChild);
}

TEST_F(SceneTreeTest, CanvasRectAppliesAnchorsPivotsAndScales) {
    // A full-canvas panel, a 200 x 100 box anchored at its top right with
    // its pivot at its own top right, and a child at the box's centre.
    GameObject* panel = h.Create("Panel");
    panel->transform.anchorMin = {0.0f, 0.0f};
    panel->transform.anchorMax = {1.0f, 1.0f};
    // The size is the span between the anchors plus sizeDelta. With anchors from 0 to 1 and a
    // delta of 0, the panel fills the 1080 x 1920 canvas, whose origin lies at its centre.
    panel->transform.sizeDelta = {0.0f, 0.0f};
    EXPECT_EQ(panel->CanvasRect(), (Rect{-540.0f, -960.0f, 1080.0f, 1920.0f}));

    GameObject* box = h.Create("Box", panel);
    box->transform.anchorMin = box->transform.anchorMax = {1.0f, 1.0f};
    box->transform.pivot = {1.0f, 1.0f};
    box->transform.sizeDelta = {200.0f, 100.0f};
    box->transform.anchoredPosition = {-10.0f, -20.0f};
    // The anchor is the panel's top right, (540, 960). The offset puts the pivot at (530, 940),
    // and as the pivot is the box's own top right, the lower left corner is (530 - 200, 940 -
    // 100).
    EXPECT_EQ(box->CanvasRect(), (Rect{330.0f, 840.0f, 200.0f, 100.0f}));

    GameObject* dot = h.Create("Dot", box);
    dot->transform.sizeDelta = {20.0f, 20.0f};
    // With default anchors and pivot the dot is centred on the box centre (430, 890), so its
    // corner lies 10 lower on both axes.
    EXPECT_EQ(dot->CanvasRect(), (Rect{420.0f, 880.0f, 20.0f, 20.0f}));

    // Doubling the box about its top-right pivot doubles and moves the dot.
    box->transform.localScale = {2.0f, 2.0f, 1.0f};
    EXPECT_EQ(box->CanvasRect(), (Rect{130.0f, 740.0f, 400.0f, 200.0f}));
    // The pivot (530, 940) stays put, so the box now spans 400 x 200 and its centre is (330, 840).
    // The dot inherits the scale and becomes 40 wide, which puts its corner 20 below that centre.
    EXPECT_EQ(dot->CanvasRect(), (Rect{310.0f, 820.0f, 40.0f, 40.0f}));
}

TEST_F(SceneTreeTest, SecondScenesObjectsCannotBeMixedIn) {
    // A second scene alive beside the harness's own; its objects are valid, but neither parenting
    // nor destroying may cross scenes.
    Scene other;
    GameObject* foreign = other.CreateObject("Foreign");
    EXPECT_THROW(h.Create("Child", foreign), std::invalid_argument);
    EXPECT_THROW(h.scene().Destroy(foreign), std::invalid_argument);
}

} // namespace
} // namespace tessivane::test
