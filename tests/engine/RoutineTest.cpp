/*
 * Checks in which frame the coroutines of a component run, suspend, resume and end while a scene
 * is stepped by hand. The routines of Host append "what@frame" to a list, so one expectation on
 * that list proves both the order and the exact frame of the steps. A test starts routines through
 * their component, advances the harness by whole frames, and may stop, deactivate or destroy
 * something in between. Notes written before the first frame are stamped @0.
 */
#include "engine/Routine.hpp"

#include "engine/Coroutine.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Time.hpp"
#include "engine/WaitForSeconds.hpp"
#include "support/SceneHarness.hpp"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane::test {
namespace {

using ::testing::ElementsAre;

// A component whose routines write the frame numbers they reach.
class Host : public Component {
public:
    std::vector<std::string> notes;

    void Note(const std::string& what) {
        notes.push_back(what + "@" + std::to_string(Time::frameCount()));
    }

    // The label is taken by value because the coroutine frame then owns a copy across the
    // suspension; a reference to the caller's temporary would dangle by the time ".end" is
    // written.
    Routine WaitThenNote(float seconds, std::string label) {
        Note(label + ".begin");
        co_await WaitForSeconds{seconds};
        Note(label + ".end");
    }

    // Never finishes by itself, so when its notes cease, something outside has ended it.
    Routine Ticker(std::string label) {
        for (;;) {
            Note(label);
            co_await NextFrame{};
        }
    }

    Routine Parent() {
        Note("parent.begin");
        co_await WaitThenNote(0.5f, "child");
        Note("parent.end");
    }

    Routine AwaitHandle(Coroutine other) {
        co_await other;
        Note("awaited");
    }

    Routine Instant() {
        Note("instant");
        // Needed although nothing follows it: without a coroutine keyword this would be a plain
        // function that returns no Routine.
        co_return;
    }

    Routine ParentOfInstant() {
        co_await Instant();
        Note("after-instant");
    }

    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so tests that keep this step add up times without
    // rounding. `h` must stay above `host`, whose initializer uses it.
    SceneHarness h{0.25f};
    Host* host = h.Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitResumesOnTheFrameWhoseTimeReachesTheEndExactly) {
    h.RunFrame(); // frame 1: time 0.25
    // Started at time 0.25, the wait of 2.5 s is due at 2.75 = 11 x 0.25. Frame 10 stands at 2.5
    // and is too early, so the end is noted in frame 11.
    host->StartCoroutine(host->WaitThenNote(2.5f, "w"));
    h.RunFrames(9);
    EXPECT_THAT(host->notes, ElementsAre("w.begin@1")) << "not on the ninth frame after";
    h.RunFrame();
    EXPECT_THAT(host->notes, ElementsAre("w.begin@1", "w.end@11")) << "on the tenth";
}

TEST_F(RoutineTest, FloatStepsThatFallShortOfTheWaitStillResumeOnTime) {
    // 50 x 0.02f adds up to a little less than 1 s.
    h.SetStep(0.02f);
    // After 49 steps about 0.98 s have passed, clearly too early. The 50th step must count as 1 s
    // despite the shortfall, or the end would slip to frame 51.
    host->StartCoroutine(host->WaitThenNote(1.0f, "w"));
    h.RunFrames(49);
    EXPECT_EQ(host->notes.size(), 1U);
    h.RunFrame();
    EXPECT_THAT(host->notes, ElementsAre("w.begin@0", "w.end@50"));
}

TEST_F(RoutineTest, TableOfWaitsAndSteps) {
    struct Case {
        float step;
        float wait;
        std::uint64_t framesAfterStart;
    };
    // The expected count is wait / step rounded up, and at least one frame: 2.4 / 0.25 = 9.6 gives
    // 10, 2.6 / 0.25 = 10.4 gives 11, and a wait of 0 gives 1.
    const std::vector<Case> cases = {
        {0.25f, 2.5f, 10},        {0.25f, 2.4f, 10}, {0.25f, 2.6f, 11}, {0.1f, 0.3f, 3},
        {1.0f / 60.0f, 1.0f, 60}, {0.02f, 0.0f, 1},  {0.3f, 0.1f, 1},
    };
    for (const Case& c : cases) {
        SceneHarness local(c.step);
        Host* hosted = local.Create("Host")->AddComponent<Host>();
        local.RunFrame();
        const std::uint64_t began = Time::frameCount();
        hosted->StartCoroutine(hosted->WaitThenNote(c.wait, "w"));
        // Zero stands for "not ended yet". The cap of 200 frames turns a routine that never
        // resumes into a failed expectation instead of an endless loop.
        std::uint64_t ended = 0;
        for (int i = 0; i < 200 && ended == 0; ++i) {
            local.RunFrame();
            if (hosted->notes.size() == 2) {
                ended = Time::frameCount();
            }
        }
        EXPECT_EQ(ended - began, c.framesAfterStart) << "step " << c.step << " wait " << c.wait;
    }
}

TEST_F(RoutineTest, BodyRunsAtOnceUpToTheFirstAwait) {
    host->StartCoroutine(host->Ticker("t"));
    EXPECT_THAT(host->notes, ElementsAre("t@0"));
    h.RunFrames(2);
    EXPECT_THAT(host->notes, ElementsAre("t@0", "t@1", "t@2"));
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    const Coroutine a = host->StartCoroutine(host->Ticker("a"));
    host->StartCoroutine(host->Ticker("b"));
    h.RunFrame();
    EXPECT_TRUE(a.running());
    host->StopCoroutine(a);
    EXPECT_FALSE(a.running());
    h.RunFrame();
    EXPECT_THAT(host->notes, ElementsAre("a@0", "b@0", "a@1", "b@1", "b@2"));
}

TEST_F(RoutineTest, StopAllCoroutinesEndsEveryRoutineOfTheComponentOnly) {
    Host* other = h.Create("Other")->AddComponent<Host>();
    host->StartCoroutine(host->Ticker("a"));
    host->StartCoroutine(host->Ticker("b"));
    other->StartCoroutine(other->Ticker("o"));
    host->StopAllCoroutines();
    h.RunFrame();
    EXPECT_THAT(host->notes, ElementsAre("a@0", "b@0"));
    EXPECT_THAT(other->notes, ElementsAre("o@0", "o@1"));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotRestartThem) {
    const Coroutine ticking = host->StartCoroutine(host->Ticker("t"));
    h.RunFrame();
    // This ends the routine and does not merely pause it: frame 2 passes while inactive, frame 3
    // while active again, and neither adds a note.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(ticking.running());
    h.RunFrame();
    host->gameObject()->SetActive(true);
    h.RunFrame();
    EXPECT_THAT(host->notes, ElementsAre("t@0", "t@1"));
}

TEST_F(RoutineTest, DeactivatingAnAncestorEndsRoutinesBelowIt) {
    GameObject* parent = h.Create("Parent");
    Host* child = h.Create("Child", parent)->AddComponent<Host>();
    const Coroutine ticking = child->StartCoroutine(child->Ticker("c"));
    parent->SetActive(false);
    EXPECT_FALSE(ticking.running());
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    host->StartCoroutine(host->Ticker("t"));
    host->enabled = false;
    h.RunFrame();
    EXPECT_THAT(host->notes, ElementsAre("t@0", "t@1"));
}

TEST_F(RoutineTest, DestructionEndsRoutinesAtOnce) {
    const Coroutine ticking = host->StartCoroutine(host->Ticker("t"));
    h.RunFrame();
    h.scene().Destroy(host->gameObject());
    EXPECT_FALSE(ticking.running());
    EXPECT_EQ(h.scene().routines().runningCount(), 0U);
    h.RunFrame();
    EXPECT_EQ(h.scene().objectCount(), 0U);
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectIsRefusedWithAWarning) {
    host->gameObject()->SetActive(false);
    const Coroutine refused = host->StartCoroutine(host->Ticker("t"));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.running());
    EXPECT_TRUE(host->notes.empty());
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "'Host' is not active"));
}

