#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>

namespace tessivane {
namespace {

// Objects placed in the world (floating values, drones) sit where the
// camera shows their world position, whatever their parent's layout.
TEST(CanvasLayoutWorldTest, WorldSpaceObjectsFollowTheirWorldPosition) {
    test::SceneHarness h;
    GameObject* cameraObject = h.Create("Camera");
    cameraObject->AddComponent<Camera>();
    GameObject* panel = h.Create("Panel");
    panel->transform.anchoredPosition = {300, 300};
    panel->transform.sizeDelta = {400, 400};
    GameObject* floating = h.Create("Value");
    floating->transform.sizeDelta = {100, 50};
    GameObject* copy = h.scene().Instantiate(*floating, Vector3{1.0f, -2.0f, 0.0f}, panel);
    h.RunFrame();
    ASSERT_TRUE(copy->transform.worldSpace);
    const Rect rect = copy->CanvasRect();
    EXPECT_FLOAT_EQ(rect.center().x, 192.0f);
    EXPECT_FLOAT_EQ(rect.center().y, -384.0f);
    EXPECT_FLOAT_EQ(rect.width, 100.0f);
    EXPECT_FLOAT_EQ(rect.height, 50.0f);
    // Rising in the world moves it on the canvas.
    copy->transform.position.y += 0.5f;
    EXPECT_FLOAT_EQ(copy->CanvasRect().center().y, -288.0f);
    // The template itself keeps its canvas layout.
    EXPECT_FALSE(floating->transform.worldSpace);
}

} // namespace
} // namespace tessivane
