/*
 * Tests that at most one component of a type holds the static instance slot of a scene singleton.
 * The first to claim it in Awake keeps it, later ones are destroyed, and the slot empties when the
 * holder or its scene goes. As the slot is static, it outlives a single scene.
 */
#include "engine/SceneSingleton.hpp"

#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>

namespace tessivane::test {
namespace {

class Manager : public SceneSingleton<Manager> {
public:
    int awakeWork = 0;
    void Awake() override {
        // A failed claim means this copy is being removed, so it must return before doing setup
        // work; `awakeWork` would reveal it.
        if (!ClaimInstance()) {
            return;
        }
        ++awakeWork;
    }
};

TEST(SceneSingletonTest, FirstClaimsAndLaterCopiesRemoveThemselves) {
    SceneHarness h;
    auto* first = h.Create("First")->AddComponent<Manager>();
    auto* second = h.Create("Second")->AddComponent<Manager>();
    h.RunFrame();
    EXPECT_EQ(Manager::instance, first);
    EXPECT_EQ(first->awakeWork, 1);
    EXPECT_EQ(h.scene().Find("Second"), nullptr);
    EXPECT_EQ(h.scene().objectCount(), 1U);
    (void)second; // freed at the end of the first frame

    auto* late = h.Create("Late")->AddComponent<Manager>();
    // Loading is over, so Awake and the refused claim already happened inside AddComponent.
    EXPECT_TRUE(late->destroyed() || late->gameObject()->destroyed());
    EXPECT_EQ(Manager::instance, first);
}

TEST(SceneSingletonTest, InstanceIsReleasedWithItsSceneAndClaimedAgainInTheNext) {
    SceneHarness h;
    h.Create("M")->AddComponent<Manager>();
    h.RunFrame();
    ASSERT_NE(Manager::instance, nullptr);
    h.Restart();
    EXPECT_EQ(Manager::instance, nullptr);
    auto* again = h.Create("M")->AddComponent<Manager>();
    h.RunFrame();
    EXPECT_EQ(Manager::instance, again);
}

TEST(SceneSingletonTest, DestroyingTheInstanceFreesTheSlot) {
    SceneHarness h;
    auto* first = h.Create("M")->AddComponent<Manager>();
    h.RunFrame();
    h.scene().Destroy(first->gameObject());
    h.RunFrame();
    EXPECT_EQ(Manager::instance, nullptr);
}

} // namespace
} // namespace tessivane::test
