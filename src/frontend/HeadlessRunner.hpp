#pragma once

// HeadlessRunner: plays a scene with no window, from a script, at a fixed
// step: 1/60 s unless the script asks for fewer frames a second (`fps`). Drawing goes to an
// offscreen surface through SDL's software renderer, so a run needs no display; with drawing off,
// taps and clicks go straight to the controls (for measuring the game alone).
//
// Nobody watches the frames of a headless run, so the picture is drawn
// only when something looks at it (a screenshot, a capture): it is then
// the picture of the scene as it stands, as if every frame had been drawn.
// A tap finds its target in the scene as it stands too, as on screen.
//
// The wall clock is manual during a run: it starts at the real time (or at
// the moment the options name) and moves with each frame, and `away` moves it on in one step, so
// that a run gives the same result every time.

#include "base/DateTime.hpp"
#include "client/FrontendHooks.hpp"
#include "client/FrontendView.hpp"
#include "frontend/FontLibrary.hpp"
#include "frontend/PlayScript.hpp"
#include "frontend/SdlView.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace tessivane {

class Button;
class GameObject;
class Scene;

class HeadlessRunner {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool draw = true;
        std::optional<DateTime> start; // the wall clock's first moment; else now
    };

    static constexpr float kStep = 1.0f / 60.0f;

    HeadlessRunner(Scene& scene, FrontendHooks hooks, Options options);
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;
    HeadlessRunner(HeadlessRunner&&) = delete;
    HeadlessRunner& operator=(HeadlessRunner&&) = delete;
    ~HeadlessRunner();

    // Runs the commands in order; a command that cannot be carried out
    // (no such control, a file that cannot be written) throws
    // PlayScript::Error naming its line. Returns at `quit`, at the end, or
    // at the first frame after SIGTERM or SIGINT (QuitSignal).
    void Run(const PlayScript& script);
    // The run ended early for a quit signal.
    static bool Interrupted() noexcept;

    // Carries out one command (as Run does) and the frames it takes.
    void Execute(const PlayScript::Command& command);

    // One frame of the scene; its drawing waits until it is looked at.
    void Frame();
    // The length of a frame: 1/60 s until an `fps` command changes it.
    float step() const noexcept { return m_step; }
    std::uint64_t frames() const noexcept { return m_frames; }
    // Brings the offscreen picture up to the scene's state.
    void Draw();
    void Tap();
    // Whether a tap at the centre of `control` would press it now (nothing
    // covers it there); needs the drawing.
    bool Reaches(const GameObject& control);
    void PressLikeAFinger(const GameObject& control, int line);
    void SaveScreenshot(const std::filesystem::path& file);

private:
    GameObject& ControlNamed(const std::string& name, int line) const;
    void RunFrames(std::uint64_t count);
    // Pauses until the command's file exists, then resumes.
    void AwayUntil(const PlayScript::Command& command);

    Scene& m_scene;
    FrontendHooks m_hooks;
    Options m_options;
    SdlPtr<SDL_Surface> m_surface;
    SdlPtr<SDL_Renderer> m_renderer;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<SdlView> m_sdlView;
    FrontendView* m_view = nullptr;
    std::uint64_t m_frames = 0;
    float m_step = kStep;
    bool m_pictureCurrent = false; // the surface shows the scene's state
};

} // namespace tessivane
