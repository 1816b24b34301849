// A tap's floating value, end to end: the tap effect spawns one copy of the
// template near the finger; the copy shows the tap's money, rises, fades out
// over two seconds and removes itself. Also the button recolouring.

#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/Input.hpp"
#include "engine/Text.hpp"
#include "numbers/BigIntParseLoader.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/ButtonColor.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/ParticleFadeAndDestroy.hpp"
#include "ui/TextManager.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;

// Members are destroyed in reverse order of declaration, so the harness, whose TextManager points
// at notation, goes before notation does. Moving notation below harness would leave that pointer
// dangling during teardown.
class TapEffectTest : public ::testing::Test {
protected:
    TapEffectTest()
        : notation(BigIntParseLoader::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/units.json")) {
        // The game data is one instance shared by the whole process, so it is reset here and again
        // in the destructor; otherwise the production set by one test would reach the next.
        GameData::ResetDataInstance();
        harness.Create("Main Camera")->AddComponent<Camera>();
        harness.Create("Texts")->AddComponent<TextManager>()->_textToParse = &notation;
        canvas = harness.Create("Canvas");
        effect = harness.Create("Effects")->AddComponent<OnClickParticles>();
        effect->canvas = canvas;
        effect->particleTemplate = MakeTemplate();
        // The canvas and the template are assigned before this first frame, so the effect has both
        // when its components start to run.
        harness.RunFrame();
    }
    ~TapEffectTest() override { GameData::ResetDataInstance(); }

    // The floating value lives in a scene of templates that never runs.
    const GameObject* MakeTemplate() {
        // The fade and the canvas group sit on the root object while the Text sits on a child,
        // which is why the tests reach the Text through GetComponentInChildren.
        GameObject* value = templates.CreateObject("Floating value");
        auto* fade = value->AddComponent<ParticleFadeAndDestroy>();
        fade->alpha = value->AddComponent<CanvasGroup>();
        fade->valueAdded = templates.CreateObject("Value", value)->AddComponent<Text>();
        return value;
    }

    // This returns a snapshot of the canvas's children, so a list taken before a tap does not show
    // the new value. It works as a count of values because nothing else is put under the canvas.
    std::vector<GameObject*> Spawned() const { return canvas->children(); }
    static ParticleFadeAndDestroy* FadeOf(const GameObject* object) {
        return object->GetComponent<ParticleFadeAndDestroy>();
    }

    BigIntParse notation;
    SceneHarness harness;
    Scene templates;
    GameObject* canvas = nullptr;
    OnClickParticles* effect = nullptr;
};

TEST_F(TapEffectTest, ATapSpawnsOneValueNearTheFinger) {
    const Vector2 screen{300.0f, 1400.0f};
    Input::BeginTouch(1, screen);
    // The effect picks up the touch during a frame; without this one touchWorldPosition would not
    // yet hold the finger.
    harness.RunFrame();
    const Vector3 finger = Camera::main()->ScreenToWorldPoint(Vector3(screen));
    EXPECT_EQ(effect->touchWorldPosition, finger.xy());

    effect->CallParticle();
    ASSERT_EQ(Spawned().size(), 1U);
    const Vector3 at = Spawned()[0]->transform.position;
    EXPECT_LE(std::abs(at.x - finger.x), OnClickParticles::SpreadX);
    EXPECT_LE(std::abs(at.y - finger.y), OnClickParticles::SpreadY);
    EXPECT_EQ(at.z, 50.0f);

    // The finger lifted: the last touch stays the spawn point.
    Input::EndTouch(1);
    harness.RunFrames(2);
    EXPECT_EQ(effect->touchWorldPosition, finger.xy());
}

TEST_F(TapEffectTest, WithoutAnyTouchTheValueAppearsAroundScreenOrigin) {
    const Vector3 origin = Camera::main()->ScreenToWorldPoint(Vector3(0.0f, 0.0f, 0.0f));
    // No frame runs between these taps, so no value ages, and the count stops exactly at MaxShown,
    // so none is replaced either.
    for (std::size_t i = 0; i < OnClickParticles::MaxShown; ++i) {
        effect->CallParticle();
    }
    ASSERT_EQ(Spawned().size(), OnClickParticles::MaxShown);
    // The two extremes start far outside the scene, so the first value replaces both.
    float lowestX = 1e9f;
    float highestX = -1e9f;
    for (const GameObject* value : Spawned()) {
        const Vector3 at = value->transform.position;
        EXPECT_LE(std::abs(at.x - origin.x), OnClickParticles::SpreadX);
        EXPECT_LE(std::abs(at.y - origin.y), OnClickParticles::SpreadY);
        lowestX = std::min(lowestX, at.x);
        highestX = std::max(highestX, at.x);
    }
    EXPECT_GT(highestX - lowestX, 0.5f); // the offsets are drawn, not fixed
}

