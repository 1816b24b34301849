// Delivery drones: the handler's waits and spawn point, a drone's life
// (the tutorial and the reset that keep drones away, its flight), the tap
// that opens the controller's pop-up, and the presents' quantity tables.

#include "base/SystemRandom.hpp"
#include "economy/GameManager.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "rewards/DroneHandler.hpp"
#include "rewards/DroneScript.hpp"
#include "rewards/GoldenDroneScript.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/AudioManager.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;

// Flies delivery drones in a scene stepped frame by frame and checks when they appear, stay,
// sound, pay out and vanish. The fixture keeps the two drone originals in a scene of their own;
// copies are put under the spawn object, either by a DroneHandler that a test asks for or by a
// direct Instantiate. Tests then run frames and read the spawn object's children, the two sounds,
// the controller's pop-up fields and the shared GameData, which is reset before and after each
// test. The quantity tables are tested at the end without a scene, by drawing many times and
// comparing the set of results with the expected band.
class DronesTest : public ::testing::Test {
protected:
    DronesTest() {
        GameData::ResetDataInstance();
        // Drones do not stay while the tutorial runs, so it counts as finished by default. The
        // reset count is left alone, and tests that need a golden drone to stay set it to 1
        // themselves.
        GameData::dataInstance().gameInfo.tutorialFinised = true;
        audio = h.Create("Audio")->AddComponent<AudioManager>();
        for (const char* name : {"DroneSound", "GoldenDroneSound"}) {
            Sound sound;
            sound.name = name;
            sound.clip = AudioClip{name, 60.0f};
            audio->sounds.push_back(sound);
        }
        controller = h.Create("GameManager")->AddComponent<GameManager>();
        controller->dronePopUp = h.Create("DronePopUp");
        controller->dronePopUp->SetActive(false);
        spawn = h.Create("Spawn");
        spawn->transform.position = {-3.0f, 1.0f, 0.0f};

        // The originals live outside the scene that the harness runs, so they neither fly nor turn
        // up in Count; only their copies do.
        auto* drone = templates.CreateObject("Drone");
        drone->AddComponent<Button>();
        drone->AddComponent<DroneScript>()->tapReward = GameManager::kDroneMoney;
        auto* golden = templates.CreateObject("GoldenDrone");
        golden->AddComponent<Button>();
        golden->AddComponent<GoldenDroneScript>()->tapReward = GameManager::kDroneDiamonds;
        droneTemplate = drone;
        goldenTemplate = golden;
    }
    ~DronesTest() override { GameData::ResetDataInstance(); }

    // Made only on request: a test without a handler has no drones but those it instantiates, so
    // its counts cannot be upset by a timed arrival. Each upper bound is exclusive, so Handler(3,
    // 4, 6, 7) leaves only waits of 3 s and 6 s.
    DroneHandler* Handler(int minTime, int maxTime, int goldenMin, int goldenMax) {
        auto* handler = h.Create("Drones")->AddComponent<DroneHandler>();
        handler->whereTo = spawn;
        handler->minTime = minTime;
        handler->maxTime = maxTime;
        handler->goldeMinTime = goldenMin;
        handler->goldenMaxTime = goldenMax;
        handler->droneTemplate = droneTemplate;
        handler->goldenDroneTemplate = goldenTemplate;
        return handler;
    }
    // The name must be one of the two sounds registered in the constructor, because the result of
    // Find is used without a check.
    bool Playing(const std::string& name) { return audio->Find(name)->source->isPlaying(); }
    std::size_t Count(const std::string& name) {
        std::size_t count = 0;
        for (GameObject* child : spawn->children()) {
            // Copies carry the name of their original, so the name tells the kinds apart. A drone
            // that is still a child but inactive is not counted.
            count += child->name == name && child->activeInHierarchy() ? 1 : 0;
        }
        return count;
    }

    // A frame is as long as one physics step, so the loops below can advance a flight about one
    // step at a time and stop close to a chosen one.
    SceneHarness h{0.02f};
    Scene templates;
    AudioManager* audio = nullptr;
    GameManager* controller = nullptr;
    GameObject* spawn = nullptr;
    const GameObject* droneTemplate = nullptr;
    const GameObject* goldenTemplate = nullptr;
};

