#pragma once

// WebGame: the game in a browser page. The page's animation frames step
// the scene by the time that passed and draw it on the canvas; its pointer
// (mouse or finger, in canvas pixels), keys and typed text reach the
// controls as on the desktop; the sound is mixed for the page's audio
// callback. The page going hidden or away pauses the game as a phone app
// is paused (it saves), and the settings and files are made durable then;
// coming back resumes it, so time away counts as on a phone.

#include "client/AudioMixer.hpp"
#include "client/FrontendHooks.hpp"
#include "client/FrontendView.hpp"
#include "engine/Scene.hpp"
#include "web/CanvasDrawTarget.hpp"
#include "web/CanvasTextures.hpp"
#include "web/LocalStorageSlots.hpp"
#include "web/PageExchange.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class MainScene;

class WebGame {
public:
    // The data folder on the page's durable file system, the scene's data
    // files embedded in the program.
    static constexpr const char* kDataFolder = "/home/web_user/tessivane";
    static constexpr const char* kSceneData = "/data";

    WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;
    WebGame(WebGame&&) = delete;
    WebGame& operator=(WebGame&&) = delete;
    ~WebGame();

    // An animation frame at the page's clock (milliseconds).
    void Frame(double milliseconds);
    void Resize(int width, int height);
    // 0 down, 1 move, 2 up; canvas pixels.
    void Pointer(int kind, float x, float y);
    void Key(FrontendView::Key key, bool repeat);
    void Type(const std::string& text);
    bool Typing() const;
    void SetVisible(bool visible);
    // A font face arrived: texts are made and the screen drawn again.
    void FontsChanged();
    // Mixed stereo samples for the page's audio callback.
    const float* MixAudio(std::size_t frames);
    int audioSampleRate() const;

    // For the page's own tests and tools: the game state as the save
    // tool's JSON, and where an active control is drawn (canvas pixels:
    // x, y, width, height; nothing when it is not on screen).
    std::string StateJson() const;
    std::optional<PixelRect> Locate(const std::string& control) const;

private:
    void SetPaused(bool paused);
    void MakeDurable();

    LocalStorageSlots m_slots;
    PageExchange m_exchange;
    Scene m_scene;
    std::unique_ptr<MainScene> m_main;
    FrontendHooks m_hooks;
    std::unique_ptr<AudioMixer> m_mixer;
    CanvasTextures m_textures;
    CanvasDrawTarget m_target;
    FrontendView m_view;
    std::vector<float> m_audio;
    double m_lastFrame = -1.0;
    bool m_paused = false;
};

} // namespace tessivane
