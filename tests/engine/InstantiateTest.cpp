/*
 * Checks copying of object trees from a template scene into a running one. Instantiate copies the
 * objects and their components, then points references within the copied tree at the copies, and
 * only after that calls Awake. The template scene is never run, so callbacks in the shared journal
 * can come only from copies. Whether the target scene has run its first frame decides if a copy
 * awakes inside Instantiate or waits.
 */
#include "Recorder.hpp"
#include "engine/Text.hpp"
#include "support/SceneHarness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace tessivane::test {
namespace {

using ::testing::ElementsAre;

// Points at a Text in its own tree and at something outside it.
class Label : public Component {
public:
    Text* caption = nullptr;
    GameObject* outside = nullptr;
    int value = 0;
    bool awokenWithCaption = false;

    void Awake() override {
        // True only if the caption lies in this object's own tree, so a pointer still aimed at the
        // template's Text would give false.
        awokenWithCaption = caption != nullptr && caption->gameObject()->IsChildOf(*gameObject());
    }
    // Both pointers are offered to the map, which changes those whose target was copied and leaves
    // the others alone. A pointer not passed here would go on pointing at the template.
    void RemapReferences(const ReferenceMap& map) override {
        map.Remap(caption);
        map.Remap(outside);
    }
};

// The unique_ptr makes this class impossible to copy. It can still be added to an object; only
// instantiating it fails, at run time.
class Unique : public Component {
public:
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

class InstantiateTest : public ::testing::Test {
protected:
    // Declared before the scenes so that it is destroyed after them, since recorders in both
    // scenes write to it.
    Journal journal;
    SceneHarness h;
    Scene templates; // a scene of templates that never runs

    // Builds a root with a Label and a child with a Text, the Label pointing at that Text. Its
    // other pointer stays null for the tests to set.
    GameObject* MakeTemplate() {
        GameObject* root = templates.CreateObject("Card");
        root->transform.sizeDelta = {300.0f, 200.0f};
        GameObject* captionObject = templates.CreateObject("Caption", root);
        auto* caption = captionObject->AddComponent<Text>("hello");
        caption->fontSize = 55;
        auto* label = root->AddComponent<Label>();
        label->caption = caption;
        label->value = 7;
        return root;
    }
};

TEST_F(InstantiateTest, CopiesTheTreeWithComponentsAndRepointsInnerReferences) {
    GameObject* original = MakeTemplate();
    GameObject* outside = h.Create("Outside");
    original->GetComponent<Label>()->outside = outside;
    // Once the scene has run a frame, Instantiate awakes the copy before returning, which the last
    // check of this test relies on.
    h.RunFrame();

    GameObject* parent = h.Create("List");
    GameObject* copy = h.scene().Instantiate(*original, {1.0f, 2.0f, 0.0f}, parent);

    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name, "Card");
    EXPECT_EQ(copy->transform.sizeDelta, (Vector2{300.0f, 200.0f}));
    EXPECT_EQ(copy->transform.position, (Vector3{1.0f, 2.0f, 0.0f}));
    ASSERT_EQ(copy->childCount(), 1U);
    auto* label = copy->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->value, 7);
    // The copied Label must point at the Text of its own child, not at the template's.
    EXPECT_EQ(label->caption, copy->GetChild(0)->GetComponent<Text>());
    EXPECT_NE(label->caption, original->GetChild(0)->GetComponent<Text>());
    EXPECT_EQ(label->outside, outside) << "references outside the template stay";
    EXPECT_EQ(label->caption->text, "hello");
    EXPECT_EQ(label->caption->fontSize, 55);
    EXPECT_TRUE(label->awokenWithCaption) << "Awake runs after the whole copy is re-pointed";
}

TEST_F(InstantiateTest, CopyOfAComponentReturnsTheCopysComponent) {
    GameObject* original = MakeTemplate();
    Text* caption = original->GetChild(0)->GetComponent<Text>();
    // Copying a component copies the object that carries it. The result is the matching component
    // on the new object, which belongs to the scene that was asked and not to the template's.
    Text* copied = h.scene().Instantiate(*caption);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, caption);
    EXPECT_EQ(copied->gameObject()->scene(), &h.scene());
    EXPECT_EQ(copied->text, "hello");
}

TEST_F(InstantiateTest, CopiesStartOnTheNextFrameAndTheTemplateNeverRuns) {
    GameObject* original = templates.CreateObject("T");
    original->AddComponent<Recorder>(journal, "T");
    h.RunFrame();
    h.scene().Instantiate(*original);
    // One entry of each kind: the template writes under the same name, so any callback on it would
    // show up as an extra one.
    EXPECT_THAT(journal, ElementsAre("T.Awake", "T.OnEnable"));
    h.RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("T.Awake", "T.OnEnable", "T.Start", "T.Update", "T.FixedUpdate"));
}

TEST_F(InstantiateTest, CopiesMadeWhileTheSceneLoadsWaitForTheFirstFrame) {
    GameObject* original = templates.CreateObject("T");
    original->AddComponent<Recorder>(journal, "T");
    // No frame has run yet, so the scene counts as loading and even Awake is held back.
    h.scene().Instantiate(*original);
    EXPECT_TRUE(journal.empty());
    h.RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("T.Awake", "T.OnEnable", "T.Start", "T.Update", "T.FixedUpdate"));
}

TEST_F(InstantiateTest, AwakeOfACopySeesTheWorldPositionItWasPlacedAt) {
    struct Where : Component {
        Vector3 atAwake;
        // Awake runs inside Instantiate, so the position has to be set before it and not by the
        // caller afterwards.
        void Awake() override { atAwake = transform().position; }
    };
    GameObject* original = templates.CreateObject("Drone");
    original->AddComponent<Where>();
    h.RunFrame();
    GameObject* copy = h.scene().Instantiate(*original, {3.0f, -1.0f, 0.0f}, nullptr);
    EXPECT_EQ(copy->GetComponent<Where>()->atAwake, (Vector3{3.0f, -1.0f, 0.0f}));
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveCopy) {
    GameObject* original = templates.CreateObject("T");
    original->AddComponent<Recorder>(journal, "T");
    original->SetActive(false);
    h.RunFrame();
    // The inactive flag is copied too, which keeps Awake from running on the copy.
    GameObject* copy = h.scene().Instantiate(*original);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(journal.empty());
}

TEST_F(InstantiateTest, ComponentThatCannotBeCopiedIsRefusedAndLeavesNothingLive) {
    GameObject* original = templates.CreateObject("T");
    original->AddComponent<Unique>();
    h.RunFrame();
    EXPECT_THROW(h.scene().Instantiate(*original), std::logic_error);
    // The template lives in another scene, so a hit here could only be a half-made copy. After one
    // more frame, nothing of it is counted either.
    EXPECT_EQ(h.scene().Find("T"), nullptr);
    h.RunFrame();
    EXPECT_EQ(h.scene().objectCount(), 0U);
}

} // namespace
} // namespace tessivane::test