TEST_F(DronesTest, EachKindComesWithinItsWaitAtTheSpawnPointWithItsSound) {
    GameData::dataInstance().gameInfo.resetCount = 1;
    Handler(3, 4, 6, 7); // exactly 3 s and 6 s apart
    h.RunFor(2.9);
    EXPECT_EQ(Count("Drone"), 0U);
    EXPECT_FALSE(Playing("DroneSound"));
    // Now at 3.1 s, just past the first ordinary arrival. The next 3.0 s lead to 6.1 s, just past
    // the second ordinary drone and the first golden one, both due at 6 s.
    h.RunFor(0.2);
    ASSERT_EQ(Count("Drone"), 1U);
    EXPECT_TRUE(Playing("DroneSound"));
    EXPECT_EQ(Count("GoldenDrone"), 0U);
    const GameObject* drone = spawn->children().front();
    EXPECT_TRUE(drone->transform.worldSpace);
    // The spawn point lies at height 1, and a drone may start up to kHeightSpread above or below
    // it; the small extra term absorbs float rounding. The depth is kDepth, not the 0 of the spawn
    // point.
    EXPECT_NEAR(drone->transform.position.y, 1.0f, DroneHandler::kHeightSpread + 1e-4f);
    EXPECT_EQ(drone->transform.position.z, DroneHandler::kDepth);
    h.RunFor(3.0);
    EXPECT_EQ(Count("Drone"), 2U) << "a new drone comes while the last one flies";
    EXPECT_EQ(Count("GoldenDrone"), 1U);
    EXPECT_TRUE(Playing("GoldenDroneSound"));
}

TEST_F(DronesTest, WaitsAreWholeSecondsFromTheLowerBoundBelowTheUpperOne) {
    auto* handler = Handler(30, 60, 1000, 1001);
    std::set<int> waits;
    // With 2000 draws over 30 possible values, missing one of them is practically impossible, so
    // the set must hold 30 to 59 without a gap.
    for (int i = 0; i < 2000; ++i) {
        waits.insert(handler->timeToShow.Next(handler->minTime, handler->maxTime));
    }
    EXPECT_EQ(*waits.begin(), 30);
    EXPECT_EQ(*waits.rbegin(), 59);
    EXPECT_EQ(waits.size(), 30U);
}

TEST_F(DronesTest, ADroneFliesAlongXAndIsGoneOnItsSixHundredFiftyFirstStep) {
    auto* drone = h.scene().Instantiate(*droneTemplate, Vector3(-3.0f, 0.5f, 50.0f), spawn);
    h.RunFrame(); // starts; one physics step of 0.02 s
    const std::size_t stepsAtStart = h.scene().fixedStepCount();
    const float x = drone->transform.position.x;
    h.RunFrames(10);
    // The steps are counted instead of assumed to be ten, so the expected distance stays right
    // even if a frame runs no physics step or two.
    const auto flown = static_cast<float>(h.scene().fixedStepCount() - stepsAtStart);
    EXPECT_NEAR(drone->transform.position.x - x, flown * DroneFlight::kStepDistance, 1e-4f);
    EXPECT_EQ(drone->transform.position.y, 0.5f);
    auto* script = drone->GetComponent<DroneScript>();
    // Stops with the drone at kLastStep, where it must still be there; only the step after that
    // takes it away.
    while (script->time < DroneFlight::kLastStep) {
        h.RunFrame();
    }
    EXPECT_TRUE(drone->activeInHierarchy());
    h.RunFrame();
    EXPECT_EQ(Count("Drone"), 0U);
}

