// The window draws into its own surface only what changed from one frame
// to the next. After a run of frames that move, fill, recolour, cover and
// remove things, its surface must hold the very pixels a full redraw of the
// scene gives. The window runs on SDL's dummy video driver, whose window
// surface keeps its pixels as a real one does.

#include "client/FrontendView.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/RawImage.hpp"
#include "engine/Screen.hpp"
#include "engine/Text.hpp"
#include "frontend/GameWindow.hpp"
#include "frontend/SdlView.hpp"
#include "support/PixelCompare.hpp"
#include "support/SceneHarness.hpp"

#include <SDL2/SDL.h>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace tessivane::test {
namespace {

// Makes one change of the scene per frame, then closes the window.
class Changes : public Component {
public:
    std::vector<std::function<void()>> steps;
    std::size_t done = 0;

    void Update() override {
        if (done < steps.size()) {
            steps[done++]();
            return;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

class GameWindowDrawingTest : public ::testing::Test {
protected:
    GameWindowDrawingTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        EXPECT_EQ(SDL_Init(0), 0) << SDL_GetError();
    }
    ~GameWindowDrawingTest() override { SDL_Quit(); }
    GameWindowDrawingTest(const GameWindowDrawingTest&) = delete;
    GameWindowDrawingTest& operator=(const GameWindowDrawingTest&) = delete;
    GameWindowDrawingTest(GameWindowDrawingTest&&) = delete;
    GameWindowDrawingTest& operator=(GameWindowDrawingTest&&) = delete;

    GameObject* Box(const char* name, Vector2 position, Vector2 size, Color colour) {
        GameObject* object = h.Create(name);
        object->transform.anchoredPosition = position;
        object->transform.sizeDelta = size;
        object->AddComponent<Image>()->color = colour;
        return object;
    }

    // The scene drawn whole into a fresh offscreen surface.
    std::optional<Texture2D> FullRedraw() {
        SdlPtr<SDL_Surface> surface(
            SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
        SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
        FontLibrary fonts;
        SdlView sdlView(*renderer, fonts);
        sdlView.view().Resize(540, 960);
        sdlView.view().Draw(h.scene());
        return sdlView.view().Capture();
    }

    SceneHarness h;
};

TEST_F(GameWindowDrawingTest, WhatTheWindowKeepsIsWhatAFullRedrawDraws) {
    GameObject* background = h.Create("Background");
    background->transform.sizeDelta = {1080, 1920};
    auto* dots = background->AddComponent<RawImage>();
    dots->texture = "dots";
    dots->uvRect = {0, 0, 6, 10};
    GameObject* mover = Box("Mover", {-300, -300}, {200, 200}, Color::red());
    GameObject* bar = Box("Bar", {0, -700}, {800, 60}, Color::green());
    auto* fill = bar->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.1f);
    GameObject* grown = Box("Grown", {-100, 500}, {400, 50}, Color(0.2f, 0.4f, 0.9f, 1));
    GameObject* label = h.Create("Label");
    label->transform.anchoredPosition = {0, 300};
    label->transform.sizeDelta = {600, 100};
    auto* text = label->AddComponent<Text>("1.000K");
    GameObject* overlay = Box("Overlay", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.5f));
    overlay->SetActive(false);
    auto* changes = h.Create("Changes")->AddComponent<Changes>();
    // A panel covering everything comes and goes first: it draws all again,
    // which would hide a fault of the changes before it.
    changes->steps = {
        [] {}, // the first frames are drawn whole
        [&] { overlay->SetActive(true); },
        [&] { dots->uvRect.x += 0.37f; },
        [&] { overlay->SetActive(false); },
        [&] {
            mover->transform.anchoredPosition = {200, -250};
        },
        [&] { fill->SetFillAmount(0.35f); },
        [&] { fill->SetFillAmount(0.3512f); },
        [] {}, // nothing changes: nothing is drawn
        [&] { text->text = "12.34K"; },
        [&] { fill->SetFillAmount(0.37f); },
        [&] {
            grown->transform.sizeDelta = {431.5f, 50};
            grown->transform.anchoredPosition = {-84.25f, 500};
        },
        [&] {
            grown->transform.anchoredPosition = {-100.5f, 500};
        },
        [&] { fill->SetFillAmount(0.33f); },
        [&] { h.scene().Destroy(mover); },
    };
    h.RunFrame();
    GameWindow::Options options;
    options.sound = false;
    GameWindow window(h.scene(), {}, nullptr, std::move(options));
    window.Run();
    ASSERT_EQ(changes->done, changes->steps.size()) << "the window closed before the changes";
    const std::optional<Texture2D> shown = Screen::Capture();
    const std::optional<Texture2D> full = FullRedraw();
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(DifferingPixels(*shown, *full, Channels::Colour), 0);
}

} // namespace
} // namespace tessivane::test
