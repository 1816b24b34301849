/*
 * Draws small scenes into an offscreen SDL surface and checks the pixels that come out and what
 * presses and typing do to buttons, sliders and text fields. A test builds objects through the
 * harness, runs a frame and draws, then reads pixels back or sends pointer events, which the
 * view's router matches to objects. The router works from targets gathered at the last look at the
 * scene, so a changed scene is drawn again, or passed to UpdateTargets, before the next tap. The
 * table at the end checks that refreshed targets agree with those of a new drawing.
 */
#include "client/FrontendView.hpp"

#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Clipboard.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Input.hpp"
#include "engine/InputField.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"
#include "frontend/SdlView.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tessivane {
namespace {

// Objects made later lie over earlier ones, so the order of calls decides what covers what.
GameObject* Picture(test::SceneHarness& harness, const char* name, Vector2 position, Vector2 size,
                    GameObject* parent = nullptr) {
    GameObject* object = harness.Create(name, parent);
    object->transform.anchoredPosition = position;
    object->transform.sizeDelta = size;
    object->AddComponent<Image>();
    return object;
}

// A 540 x 960 offscreen view of a small scene, drawn with the real fonts.
class FrontendViewTest : public ::testing::Test {
protected:
    // The order matters: the renderer draws into the surface, SDL_ttf must be up before fonts are
    // opened, and SdlView is built from the renderer and the fonts. The 540 x 960 view shows a
    // 1080 x 1920 canvas, so one pixel is two canvas units.
    FrontendViewTest() {
        TTF_Init();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        fonts = std::make_unique<FontLibrary>();
        sdlView = std::make_unique<SdlView>(*renderer, *fonts);
        view = &sdlView->view();
        view->Resize(540, 960);
    }
    // Takes things down in the reverse order of their making: the SdlView was built on the
    // renderer and the fonts, and the renderer needs its surface until it is destroyed.
    ~FrontendViewTest() override {
        view = nullptr;
        sdlView.reset();
        fonts.reset();
        renderer.reset();
        surface.reset();
    }
    FrontendViewTest(const FrontendViewTest&) = delete;
    FrontendViewTest& operator=(const FrontendViewTest&) = delete;
    FrontendViewTest(FrontendViewTest&&) = delete;
    FrontendViewTest& operator=(FrontendViewTest&&) = delete;

    GameObject* Box(const char* name, Vector2 position, Vector2 size, Color colour,
                    GameObject* parent = nullptr) {
        GameObject* object = Picture(harness, name, position, size, parent);
        object->GetComponent<Image>()->color = colour;
        return object;
    }

    // The frame runs first, so that new components are awake and destroyed objects are gone before
    // the view looks at the scene. Drawing also renews the targets for taps.
    void Draw() {
        harness.RunFrame();
        view->Draw(harness.scene());
    }

