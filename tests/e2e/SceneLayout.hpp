#pragma once

// SceneLayout: where the main scene puts its things in a 540 x 960
// headless screenshot, read from the scene itself (built in this process
// from the same data files, never run), so that the tests follow the
// layout instead of copying coordinates.

#include "e2e/Screenshot.hpp"
#include "engine/Color.hpp"

#include <SDL2/SDL_rect.h>
#include <memory>
#include <string_view>

namespace tessivane {
class MainScene;
class Scene;
} // namespace tessivane

namespace tessivane::e2e {

class SceneLayout {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    SceneLayout();
    SceneLayout(const SceneLayout&) = delete;
    SceneLayout& operator=(const SceneLayout&) = delete;
    SceneLayout(SceneLayout&&) = delete;
    SceneLayout& operator=(SceneLayout&&) = delete;
    ~SceneLayout();

    // The object's rectangle in screenshot pixels, shrunk by `inset` on each side.
    SDL_Rect PixelRect(std::string_view object, int inset = 0) const;
    // The colour the object's image is drawn in, as screenshot bytes.
    Screenshot::Colour ImageColour(std::string_view object) const;
    // Whether the object's text is drawn bold.
    bool Bold(std::string_view object) const;
    // Lays the bottom menu out as it is when open on the page of `pageTab`.
    void OpenMenu(std::string_view pageTab);
    // Lays a long menu (the object holding its ScrollContent) out as it is
    // with its scroll bar at `value`.
    void Scroll(std::string_view content, float value);

private:
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<MainScene> m_main;
};

} // namespace tessivane::e2e
