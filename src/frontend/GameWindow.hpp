#pragma once

// GameWindow: the game in a resizable portrait window. Each frame it turns
// window events into input, steps the scene by the real time that passed,
// hands the sounds to the mixer and draws. Drawn in software, the window's
// surface keeps the last frame: only what changed is drawn again and only
// those regions are presented, and a frame in which nothing on screen
// changed presents nothing. Losing focus or being minimised
// pauses the game as a phone app is paused (OnApplicationPause(true));
// coming back resumes it; closing the window pauses first, so the game
// saves before it ends.

#include "client/AudioMixer.hpp"
#include "client/FrontendHooks.hpp"
#include "client/FrontendView.hpp"
#include "frontend/AudioDevice.hpp"
#include "frontend/FontLibrary.hpp"
#include "frontend/SdlView.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tessivane {

class Scene;

class GameWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool sound = true;
        // Asked about twice a second: true when something (a second start of
        // the game) asks this window to come to the front.
        std::function<bool()> showRequested;
    };

    GameWindow(Scene& scene, FrontendHooks hooks, std::unique_ptr<AudioMixer> mixer,
               Options options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    GameWindow(GameWindow&&) = delete;
    GameWindow& operator=(GameWindow&&) = delete;
    ~GameWindow();

    // Plays until the window is closed.
    void Run();

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void SetPaused(bool paused);
    // Restores and raises the window when asked to, at most twice a second.
    void AnswerShowRequest(std::uint64_t now, double frequency);
    void Resize();
    void PixelPosition(int windowX, int windowY, float& x, float& y) const;
    // Puts what the last drawing painted on screen.
    void Present();

    Scene& m_scene;
    FrontendHooks m_hooks;
    std::unique_ptr<AudioMixer> m_mixer;
    SdlPtr<SDL_Window> m_window;
    SdlPtr<SDL_Renderer> m_renderer;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<SdlView> m_sdlView;
    FrontendView* m_view = nullptr;
    std::unique_ptr<AudioDevice> m_device;
    bool m_running = true;
    bool m_paused = false;
    bool m_shownOnce = false; // the first frame has been presented (and logged)
    std::function<bool()> m_showRequested;
    std::uint64_t m_lastShowCheck = 0; // performance counter of the last ask
    bool m_keepsFrame = false;         // the renderer draws into the window's own surface
    bool m_presentWhole = false;       // the window lost what it showed (exposed)
    std::vector<SDL_Rect> m_rects;     // the regions presented
};

} // namespace tessivane
