/*
 * Draws one scene through two small offscreen views, each with its own surface, and counts the
 * pixels in which they differ. The tests run as a chain: a step changes the scene, one frame runs,
 * both views draw, and the incremental surface carries its pixels on to the next step. An area
 * missed in one step stays wrong until something draws over it, so the comparison follows each
 * step and not just the last.
 */
#include "client/FrontendView.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/RawImage.hpp"
#include "engine/Text.hpp"
#include "frontend/SdlView.hpp"
#include "support/PixelCompare.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace tessivane {
namespace {

// Two views of one scene: one draws only what changed into a surface that
// keeps the last frame, the other draws everything each time. After every
// change their pixels must be the same.
class IncrementalDrawingTest : public ::testing::Test {
protected:
    // Can be moved as a whole: view points at an object reached through sdlView, whose address
    // stays the same when the owning pointer changes hands.
    struct Target {
        SdlPtr<SDL_Surface> surface;
        SdlPtr<SDL_Renderer> renderer;
        std::unique_ptr<SdlView> sdlView;
        FrontendView* view = nullptr;
    };

    IncrementalDrawingTest() {
        TTF_Init();
        fonts = std::make_unique<FontLibrary>();
        incremental = MakeTarget(true);
        full = MakeTarget(false);
    }
    ~IncrementalDrawingTest() override {
        incremental = {};
        full = {};
        fonts.reset();
    }
    IncrementalDrawingTest(const IncrementalDrawingTest&) = delete;
    IncrementalDrawingTest& operator=(const IncrementalDrawingTest&) = delete;
    IncrementalDrawingTest(IncrementalDrawingTest&&) = delete;
    IncrementalDrawingTest& operator=(IncrementalDrawingTest&&) = delete;

    Target MakeTarget(bool keepsFrames) const {
        Target target;
        target.surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888));
        target.renderer.reset(SDL_CreateSoftwareRenderer(target.surface.get()));
        target.sdlView = std::make_unique<SdlView>(*target.renderer, *fonts);
        target.view = &target.sdlView->view();
        target.view->Resize(270, 480);
        // This setting is the only difference between the two targets, so a differing pixel points
        // to what incremental drawing left out or drew wrongly.
        target.view->sceneRenderer().SetIncremental(keepsFrames);
        return target;
    }

    GameObject* Box(const char* name, Vector2 position, Vector2 size, Color colour,
                    const char* sprite = "") {
        GameObject* object = harness.Create(name);
        object->transform.anchoredPosition = position;
        object->transform.sizeDelta = size;
        auto* image = object->AddComponent<Image>();
        image->color = colour;
        image->sprite.name = sprite;
        return object;
    }

    // Draws both and counts the pixels where they differ.
    int DrawAndCompare() {
        // One frame serves both drawings, so the two views see the same state of the scene.
        harness.RunFrame();
        incremental.view->Draw(harness.scene());
        full.view->Draw(harness.scene());
        const auto a = incremental.view->Capture();
        const auto b = full.view->Capture();
        return test::DifferingPixels(*a, *b, test::Channels::ColourAndAlpha);
    }

    // A dotted pattern over the whole canvas, under everything.
    RawImage* Background() {
        // Must be called before the other objects are made, so that it lies beneath them. The
        // uvRect of 6 x 10 makes one tile 180 x 192 canvas units, 45 x 48 pixels here. A pattern
        // reveals a badly restored spot that a plain ground could hide.
        GameObject* background = harness.Create("Background");
        background->transform.sizeDelta = {1080, 1920};
        auto* dots = background->AddComponent<RawImage>();
        dots->texture = "dots";
        dots->uvRect = {0, 0, 6, 10};
        return dots;
    }

    test::SceneHarness harness;
    std::unique_ptr<FontLibrary> fonts;
    Target incremental;
    Target full;
};

