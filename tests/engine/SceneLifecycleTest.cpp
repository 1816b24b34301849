/*
 * Pins down which lifecycle moments a component receives, in which order and in which frame, as
 * objects are created, activated, enabled, destroyed, paused or torn down with their scene.
 * Recorders write their moments into one shared journal, and small helper components provoke
 * changes from inside a running frame. Tests usually build objects, run frames, clear the journal
 * to drop the startup entries, then act and compare what is left. Whether the first frame has run
 * matters throughout, because until then Awake is held back.
 */
#include "Recorder.hpp"
#include "support/SceneHarness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessivane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneLifecycleTest : public ::testing::Test {
protected:
    Journal journal; // outlives the scene, which says goodbye into it
    SceneHarness h;

    Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
        return h.Create(label, parent)->AddComponent<Recorder>(journal, label);
    }
};

// Awake and OnEnable come as a pair per component, while Start, Update and FixedUpdate are
// separate passes over all components: both Starts precede the first Update. The second frame
// shows that the first three moments are not repeated.
TEST_F(SceneLifecycleTest, LoadingDefersAwakeToFirstFrameThenRunsMomentsInOrder) {
    Make("A");
    Make("B");
    EXPECT_THAT(journal, IsEmpty()) << "nothing runs while the scene is being built";

    h.RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                            "A.Update", "B.Update", "A.FixedUpdate", "B.FixedUpdate"));
    journal.clear();
    h.RunFrame();
    EXPECT_THAT(journal, ElementsAre("A.Update", "B.Update", "A.FixedUpdate", "B.FixedUpdate"));
}

TEST_F(SceneLifecycleTest, AfterLoadingAwakeRunsInsideAddComponent) {
    h.RunFrame();
    Make("Late");
    EXPECT_THAT(journal, ElementsAre("Late.Awake", "Late.OnEnable"));
}

TEST_F(SceneLifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    Make("A");
    h.RunFrames(3);
    EXPECT_THAT(Only(journal, "A.Start"), ElementsAre("A.Start"));
    // Indexes 0 and 1 hold Awake and OnEnable, so Start must be entry 2 and the first Update entry
    // 3.
    EXPECT_EQ(journal[2], "A.Start");
    EXPECT_EQ(journal[3], "A.Update");
}

// A component made while a frame runs gets neither Start nor Update in it.
class Spawner : public Component {
public:
    Spawner(Journal& journal) : m_journal(&journal) {}
    void Update() override {
        // Limits the spawner to one child; otherwise the second frame would add another "C" and
        // its Awake would mix into the expected entries.
        if (!m_spawned) {
            m_spawned = true;
            gameObject()->scene()->CreateObject("Child")->AddComponent<Recorder>(*m_journal, "C");
        }
    }

private:
    Journal* m_journal;
    bool m_spawned = false;
};

TEST_F(SceneLifecycleTest, ComponentCreatedDuringAFrameStartsOnTheNextOne) {
    h.Create("Spawner")->AddComponent<Spawner>(journal);
    h.RunFrame();
    // The scene is past loading when Update runs, so the child awakes inside AddComponent. Start,
    // Update and even the later FixedUpdate of this frame pass it by.
    EXPECT_THAT(Only(journal, "C."), ElementsAre("C.Awake", "C.OnEnable"));
    journal.clear();
    h.RunFrame();
    EXPECT_THAT(Only(journal, "C."), ElementsAre("C.Start", "C.Update", "C.FixedUpdate"));
}

TEST_F(SceneLifecycleTest, InactiveObjectRunsNothingUntilActivated) {
    auto* a = Make("A");
    // Switched off before the first frame, so the Awake held back by loading is not delivered
    // there but waits for the activation.
    a->gameObject()->SetActive(false);
    h.RunFrames(2);
    EXPECT_THAT(journal, IsEmpty());

    a->gameObject()->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable")) << "Awake on first activation";
    h.RunFrame();
    EXPECT_THAT(Only(journal, "A.Start"), ElementsAre("A.Start"));
}

TEST_F(SceneLifecycleTest, ChildOfInactiveParentIsInactiveInHierarchy) {
    GameObject* parent = h.Create("Parent");
    auto* child = Make("Child", parent);
    parent->SetActive(false);
    // activeSelf is the object's own switch and is untouched by the parent; activeInHierarchy also
    // needs the ancestors to be active, and it decides whether moments arrive.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    h.RunFrame();
    EXPECT_THAT(journal, IsEmpty());
    parent->SetActive(true);
    h.RunFrame();
    EXPECT_THAT(Only(journal, "Child.Update"), ElementsAre("Child.Update"));
}

TEST_F(SceneLifecycleTest, DisabledComponentIsAwokenButNeverStartedOrUpdated) {
    auto* a = Make("A");
    a->enabled = false;
    h.RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("A.Awake"));

    journal.clear();
    a->enabled = true;
    // Checked before another frame runs: assigning `enabled` delivers OnEnable on the spot, while
    // Start still waits for the frame.
    EXPECT_THAT(journal, ElementsAre("A.OnEnable"));
    h.RunFrame();
    EXPECT_THAT(journal, ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.FixedUpdate"));

    journal.clear();
    a->enabled = false;
    h.RunFrame();
    EXPECT_THAT(journal, ElementsAre("A.OnDisable"));
}

TEST_F(SceneLifecycleTest, DeactivationDeliversOnDisableAndReactivationOnEnableWithoutNewAwake) {
    auto* a = Make("A");
    h.RunFrame();
    journal.clear();
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    h.RunFrame();
    // No Start between OnEnable and Update: it is spent once per component, not once per
    // activation.
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.FixedUpdate"));
}