// The drones of a kind share one looping sound: the last of them to finish
// its flight silences it.
TEST_F(DronesTest, AFinishedFlightTakesItsHumAlongUnlessAnotherOfItsKindFlies) {
    GameData::dataInstance().gameInfo.resetCount = 1;
    // Expects a drone that is still flying. The extra frame takes it past kLastStep and removes
    // it, so the pointer must not be used after the call.
    const auto flyToTheEnd = [this](const DroneFlight* drone) {
        while (drone->time < DroneFlight::kLastStep) {
            h.RunFrame();
        }
        h.RunFrame();
    };
    struct Case {
        const char* what;
        const GameObject* later; // sent half-way through the first flight, or none
        bool humAfterFirst;
    };
    const std::vector<Case> cases = {
        {"alone", nullptr, false},
        {"an ordinary drone still flying", droneTemplate, true},
        {"only a golden drone still flying", goldenTemplate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asking for DroneFlight, not for DroneScript or GoldenDroneScript, lets the same code
        // follow either kind.
        auto* first = h.scene()
                          .Instantiate(*droneTemplate, Vector3(0.0f, 0.0f, 50.0f), spawn)
                          ->GetComponent<DroneFlight>();
        // No handler runs here, so the test starts the sound that would normally come with the
        // drone.
        audio->Play("DroneSound");
        // The second drone sets off when the first is half-way, so it still has about half its
        // flight left when the first one ends.
        while (first->time < DroneFlight::kLastStep / 2) {
            h.RunFrame();
        }
        const DroneFlight* second = nullptr;
        if (c.later != nullptr) {
            second = h.scene()
                         .Instantiate(*c.later, Vector3(0.0f, 0.0f, 50.0f), spawn)
                         ->GetComponent<DroneFlight>();
        }
        flyToTheEnd(first);
        // A golden drone in flight is left out of this count, and it must not keep the ordinary
        // sound going either.
        EXPECT_EQ(Count("Drone"), c.later == droneTemplate ? 1U : 0U);
        EXPECT_EQ(Playing("DroneSound"), c.humAfterFirst);
        if (second != nullptr) {
            flyToTheEnd(second);
            EXPECT_FALSE(Playing("DroneSound")) << "the last drone of its kind went";
        }
    }
}

TEST_F(DronesTest, NoDroneStaysBeforeTheTutorialEndsNorAGoldenOneBeforeAReset) {
    struct Case {
        const char* what;
        bool tutorialFinished;
        std::int32_t resetCount;
        const char* drone;
        const char* sound;
        bool stays;
    };
    const std::vector<Case> cases = {
        {"tutorial running", false, 1, "Drone", "DroneSound", false},
        {"tutorial running, golden", false, 1, "GoldenDrone", "GoldenDroneSound", false},
        {"no reset yet, golden", true, 0, "GoldenDrone", "GoldenDroneSound", false},
        {"no reset yet, ordinary", true, 0, "Drone", "DroneSound", true},
        {"after a reset, golden", true, 1, "GoldenDrone", "GoldenDroneSound", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::dataInstance().gameInfo.tutorialFinised = c.tutorialFinished;
        GameData::dataInstance().gameInfo.resetCount = c.resetCount;
        const GameObject& original =
            std::string(c.drone) == "Drone" ? *droneTemplate : *goldenTemplate;
        // The sound is already on before the copy exists, so a drone that is turned away has to
        // silence it as well as vanish. The two frames give the copy time to start and be removed.
        audio->Play(c.sound);
        h.scene().Instantiate(original, Vector3(0.0f, 0.0f, 50.0f), spawn);
        h.RunFrames(2);
        EXPECT_EQ(Count(c.drone), c.stays ? 1U : 0U);
        EXPECT_EQ(Playing(c.sound), c.stays);
        // Clears the spawn object and the sound before the next case, whose Count and Playing
        // would otherwise pick up what this one left.
        for (GameObject* child : spawn->children()) {
            h.scene().Destroy(child);
        }
        audio->Stop(c.sound);
        h.RunFrame();
    }
}

TEST_F(DronesTest, ATapStopsTheSoundOpensThePopUpCountsTheDroneAndTakesItAway) {
    GameData::dataInstance().gameInfo.resetCount = 1;
    // Level 50 lies in the band from 45 to 69, where an ordinary drone brings 3 to 5 of the money
    // kind. The golden range of 3 to 6 does not depend on the level.
    GameData::dataInstance().floorInfo.FloorLevel = 50;
    struct Case {
        const GameObject* original;
        const char* sound;
        std::int32_t kind;
        std::int32_t low, high;
    };
    const std::vector<Case> cases = {
        {droneTemplate, "DroneSound", GameManager::kDroneMoney, 3, 5},
        {goldenTemplate, "GoldenDroneSound", GameManager::kDroneDiamonds, 3, 6},
    };
    std::int32_t counter = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        GameObject* drone = h.scene().Instantiate(*c.original, Vector3(0.0f, 0.0f, 50.0f), spawn);
        audio->Play(c.sound);
        // Lets the copy start before it is tapped.
        h.RunFrame();
        controller->dronePopUp->SetActive(false);
        ASSERT_TRUE(drone->GetComponent<Button>()->Click());
        EXPECT_FALSE(Playing(c.sound));
        EXPECT_TRUE(controller->dronePopUp->activeSelf());
        EXPECT_EQ(controller->indexRef, c.kind);
        EXPECT_GE(controller->quantityRef, c.low);
        EXPECT_LE(controller->quantityRef, c.high);
        // The counter runs on through the cases: 1 after the ordinary drone, 2 after the golden
        // one.
        EXPECT_EQ(GameData::dataInstance().gameInfo.droneCounter, ++counter);
        // One flight, one present: a second tap in the same frame opens nothing more,
        // and the drone is gone at the frame's end.
        const std::int32_t quantity = controller->quantityRef;
        controller->dronePopUp->SetActive(false);
        // The result is not checked: the button may refuse the tap or accept it without effect, as
        // long as pop-up, quantity and counter stay as they were.
        drone->GetComponent<Button>()->Click();
        EXPECT_FALSE(controller->dronePopUp->activeSelf()) << "a second present";
        EXPECT_EQ(controller->quantityRef, quantity);
        EXPECT_EQ(GameData::dataInstance().gameInfo.droneCounter, counter);
        h.RunFrame();
        EXPECT_TRUE(h.scene().FindObjectsOfType<DroneFlight>().empty()) << "the drone flies on";
    }
}

// Every quantity of a band is drawn, and none outside it.
std::set<std::int32_t> Draws(const std::function<std::int32_t(SystemRandom&)>& draw) {
    // The fixed seed makes each run draw the same numbers. The widest band tested, 9 to 20, has 12
    // values, so 500 draws leave practically no chance of missing one.
    SystemRandom random(11);
    std::set<std::int32_t> values;
    for (int i = 0; i < 500; ++i) {
        values.insert(draw(random));
    }
    return values;
}

std::set<std::int32_t> Span(std::int32_t low, std::int32_t high) {
    std::set<std::int32_t> values;
    // Both ends belong to the span: Span(3, 5) is {3, 4, 5}, and Span(0, 0) is {0}, not an empty
    // set.
    for (std::int32_t v = low; v <= high; ++v) {
        values.insert(v);
    }
    return values;
}

// The levels sit on both sides of the band edges, 44 and 45, then 69 and 70. As the office grows,
// diamonds rise from 2-4 to 6-7 while the money quantity falls from 9-20 to 1-2. A kind that is
// neither of the two, such as 3, gives 0.
TEST(DroneQuantityTest, OrdinaryPresentsFollowTheOfficeLevel) {
    struct Case {
        std::int32_t level;
        std::int32_t kind;
        std::int32_t low, high;
    };
    const std::vector<Case> cases = {
        {1, GameManager::kDroneDiamonds, 2, 4},
        {44, GameManager::kDroneDiamonds, 2, 4},
        {45, GameManager::kDroneDiamonds, 3, 5},
        {69, GameManager::kDroneDiamonds, 3, 5},
        {70, GameManager::kDroneDiamonds, 6, 7},
        {44, GameManager::kDroneMoney, 9, 20},
        {45, GameManager::kDroneMoney, 3, 5},
        {69, GameManager::kDroneMoney, 3, 5},
        {70, GameManager::kDroneMoney, 1, 2},
        {500, GameManager::kDroneMoney, 1, 2},
        {44, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(
            Draws([&c](SystemRandom& r) { return DroneScript::Quantity(r, c.level, c.kind); }),
            Span(c.low, c.high));
    }
}

// Quantity takes no level here, only the kind. Kind 0 is neither diamonds nor money, so each draw
// must give 0.
TEST(DroneQuantityTest, GoldenPresentsAreTheSameAtEveryLevel) {
    EXPECT_EQ(Draws([](SystemRandom& r) {
                  return GoldenDroneScript::Quantity(r, GameManager::kDroneDiamonds);
              }),
              Span(3, 6));
    EXPECT_EQ(Draws([](SystemRandom& r) {
                  return GoldenDroneScript::Quantity(r, GameManager::kDroneMoney);
              }),
              Span(4, 9));
    EXPECT_EQ(Draws([](SystemRandom& r) { return GoldenDroneScript::Quantity(r, 0); }), Span(0, 0));
}

} // namespace
} // namespace tessivane