TEST_F(RoutineTest, AwaitingARoutineResumesInTheStepItEnds) {
    // The child's 0.5 s take two frames, and the parent goes on in that same frame 2, not one
    // later.
    host->StartCoroutine(host->Parent());
    h.RunFrames(2);
    EXPECT_THAT(host->notes,
                ElementsAre("parent.begin@0", "child.begin@0", "child.end@2", "parent.end@2"));
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceDoesNotSuspend) {
    host->StartCoroutine(host->ParentOfInstant());
    EXPECT_THAT(host->notes, ElementsAre("instant@0", "after-instant@0"));
}

TEST_F(RoutineTest, AwaitingAStoppedHandleResumesOnTheNextStep) {
    const Coroutine ticking = host->StartCoroutine(host->Ticker("t"));
    host->StartCoroutine(host->AwaitHandle(ticking));
    h.RunFrame();
    // The waiting routine is not woken inside this call, or its note would read @1; it notices in
    // the routine step of frame 2.
    host->StopCoroutine(ticking);
    h.RunFrame();
    EXPECT_THAT(host->notes, ElementsAre("t@0", "t@1", "awaited@2"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithAnError) {
    const Coroutine failing = host->StartCoroutine(host->Failing());
    h.RunFrame();
    EXPECT_FALSE(failing.running());
    EXPECT_TRUE(h.Logged(LogLevel::Error, "routine broke"));
}

TEST_F(RoutineTest, RoutineStartedInsideTheRoutineStepWaitsForTheNextFrame) {
    struct Starter : Component {
        Host* target = nullptr;
        Routine Run() {
            co_await NextFrame{};
            target->StartCoroutine(target->Ticker("late"));
        }
    };
    auto* starter = h.Create("Starter")->AddComponent<Starter>();
    starter->target = host;
    // Run resumes in frame 1 and starts the ticker, which notes late@1 at once. If that same step
    // also resumed the new routine, a second late@1 would appear.
    starter->StartCoroutine(starter->Run());
    h.RunFrames(2);
    EXPECT_THAT(host->notes, ElementsAre("late@1", "late@2"));
}

} // namespace
} // namespace tessivane::test