TEST_F(TapEffectTest, TheValueShowsTheTapsMoneyRisesFadesAndGoes) {
    // The tap is worth 12344 x 2 = 24688, which reads "$24.68K" because the notation cuts digits
    // off; rounding would give 24.69K.
    GameData::dataInstance().floorInfo.ManualProduction = BigInt(12344);
    GameData::dataInstance().gameInfo.ClickMilestoneMultiplier = BigInt(2);
    effect->CallParticle();
    GameObject* value = Spawned().at(0);
    const float startY = value->transform.position.y;
    harness.RunFrame(); // starts it, and its first physics step starts the fade

    const Text* text = value->GetComponentInChildren<Text>();
    EXPECT_EQ(text->text, "$24.68K");
    const CanvasGroup* group = value->GetComponent<CanvasGroup>();

    // Half of the two seconds has passed, so alpha is near 0.5. The tolerance of 0.03 stands for
    // 0.06 s of fading, which covers the frame and physics step granularity.
    harness.RunFor(1.0);
    EXPECT_GT(value->transform.position.y, startY);
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    EXPECT_EQ(value->transform.position.z, 50.0f);

    harness.RunFor(0.9);
    ASSERT_EQ(Spawned().size(), 1U);
    EXPECT_NEAR(group->alpha, 0.05f, 0.03f);
    // The runs add up to 1.0 + 0.9 + 0.2 = 2.1 s, just past the end of the fade, whereas at 1.9 s
    // the value still had to exist.
    harness.RunFor(0.2);
    EXPECT_TRUE(Spawned().empty());
    EXPECT_EQ(harness.ErrorCount(), 0U);
}

// Quick tapping: beyond MaxShown values a new one takes the place of the
// oldest, and the rest keep rising and fading as before.
TEST_F(TapEffectTest, QuickTapsKeepOnlyTheNewestValuesFloating) {
    // Some of these objects are destroyed during the loop, so the stored pointers are only
    // compared and never followed.
    std::vector<const GameObject*> made;
    for (std::size_t i = 0; i < OnClickParticles::MaxShown + 5; ++i) {
        effect->CallParticle();
        made.push_back(Spawned().back());
        harness.RunFrame();
        std::size_t live = 0;
        // The children may still include objects already marked as destroyed, so only the unmarked
        // ones count against the limit.
        for (const GameObject* value : Spawned()) {
            live += value->destroyed() ? 0 : 1;
        }
        ASSERT_LE(live, OnClickParticles::MaxShown) << "after tap " << i + 1;
    }
    const std::vector<GameObject*> left = Spawned();
    ASSERT_EQ(left.size(), OnClickParticles::MaxShown);
    EXPECT_EQ(left.front(), made[5]) << "the oldest five made room";
    EXPECT_EQ(left.back(), made.back());
    harness.RunFor(2.1);
    EXPECT_TRUE(Spawned().empty());
    EXPECT_EQ(harness.ErrorCount(), 0U);
}

TEST_F(TapEffectTest, RisesByAFixedStepPerPhysicsStep) {
    effect->CallParticle();
    GameObject* value = Spawned().at(0);
    const float startY = value->transform.position.y;
    // Frames and physics steps need not match one to one, so the expected rise comes from the
    // steps really taken: 10 steps would give 0.05.
    const std::size_t before = harness.scene().fixedStepCount();
    harness.RunFrames(10);
    const auto steps = static_cast<float>(harness.scene().fixedStepCount() - before);
    EXPECT_NEAR(value->transform.position.y - startY, steps * 0.005f, 1e-4f);
}

TEST_F(TapEffectTest, MouseVariantUsesWholeOffsetsAroundTheOrigin) {
    // The offsets are the whole numbers -1 and 0, which a float holds exactly, so the checks below
    // can compare with == and need no tolerance.
    for (int i = 0; i < 30; ++i) {
        effect->CallParticleOnMouse();
    }
    for (const GameObject* value : Spawned()) {
        const Vector3 at = value->transform.position;
        EXPECT_TRUE(at.x == 0.0f || at.x == -1.0f) << at.x;
        EXPECT_TRUE(at.y == 0.0f || at.y == -1.0f) << at.y;
    }
}

TEST(ButtonColorTest, PaintsItsOwnPicture) {
    SceneHarness harness;
    GameObject* button = harness.Create("Button");
    auto* picture = button->AddComponent<Image>();
    auto* colour = button->AddComponent<ButtonColor>();
    const struct {
        void (ButtonColor::*paint)();
        Color expected;
    } cases[] = {{&ButtonColor::ColorGreen, Color::green()},
                 {&ButtonColor::ColorYellow, Color::yellow()},
                 {&ButtonColor::ColorRed, Color::red()},
                 {&ButtonColor::ColorBlue, Color::blue()},
                 {&ButtonColor::ColorWhite, Color::white()}};
    // All cases paint the same picture, so from the second one on, a method that did nothing would
    // leave the previous colour behind and fail.
    for (const auto& c : cases) {
        (colour->*c.paint)();
        EXPECT_EQ(picture->color, c.expected);
    }
}

} // namespace
} // namespace tessivane