TEST_F(IncrementalDrawingTest, MatchesAFullRedrawThroughEveryKindOfChange) {
    RawImage* dots = Background();
    GameObject* card = Box("Card", {0, 300}, {700, 300}, Color(1, 1, 1, 0.9f), "rounded");
    GameObject* mover = Box("Mover", {-300, -300}, {200, 200}, Color::red());
    GameObject* label = harness.Create("Label");
    label->transform.anchoredPosition = {0, 300};
    label->transform.sizeDelta = {600, 100};
    auto* text = label->AddComponent<Text>("1.000K");
    GameObject* bar = Box("Bar", {0, -700}, {800, 60}, Color::green());
    auto* fill = bar->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.2f);
    GameObject* overlay = Box("Overlay", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.5f));
    overlay->SetActive(false);
    EXPECT_EQ(DrawAndCompare(), 0);

    // The changes add up, so their order matters: mover is destroyed only after the last step that
    // uses it, because its pointer is dead once the next frame has run.
    const std::vector<std::function<void()>> changes = {
        [&] {
            mover->transform.anchoredPosition = {200, -250};
        },                                                        // moves
        [&] { text->text = "12.34K"; },                           // text changes
        [&] { fill->SetFillAmount(0.7f); },                       // a bar fills
        [&] { dots->uvRect.x += 0.37f; },                         // a pattern scrolls
        [&] { card->AddComponent<CanvasGroup>()->alpha = 0.4f; }, // a group fades
        [&] { mover->SetAsFirstSibling(); },                      // drawing order changes
        [&] { overlay->SetActive(true); },                        // a panel covers all
        [&] { overlay->SetActive(false); },                       // and goes
        [&] { harness.scene().Destroy(mover); },                  // an object goes
        [] {},                                                    // nothing changes
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_EQ(DrawAndCompare(), 0) << "after change " << i;
    }
}

// Bars that fill frame by frame are drawn again only where their edges
// moved; every way a fill can grow or shrink must still give the pixels of
// a full redraw, over a pattern, under a translucent overlay, and when
// another command moves in the same frame.
TEST_F(IncrementalDrawingTest, BarsResizedFrameByFrameMatchAFullRedraw) {
    Background();
    // Lies exactly under the bar, so a bar that shrinks has to uncover it again.
    GameObject* track = Box("Track", {0, -400}, {900, 80}, Color(0.9f, 0.9f, 0.9f, 1));
    GameObject* bar = Box("Bar", {0, -400}, {900, 80}, Color::green(), "rounded");
    auto* fill = bar->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.0f);
    GameObject* plain = Box("Plain", {-200, 200}, {300, 40}, Color(0.2f, 0.4f, 0.9f, 1));
    GameObject* tall = Box("Tall", {300, 300}, {60, 500}, Color(0.8f, 0.3f, 0.1f, 0.7f));
    GameObject* mover = Box("Mover", {-300, -700}, {100, 100}, Color::red());
    // Made last, it lies over everything at one fifth opacity, so a patch veiled twice would come
    // out too dark.
    Box("Veil", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.2f));
    static_cast<void>(track);
    EXPECT_EQ(DrawAndCompare(), 0);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // One pixel is four canvas units here. A fill of 0.013 on the 900 wide bar is 11.7 units or
    // 2.9 pixels, and 0.0141 is 12.69 units or 3.2, so that step moves the edge by about a quarter
    // of a pixel.
    const std::vector<Step> steps = {
        {"a bar starts filling", [&] { fill->SetFillAmount(0.013f); }},
        {"a bar fills by a fraction of a pixel", [&] { fill->SetFillAmount(0.0141f); }},
        {"a bar fills by many pixels", [&] { fill->SetFillAmount(0.58f); }},
        {"a bar empties", [&] { fill->SetFillAmount(0.21f); }},
        {"a fill widens to its right",
         [&] {
             // The left edge stays at -350 and the right one goes from -50 to -9.5, because the
             // centre moves by half of the added 40.5 units.
             plain->transform.sizeDelta = {340.5f, 40};
             plain->transform.anchoredPosition = {-179.75f, 200};
         }},
        {"a fill widens to its left",
         [&] {
             // The width stays 340.5, so both edges shift left by 19.75 units, about five pixels:
             // ground is gained on one side and uncovered on the other.
             plain->transform.anchoredPosition = {-199.5f, 200};
         }},
        {"a translucent fill grows downwards",
         [&] {
             // The top edge stays near 550 while the bottom goes from 50 to -90.15.
             tall->transform.sizeDelta = {60, 640.3f};
             tall->transform.anchoredPosition = {300, 230};
         }},
        {"a fill grows while another thing moves",
         [&] {
             fill->SetFillAmount(0.66f);
             mover->transform.anchoredPosition = {-250, -650};
         }},
        {"a fill grows on both axes",
         [&] {
             plain->transform.sizeDelta = {360, 60};
         }},
        {"a bar fills while drawn in another order",
         [&] {
             // The bar's edge moves in the same frame in which its own place in the drawing order
             // shifts.
             fill->SetFillAmount(0.9f);
             mover->SetAsFirstSibling();
         }},
        {"a bar full", [&] { fill->SetFillAmount(1.0f); }},
        {"a bar empty", [&] { fill->SetFillAmount(0.0f); }},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(DrawAndCompare(), 0) << "after: " << step.what;
    }
}

} // namespace
} // namespace tessivane
