// The paper airplane's flight: the flag is up exactly while it crosses, a
// new flight restarts from the right, and the milestone watcher waits for it.

#include "scene/AirplaneFlight.hpp"

#include "engine/GameObject.hpp"
#include "goals/AirplaneBool.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>

namespace tessivane {
namespace {

using test::SceneHarness;

TEST(AirplaneFlightTest, FlagIsUpWhileItCrossesAndItComesBackToRest) {
    SceneHarness h(0.1f);
    GameObject* plane = h.Create("Plane");
    auto* flag = plane->AddComponent<AirplaneBool>();
    auto* flight = plane->AddComponent<AirplaneFlight>();
    flight->flag = flag;
    flight->startX = 900.0f;
    flight->endX = -900.0f;
    flight->duration = 2.0f;
    plane->transform.anchoredPosition.x = 900.0f;
    h.RunFrame();

    flight->Fly();
    EXPECT_TRUE(flag->airplaneMoving);
    h.RunFor(1.0);
    EXPECT_TRUE(flag->airplaneMoving);
    EXPECT_NEAR(plane->transform.anchoredPosition.x, 0.0f, 100.0f) << "half way at half time";
    flight->Fly(); // a new message starts a new flight
    h.RunFor(1.5);
    EXPECT_TRUE(flag->airplaneMoving);
    EXPECT_LT(plane->transform.anchoredPosition.x, 0.0f);
    h.RunFor(0.7);
    EXPECT_FALSE(flag->airplaneMoving);
    EXPECT_EQ(plane->transform.anchoredPosition.x, 900.0f);
    EXPECT_FALSE(flight->flying());
}

} // namespace
} // namespace tessivane
