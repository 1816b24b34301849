/*
 * Feeds frames of chosen length to a scene and checks how many fixed steps a counting component
 * gets out of them. The expected numbers follow from the step length, 0.02 s unless a test changes
 * it: whole steps run within the frame, and the remainder waits for the next one. Tests that count
 * from a given point run a frame of 0 s first to start new components, or compare with a count
 * taken before.
 */
#include "engine/Time.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace tessivane::test {
namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    std::vector<float> stepDeltas;
    std::vector<float> frameDeltas;
    void FixedUpdate() override {
        ++steps;
        // The same call gives the fixed step here and the whole frame's step in Update.
        stepDeltas.push_back(Time::deltaTime());
    }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
};

// Its FixedUpdate comes from its base class.
class DerivedStepCounter : public StepCounter {};

// Only the components whose class has a FixedUpdate are stepped; the list of
// them follows components added, copied and removed between steps.
TEST(FixedStepTest, ComponentsJoinAndLeaveTheStepsAsTheyComeAndGo) {
    SceneHarness h;
    auto* first = h.Create("A")->AddComponent<StepCounter>();
    auto* derived = h.Create("B")->AddComponent<DerivedStepCounter>();
    h.scene().Frame(0.0f);
    h.scene().Frame(0.02f);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(derived->steps, 1) << "an inherited FixedUpdate is stepped";

    GameObject* copy = h.scene().Instantiate(*first->gameObject());
    auto* copied = copy->GetComponent<StepCounter>();
    auto* added = h.Create("C")->AddComponent<StepCounter>();
    h.scene().Frame(0.0f); // the new ones start
    // Taken as a base so that the check holds whether or not Instantiate carried over the
    // original's count of 1.
    const int copiedBefore = copied->steps;
    h.scene().Destroy(derived->gameObject());
    h.scene().Frame(0.04f);
    EXPECT_EQ(first->steps, 3);
    EXPECT_EQ(copied->steps - copiedBefore, 2) << "a copy made by Instantiate is stepped";
    EXPECT_EQ(added->steps, 2);

    // A component destroyed during a step gets no further step, and the
    // others go on.
    class Destroyer : public Component {
    public:
        Component* victim = nullptr;
        void FixedUpdate() override {
            if (victim != nullptr) {
                Destroy(victim);
                // Cleared so that the second of the two steps does not destroy it again.
                victim = nullptr;
            }
        }
    };
    auto* destroyer = h.Create("D")->AddComponent<Destroyer>();
    auto* victim = h.Create("E")->AddComponent<StepCounter>();
    h.scene().Frame(0.0f);
    destroyer->victim = victim;
    const int addedBefore = added->steps;
    // 0.04 s is two steps: the victim goes in the first, and `added` must still get both. The
    // victim's count is not read afterwards, as the component may be gone.
    h.scene().Frame(0.04f);
    EXPECT_EQ(added->steps - addedBefore, 2);
}

TEST(FixedStepTest, UnevenFramesCarryTheRemainderAcrossFrames) {
    struct Case {
        std::vector<float> frames;
        std::vector<int> stepsAfterEach;
    };
    // In the first case 0.05 s gives 2 steps and leaves 0.01 s, 0.01 s more completes the third,
    // and 0.03 s gives the fourth with 0.01 s left. Sums that land on a full step, such as 0.019 +
    // 0.001, must not lose it to float rounding.
    const std::vector<Case> cases = {
        {{0.05f, 0.01f, 0.03f}, {2, 3, 4}},
        {{0.019f, 0.001f}, {0, 1}},
        {{1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f},
         {0, 1, 2, 3, 4, 5}},
        {{0.1f}, {5}},
        {{0.0f, 0.02f, 0.0f}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SceneHarness h;
        auto* counter = h.Create("C")->AddComponent<StepCounter>();
        h.scene().Frame(0.0f); // Start: FixedUpdate needs a started component
        const int base = counter->steps;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            h.scene().Frame(c.frames[i]);
            EXPECT_EQ(counter->steps - base, c.stepsAfterEach[i])
                << "after frame " << i << " of a case with " << c.frames.size() << " frames";
        }
    }
}

TEST(FixedStepTest, DeltaTimeIsTheFixedStepInsideFixedUpdateAndTheFrameStepOutside) {
    SceneHarness h;
    auto* counter = h.Create("C")->AddComponent<StepCounter>();
    h.scene().Frame(0.05f);
    ASSERT_EQ(counter->stepDeltas.size(), 2U);
    EXPECT_FLOAT_EQ(counter->stepDeltas[0], 0.02f);
    EXPECT_FLOAT_EQ(counter->frameDeltas.at(0), 0.05f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST(FixedStepTest, AStalledFrameIsCutToTheMaximumStep) {
    SceneHarness h;
    auto* counter = h.Create("C")->AddComponent<StepCounter>();
    // The 3600 s become 1/3 s, which holds 16.67 steps, so 16 run; the clock moves on by the cut
    // length too.
    h.scene().Frame(3600.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_EQ(counter->steps, 16) << "1/3 s of 0.02 s steps";
    EXPECT_NEAR(Time::timeAsDouble(), 1.0 / 3.0, 1e-6);
}

TEST(FixedStepTest, FixedStepCanBeChanged) {
    SceneHarness h;
    Time::SetFixedDeltaTime(0.1f);
    auto* counter = h.Create("C")->AddComponent<StepCounter>();
    h.scene().Frame(0.25f);
    EXPECT_EQ(counter->steps, 2);
    // A step of zero would never use up a frame's time.
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), std::exception);
}

TEST(FixedStepTest, TimeAndFrameCountFollowTheFramesGiven) {
    SceneHarness h(0.25f);
    h.RunFrames(4);
    EXPECT_EQ(Time::frameCount(), 4U);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 1.0);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
}

} // namespace
} // namespace tessivane::test