TEST_F(SceneLifecycleTest, DestroyedObjectStopsAtOnceAndIsFreedAtTheEndOfTheFrame) {
    auto* a = Make("A");
    auto* b = Make("B");
    h.RunFrame();
    journal.clear();

    GameObject* objectA = a->gameObject();
    // Destroy takes effect in two stages. Lookups and activity treat the object as gone at once,
    // but OnDisable, OnDestroy and the release of memory come at the end of the next frame, after
    // B's updates. Until then `objectA` may still be read.
    h.scene().Destroy(objectA);
    EXPECT_TRUE(objectA->destroyed());
    EXPECT_FALSE(objectA->activeInHierarchy());
    EXPECT_EQ(h.scene().Find("A"), nullptr);
    EXPECT_EQ(h.scene().FindObjectOfType<Recorder>(), b);
    EXPECT_EQ(h.scene().objectCount(), 2U) << "still allocated until the frame ends";

    h.RunFrame();
    EXPECT_THAT(journal, ElementsAre("B.Update", "B.FixedUpdate", "A.OnDisable", "A.OnDestroy"));
    EXPECT_EQ(h.scene().objectCount(), 1U);
}

// Destroys another object in Update: the victim must not update afterwards.
class Killer : public Component {
public:
    GameObject* victim = nullptr;
    void Update() override { Destroy(victim); }
};

TEST_F(SceneLifecycleTest, ObjectDestroyedDuringUpdateGetsNoFurtherMomentsThatFrame) {
    // The killer must be created before V, since updates run in creation order. V still gets
    // Start, because that pass is complete before the first Update.
    auto* killer = h.Create("Killer")->AddComponent<Killer>();
    auto* victim = Make("V");
    killer->victim = victim->gameObject();
    h.RunFrame(); // killer starts and destroys V in its first Update, before V updates
    EXPECT_THAT(journal,
                ElementsAre("V.Awake", "V.OnEnable", "V.Start", "V.OnDisable", "V.OnDestroy"));
}

TEST_F(SceneLifecycleTest, DestroyingAParentTakesItsChildren) {
    GameObject* parent = h.Create("Parent");
    Make("Child", parent);
    h.RunFrame();
    journal.clear();
    h.scene().Destroy(parent);
    h.RunFrame();
    EXPECT_THAT(journal, ElementsAre("Child.OnDisable", "Child.OnDestroy"));
    EXPECT_EQ(h.scene().objectCount(), 0U);
    EXPECT_THAT(h.scene().roots(), IsEmpty());
}

TEST_F(SceneLifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* a = Make("A");
    auto* b = a->gameObject()->AddComponent<Recorder>(journal, "B");
    h.RunFrame();
    journal.clear();
    h.scene().Destroy(a);
    h.RunFrame();
    EXPECT_THAT(journal, ElementsAre("B.Update", "B.FixedUpdate", "A.OnDisable", "A.OnDestroy"));
    // Before the destruction this lookup had two Recorders to choose from; now only B is left. The
    // checks go through `b` because `a` was freed with the frame.
    EXPECT_EQ(b->gameObject()->GetComponent<Recorder>(), b);
    EXPECT_EQ(b->gameObject()->components().size(), 1U);
}

TEST_F(SceneLifecycleTest, PauseAndResumeReachLiveComponentsOnceEach) {
    Make("A");
    // Off is awake but not enabled, and Hidden was never active, so neither may appear in the
    // journal.
    auto* off = Make("Off");
    off->enabled = false;
    Make("Hidden")->gameObject()->SetActive(false);
    h.RunFrame();
    journal.clear();

    h.scene().Pause();
    h.scene().Pause(); // already paused: nothing more
    h.scene().Resume();
    h.scene().Resume();
    EXPECT_THAT(journal, ElementsAre("A.Pause", "A.Resume"));
}

TEST_F(SceneLifecycleTest, PauseSavesTheSettingsStore) {
    h.RunFrame();
    // Only the difference is compared, so saves made before the pause do not matter.
    const auto saves = h.store().saveCount();
    h.scene().Pause();
    EXPECT_EQ(h.store().saveCount(), saves + 1);
}

TEST_F(SceneLifecycleTest, SceneDestructionSaysGoodbyeToAwokenComponents) {
    {
        SceneHarness inner;
        // Declared after `inner` and therefore destroyed before it. Restart ends the recorders'
        // scene while this journal still exists, so their farewells have somewhere to go.
        Journal innerJournal;
        inner.Create("A")->AddComponent<Recorder>(innerJournal, "A");
        // Deactivated before the first frame and so never awoken; a component without Awake gets
        // no OnDestroy either.
        inner.Create("Never")
            ->AddComponent<Recorder>(innerJournal, "N")
            ->gameObject()
            ->SetActive(false);
        inner.RunFrame();
        innerJournal.clear();
        inner.Restart();
        EXPECT_THAT(innerJournal, ElementsAre("A.OnDisable", "A.OnDestroy"));
    }
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(SceneLifecycleTest, ExceptionInAMomentIsLoggedAndTheFrameGoesOn) {
    // Created before A, so the exception is thrown first and A's Update proves that the pass
    // continued.
    h.Create("Bad")->AddComponent<Thrower>();
    Make("A");
    h.RunFrame();
    EXPECT_THAT(Only(journal, "A.Update"), ElementsAre("A.Update"));
    EXPECT_TRUE(h.Logged(LogLevel::Error, "Update of test::Thrower on 'Bad' failed: boom"));
}

} // namespace
} // namespace tessivane::test