    // The canvas has its origin at the centre with y upwards, the picture at the top left with y
    // downwards: canvas (-300, 500) is pixel (120, 230). The point must lie inside the view.
    Color32 PixelAtCanvas(Vector2 canvas) const {
        const auto picture = view->Capture();
        const PixelPoint p = view->view().CanvasToPixel(canvas);
        return picture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Press and release fall on the same point with no frame in between, so a test can check the
    // effect at once.
    void TapAtCanvas(Vector2 canvas) {
        const PixelPoint p = view->view().CanvasToPixel(canvas);
        view->PointerDown(p.x, p.y);
        view->PointerUp(p.x, p.y);
    }

    test::SceneHarness harness;
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> renderer;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SdlView> sdlView;
    FrontendView* view = nullptr;
};

TEST_F(FrontendViewTest, DrawsPicturesWhereTheLayoutPutsThemWithGroupOpacity) {
    Box("Red", {-300, 500}, {200, 200}, Color::red());
    GameObject* faded = Box("Blue", {300, 500}, {200, 200}, Color::blue());
    // The group's alpha fades the picture, whose own colour stays opaque. The blue expected below
    // is 127 from the box plus 12 from the background, 139, give or take 3.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* hidden = Box("Green", {0, -500}, {200, 200}, Color::green());
    hidden->SetActive(false);
    Draw();
    const Color32 red = PixelAtCanvas({-300, 500});
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    const Color32 blue = PixelAtCanvas({300, 500});
    EXPECT_NEAR(blue.b, 255 / 2 + 24 / 2, 3); // half over the dark background
    const Color32 background = PixelAtCanvas({0, -500});
    EXPECT_LT(background.g, 40); // inactive: not drawn
}

TEST_F(FrontendViewTest, DrawsTextInsideItsRectangle) {
    GameObject* label = harness.Create("Balance");
    label->transform.anchoredPosition = {0, 700};
    label->transform.sizeDelta = {800, 120};
    auto* text = label->AddComponent<Text>("123.4 K");
    text->color = Color::white();
    text->fontSize = 80;
    Draw();
    // The label's 800 x 120 canvas units are 400 x 60 pixels, from (70, 100) to (470, 160). The
    // whole picture is scanned, so a glyph spilling over any edge is found.
    const auto picture = view->Capture();
    const PixelRect area = view->view().CanvasToPixel(label->CanvasRect());
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            const bool inside =
                x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
            if (picture->GetPixel(x, y).r > 200) {
                (inside ? lit : litOutside)++;
            }
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(FrontendViewTest, TapClicksTheTopmostButtonAndOverlaysBlockWhatIsBelow) {
    int clicks = 0;
    GameObject* button = Box("Buy", {0, 0}, {300, 150}, Color::white());
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* overlay = Box("Overlay", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.5f));
    overlay->SetActive(false);
    Draw();
    TapAtCanvas({0, 0});
    EXPECT_EQ(clicks, 1);
    TapAtCanvas({400, 0}); // beside it
    EXPECT_EQ(clicks, 1);
    overlay->SetActive(true);
    // Draws again so that the next tap is matched against targets that include the overlay.
    Draw();
    TapAtCanvas({0, 0});
    EXPECT_EQ(clicks, 1);
    // A group that lets the pointer through does not block.
    overlay->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Draw();
    TapAtCanvas({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(FrontendViewTest, ReleasingOutsideTheButtonDoesNotClickAndTheGameSeesThePointer) {
    int clicks = 0;
    GameObject* button = Box("Buy", {0, 0}, {300, 150}, Color::white());
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Draw();
    const PixelPoint inside = view->view().CanvasToPixel(Vector2{0, 0});
    view->PointerDown(inside.x, inside.y);
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1U); // the pointer is also the first finger
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, inside.x);
    // Input counts y from the bottom of the 960 pixel high view, pointer events count it from the
    // top.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960.0f - inside.y);
    // 200 pixels are 400 canvas units, well past the button's right edge at 150. The release must
    // still end the press, though it clicks nothing.
    view->PointerMove(inside.x + 200, inside.y);
    view->PointerUp(inside.x + 200, inside.y);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(FrontendViewTest, SlidersFollowTheFingerAndFieldsTakeTyping) {
    GameObject* sliderObject = Box("Volume", {0, 300}, {800, 60}, Color::gray());
    auto* slider = sliderObject->AddComponent<Slider>();
    GameObject* fieldObject = Box("Name", {0, -300}, {800, 100}, Color::white());
    auto* field = fieldObject->AddComponent<InputField>();
    field->characterLimit = 5;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    Draw();
    // The slider spans -400 to 400, so a finger at -200 has covered 200 of 800 units, the 0.25
    // expected below. Pressing at the left end first makes the value come from the drag.
    const PixelPoint left = view->view().CanvasToPixel(Vector2{-400, 300});
    const PixelPoint quarter = view->view().CanvasToPixel(Vector2{-200, 300});
    view->PointerDown(left.x, left.y);
    view->PointerMove(quarter.x, quarter.y);
    view->PointerUp(quarter.x, quarter.y);
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);

    TapAtCanvas({0, -300});
    PointerRouter& router = view->router();
    ASSERT_EQ(router.focused(), field);
    // The limit counts code points, not bytes: three are typed here, four more are offered next,
    // and only two of those fit.
    router.Type("Zoë");
    router.Type("ÿ€x!"); // cut at five code points
    EXPECT_EQ(field->text(), "Zoëÿ€");
    router.Backspace(); // removes a whole multi-byte character
    EXPECT_EQ(field->text(), "Zoëÿ");
    router.Submit();
    EXPECT_EQ(ended, "Zoëÿ");
    EXPECT_EQ(router.focused(), nullptr);
}

// A read-only field (an exported save text) takes the focus to be copied,
// not typed into; Ctrl+V types the clipboard into an editable one.
TEST_F(FrontendViewTest, ReadOnlyFieldsAreCopiedAndEditableOnesTakeWhatIsPasted) {
    auto* shown = Box("Shown", {0, 300}, {800, 100}, Color::white())->AddComponent<InputField>();
    shown->readOnly = true;
    // Setting the text from code works on a read-only field; typing and Backspace must leave it
    // alone.
    shown->SetTextWithoutNotify("QUJD");
    auto* pasted = Box("Pasted", {0, -300}, {800, 100}, Color::white())->AddComponent<InputField>();
    Draw();
    PointerRouter& router = view->router();
    TapAtCanvas({0, 300});
    ASSERT_EQ(router.focused(), shown);
    router.Type("x");
    router.Backspace();
    EXPECT_EQ(shown->text(), "QUJD");
    EXPECT_TRUE(router.Copy());
    EXPECT_EQ(Clipboard::GetText(), "QUJD");

    TapAtCanvas({0, -300});
    ASSERT_EQ(router.focused(), pasted);
    router.Type("> ");
    EXPECT_TRUE(router.Paste());
    EXPECT_EQ(pasted->text(), "> QUJD");
}

TEST_F(FrontendViewTest, LetsGoOfAFieldWhoseObjectIsGone) {
    GameObject* fieldObject = Box("Name", {0, 0}, {800, 100}, Color::white());
    fieldObject->AddComponent<InputField>();
    Draw();
    TapAtCanvas({0, 0});
    ASSERT_NE(view->router().focused(), nullptr);
    harness.scene().Destroy(fieldObject);
    // The frame inside Draw frees the destroyed object, so a router that kept its pointer to the
    // field would reach into freed memory. With no focus, Type has nowhere to write and returns
    // false.
    Draw();
    EXPECT_EQ(view->router().focused(), nullptr);
    EXPECT_FALSE(view->router().Type("x"));
}

// Between drawings a finger finds what it presses through the targets kept
// from the last look (a headless tap): after each change, what it finds
// must be what a drawing of the scene as it stands finds.
struct Small {
    GameObject* card = nullptr;    // a container with the button
    GameObject* buy = nullptr;     // picture and button, 300 x 150 at the centre
    GameObject* label = nullptr;   // text only, at (0, -600)
    GameObject* cover = nullptr;   // a picture over the button's middle
    GameObject* overlay = nullptr; // a whole-screen picture, hidden
    GameObject* drone = nullptr;   // a world-space button at (384, 384)
};

// Cover is made after the card and so lies over the button. It reaches only 100 units to each side
// and the button 150, so at (130, 0) the button is uncovered; several cases press there to stay
// clear of Cover.
Small BuildSmall(test::SceneHarness& harness) {
    Small small;
    small.card = harness.Create("Card");
    small.card->transform.sizeDelta = {600, 600};
    small.buy = Picture(harness, "Buy", {0, 0}, {300, 150}, small.card);
    small.buy->AddComponent<Button>();
    small.label = harness.Create("Label");
    small.label->transform.anchoredPosition = {0, -600};
    small.label->transform.sizeDelta = {400, 100};
    small.label->AddComponent<Text>("label");
    small.cover = Picture(harness, "Cover", {0, 0}, {200, 100});
    small.overlay = Picture(harness, "Overlay", {0, 0}, {1080, 1920});
    small.overlay->SetActive(false);
    small.drone = Picture(harness, "Drone", {0, 0}, {100, 100});
    small.drone->AddComponent<Button>();
    small.drone->transform.worldSpace = true;
    // One world unit is 192 canvas units here, which puts position 2 at 384.
    small.drone->transform.position = {2, 2, 0};
    return small;
}

struct TargetsCase {
    const char* name;
    void (*change)(Small& small, test::SceneHarness& harness);
    Vector2 at;
    const char* catcher; // what catches the finger at `at` after it; nullptr: nothing
};

void PrintTo(const TargetsCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptTargetsTest : public FrontendViewTest, public ::testing::WithParamInterface<TargetsCase> {
protected:
    // What catches and what a press takes, every 40 canvas units.
    std::vector<std::string> Probe() const {
        // The grid has 48 rows of 27 points, 1296 in all. Each entry joins two names, the object
        // that catches the finger and the one a press goes to, with a dash for none, because a
        // picture can catch without being pressable.
        std::vector<std::string> found;
        const auto name = [](const GameObject* object) {
            return object != nullptr ? object->name : std::string("-");
        };
        for (float y = -940; y < 960; y += 40) {
            for (float x = -520; x < 540; x += 40) {
                found.push_back(name(view->router().CatcherAt({x, y})) + "/" +
                                name(view->router().PressableAt({x, y})));
            }
        }
        return found;
    }
};

// The first look stores the targets and the second has to notice the change. No frame runs in
// between unless the case runs one itself.
TEST_P(KeptTargetsTest, AfterAChangeAFingerFindsWhatADrawingFinds) {
    const TargetsCase& c = GetParam();
    Small small = BuildSmall(harness);
    harness.RunFrame();
    view->UpdateTargets(harness.scene()); // kept from this look on
    c.change(small, harness);
    view->UpdateTargets(harness.scene());
    const GameObject* caught = view->router().CatcherAt(c.at);
    EXPECT_EQ(caught != nullptr ? caught->name : "nothing",
              c.catcher != nullptr ? c.catcher : "nothing");
    const std::vector<std::string> kept = Probe();
    // Calls the view directly because the fixture's Draw would run another frame, which could
    // change the scene between the two probes.
    view->Draw(harness.scene());
    EXPECT_EQ(kept, Probe());
}

const TargetsCase kTargetsCases[] = {
    {"ButtonMoved",
     [](Small& s, test::SceneHarness&) {
         // The button now covers y from 225 to 375. Its old place ended at 75, so targets that had
         // not followed the move would find nothing at (0, 300).
         s.buy->transform.anchoredPosition = {0, 300};
     },
     {0, 300},
     "Buy"},
    {"ParentMovedAsAListScrolls",
     [](Small& s, test::SceneHarness&) {
         s.card->transform.anchoredPosition = {0, -300};
     },
     {0, -300},
     "Buy"},
    {"ParentScaled",
     [](Small& s, test::SceneHarness&) {
         // Doubled, the button reaches 300 units to each side, so x = 250 hits it; unscaled it
         // ends at 150.
         s.card->transform.localScale = {2, 2, 1};
     },
     {250, 0},
     "Buy"},
    {"PanelOpenedOverIt",
     [](Small& s, test::SceneHarness&) { s.overlay->SetActive(true); },
     {130, 0},
     "Overlay"},
    {"CoverClosed",
     [](Small& s, test::SceneHarness&) { s.cover->SetActive(false); },
     {0, 0},
     "Buy"},
    {"CoverPictureDisabled",
     [](Small& s, test::SceneHarness&) { s.cover->GetComponent<Image>()->enabled = false; },
     {0, 0},
     "Buy"},
    {"CoverLetsRaysThrough",
     [](Small& s, test::SceneHarness&) { s.cover->GetComponent<Image>()->raycastTarget = false; },
     {0, 0},
     "Buy"},
    {"CoverGroupLetsThePointerThrough",
     [](Small& s, test::SceneHarness&) {
         s.cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     {0, 0},
     "Buy"},
    {"CoverDestroyedBeforeItIsFreed",
     [](Small& s, test::SceneHarness& h) { h.scene().Destroy(s.cover); },
     {0, 0},
     "Buy"},
    {"CoverDestroyedAndFreed",
     [](Small& s, test::SceneHarness& h) {
         // The case before this one looks while the destroyed object still exists. Here the frame
         // has freed it, so no kept target may still point to it.
         h.scene().Destroy(s.cover);
         h.RunFrame();
     },
     {0, 0},
     "Buy"},
    {"CoverPutBelowIt",
     [](Small& s, test::SceneHarness&) { s.cover->SetAsFirstSibling(); },
     {0, 0},
     "Buy"},
    {"ButtonMovedToAnotherParent",
     [](Small& s, test::SceneHarness&) { s.buy->SetParent(s.label); },
     {0, -600},
     "Buy"},
    {"ButtonsParentHidden",
     [](Small& s, test::SceneHarness&) { s.card->SetActive(false); },
     {130, 0},
     nullptr},
    {"ButtonAddedToAText",
     [](Small& s, test::SceneHarness&) { s.label->AddComponent<Button>(); },
     {0, -600},
     "Label"},
    {"PictureMadeOnTop",
     [](Small&, test::SceneHarness& h) {
         GameObject* late = h.Create("Late");
         late->transform.anchoredPosition = {130, 0};
         late->AddComponent<Image>();
     },
     {130, 0},
     "Late"},
    {"ButtonsPressRemoved",
     [](Small& s, test::SceneHarness& h) {
         // Only the Button component goes; the picture stays and still catches. The change can
         // therefore show only in the second name of a probe entry.
         h.scene().Destroy(s.buy->GetComponent<Button>());
         h.RunFrame();
     },
     {130, 0},
     "Buy"},
    {"WorldSpaceButtonMoved",
     [](Small& s, test::SceneHarness&) {
         s.drone->transform.position = {-2, -2, 0};
     },
     {-384, -384},
     "Drone"},
    {"SceneMadeAgain",
     [](Small& s, test::SceneHarness& h) {
         h.Restart(); // the same objects in a new scene, the button elsewhere
         // The pointers in s still belong to the old scene, so all are replaced before one is
         // used.
         s = BuildSmall(h);
         s.buy->transform.anchoredPosition = {0, 300};
     },
     {0, 300},
     "Buy"},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptTargetsTest, ::testing::ValuesIn(kTargetsCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace tessivane
