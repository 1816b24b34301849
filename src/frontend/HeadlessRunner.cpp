/*
 * Plays a script against a scene at a fixed step, without a window or audio device. Run takes an
 * opening frame if none has run yet, then hands the commands to Execute, which acts on the scene
 * and, for most kinds, runs Frame so that the effect is worked through before the next command.
 * Frame marks the picture stale through m_pictureCurrent; Draw repaints only a stale picture,
 * while taps just refresh the view's targets. With drawing off m_view stays null, and taps go
 * straight to the control.
 */
#include "frontend/HeadlessRunner.hpp"

#include "base/TimeSpan.hpp"
#include "base/WallClock.hpp"
#include "engine/AudioEvents.hpp"
#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/Clipboard.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/InputField.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/Scrollbar.hpp"
#include "frontend/QuitSignal.hpp"

#include <SDL2/SDL_image.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

namespace tessivane {

namespace {

// Being noreturn, it lets callers use a pointer right after the null check that calls this.
[[noreturn]] void Fail(int line, const std::string& message) {
    throw PlayScript::Error("script line " + std::to_string(line) + ": " + message);
}

} // namespace

HeadlessRunner::HeadlessRunner(Scene& scene, FrontendHooks hooks, Options options)
    : m_scene(scene), m_hooks(std::move(hooks)), m_options(options) {
    // Back to the system clock first, so that Now() below reads real time and not a manual moment
    // set earlier.
    WallClock::UseSystem();
    WallClock::SetManual(m_options.start ? *m_options.start : WallClock::Now());
    Screen::SetSize(m_options.width, m_options.height);
    if (!m_options.draw) {
        return;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
    if (!m_surface) {
        throw std::runtime_error(std::string("cannot make the offscreen surface: ") +
                                 SDL_GetError());
    }
    // The renderer paints into m_surface's pixels, so the surface must outlive it; m_renderer is
    // declared later and is therefore destroyed first.
    m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_renderer) {
        throw std::runtime_error(std::string("cannot make the offscreen renderer: ") +
                                 SDL_GetError());
    }
    m_fonts = std::make_unique<FontLibrary>();
    m_sdlView = std::make_unique<SdlView>(*m_renderer, *m_fonts);
    m_view = &m_sdlView->view();
    m_view->Resize(m_options.width, m_options.height);
    // The surface keeps each frame, so only what changed is drawn again.
    m_view->sceneRenderer().SetIncremental(true);
    // A capture may come in the middle of a run, when the picture is stale, so it draws first. The
    // hook holds `this`, hence the reset in the destructor.
    Screen::SetCaptureHook([this] {
        Draw();
        return m_view->Capture();
    });
}

// The hook goes first, since it would call into a dead runner. The view goes before the fonts and
// the renderer it was built on.
HeadlessRunner::~HeadlessRunner() {
    Screen::SetCaptureHook(nullptr);
    m_view = nullptr;
    m_sdlView.reset();
    m_fonts.reset();
}

void HeadlessRunner::Frame() {
    m_scene.Frame(m_step);
    // The clock moves after the scene's step, so the scene sees the time at which the frame began.
    WallClock::Advance(TimeSpan::FromSeconds(m_step));
    // Nothing plays without a device; the events are done with.
    AudioEvents::Drain();
    m_pictureCurrent = false;
    ++m_frames;
}

// Two screenshots with no frame between them draw once. Only Frame marks the picture stale, so a
// change made outside it needs a Frame before an already current picture shows it.
void HeadlessRunner::Draw() {
    if (m_view && !m_pictureCurrent) {
        m_view->Draw(m_scene);
        m_pictureCurrent = true;
    }
}

bool HeadlessRunner::Interrupted() noexcept {
    return QuitSignal::Received() != 0;
}

void HeadlessRunner::RunFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count && !Interrupted(); ++i) {
        Frame();
    }
}

// Polls for the file with the scene paused. A quit signal ends the wait like the file does: the
// clock is still moved, the scene resumed and one frame run.
void HeadlessRunner::AwayUntil(const PlayScript::Command& command) {
    m_scene.Pause();
    const auto start = std::chrono::steady_clock::now();
    const auto most = std::chrono::duration<double>(PlayScript::MaxAwayUntilSeconds);
    std::error_code error;
    // With the error code, a path that cannot be examined counts as not there yet instead of
    // throwing.
    while (!std::filesystem::exists(command.name, error) && !Interrupted()) {
        if (std::chrono::steady_clock::now() - start > most) {
            Fail(command.line, "'" + command.name + "' did not appear within " +
                                   std::to_string(static_cast<int>(most.count())) + " s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto away = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // The manual clock stood still during the wait, so the measured time is added by hand: 2.5 s
    // away adds 2500 ms. It is added before Resume, so that the game finds the gap when it wakes.
    WallClock::Advance(TimeSpan::FromMilliseconds(static_cast<double>(away.count())));
    m_scene.Resume();
    Frame();
}

GameObject& HeadlessRunner::ControlNamed(const std::string& name, int line) const {
    GameObject* object = m_scene.Find(name);
    if (object == nullptr) {
        Fail(line, "no active object named '" + name + "'");
    }
    return *object;
}

// Throws a plain runtime_error because it knows no script line; Execute catches it and adds the
// line.
void HeadlessRunner::Tap() {
    GameObject* area = m_scene.Find(m_hooks.tapAreaName);
    if (area == nullptr) {
        throw std::runtime_error("the tap area '" + m_hooks.tapAreaName + "' is not on screen");
    }
    if (m_view) {
        // After a frame without a drawing the view's targets are out of date, so they are
        // refreshed without painting anything.
        if (!m_pictureCurrent) {
            m_view->UpdateTargets(m_scene);
        }
        m_view->Tap(*area);
    } else {
        // Without a view nothing finds the control under the point, so the input gets the tap and
        // the area's own button, if it has one, is clicked directly.
        Input::Tap(Camera::CanvasToScreen(area->CanvasRect().center()));
        if (auto* button = area->GetComponent<Button>()) {
            button->Click();
        }
    }
    Frame();
}

bool HeadlessRunner::Reaches(const GameObject& control) {
    if (!m_view) {
        return false;
    }
    if (!m_pictureCurrent) {
        m_view->UpdateTargets(m_scene);
    }
    // The very same object must answer: another pressable object at that point makes this false.
    return m_view->PressableAtCentreOf(control) == &control;
}

// A tap where the control is drawn, refused (before anything is pressed)
// when something else would take it there: the control is off the canvas,
// or covered by a panel, an overlay or another control.
void HeadlessRunner::PressLikeAFinger(const GameObject& control, int line) {
    if (!m_view) {
        Fail(line, "'press' needs the drawing (it taps where the control is drawn)");
    }
    if (!Reaches(control)) {
        // Reaches has just refreshed the targets, so this lookup and the Tap below work on the
        // scene as it stands.
        const GameObject* catcher = m_view->CatcherAtCentreOf(control);
        Fail(line, "'" + control.name + "' cannot be pressed where it is drawn: " +
                       (catcher != nullptr ? "'" + catcher->name + "' is on top of it"
                                           : "nothing is there"));
    }
    m_view->Tap(control);
    Frame();
}

// The surface exists only with drawing on. Draw comes before the save, as the surface may still
// hold an older frame.
void HeadlessRunner::SaveScreenshot(const std::filesystem::path& file) {
    if (!m_surface) {
        throw std::runtime_error("screenshots need drawing");
    }
    Draw();
    if (IMG_SavePNG(m_surface.get(), file.c_str()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}

// Commands that change the scene end with a frame. Those for files, the clipboard, `sleep` and
// `fps` run none, so game time stands still for them.
void HeadlessRunner::Execute(const PlayScript::Command& command) {
    using Kind = PlayScript::Kind;
    switch (command.kind) {
    case Kind::Tap:
        for (int i = 0; i < static_cast<int>(command.number) && !Interrupted(); ++i) {
            try {
                Tap();
            } catch (const std::runtime_error& error) {
                Fail(command.line, error.what());
            }
        }
        break;
    case Kind::Click: {
        GameObject& control = ControlNamed(command.name, command.line);
        auto* button = control.GetComponent<Button>();
        if (button == nullptr) {
            Fail(command.line, "'" + command.name + "' is not a button");
        }
        // Calls the button directly, so `click` works even where the control is covered or drawing
        // is off, unlike `press`.
        button->Click();
        Frame();
        break;
    }
    case Kind::Press:
        PressLikeAFinger(ControlNamed(command.name, command.line), command.line);
        break;
    case Kind::Type: {
        GameObject& control = ControlNamed(command.name, command.line);
        auto* field = control.GetComponent<InputField>();
        if (field == nullptr) {
            Fail(command.line, "'" + command.name + "' is not an input field");
        }
        if (field->readOnly) {
            Fail(command.line, "'" + command.name + "' is read-only");
        }
        // The text is set before the edit ends, so whatever answers the end of the edit finds the
        // new text.
        field->SetText(command.text);
        field->EndEdit();
        Frame();
        break;
    }
    case Kind::Scroll: {
        GameObject& control = ControlNamed(command.name, command.line);
        auto* bar = control.GetComponent<Scrollbar>();
        if (bar == nullptr) {
            Fail(command.line, "'" + command.name + "' is not a scroll bar");
        }
        bar->SetValue(static_cast<float>(command.number));
        Frame();
        break;
    }
    case Kind::Frames:
        RunFrames(static_cast<std::uint64_t>(command.number));
        break;
    case Kind::Wait:
        // Rounds up to whole frames: 0.02 s at 60 a second is 1.2 steps, so 2 frames. The 1e-6
        // absorbs float error: 1 s at 25 a second divides to about 25.00000056 and must not become
        // 26 frames.
        RunFrames(static_cast<std::uint64_t>(std::ceil(command.number / m_step - 1e-6)));
        break;
    case Kind::Fps:
        // The parser refuses rates below 1, which keeps zero out of this division. Later waits
        // count their frames with the new step.
        m_step = 1.0f / static_cast<float>(command.number);
        break;
    case Kind::Sleep:
        std::this_thread::sleep_for(std::chrono::duration<double>(command.number));
        break;
    case Kind::Away:
        m_scene.Pause();
        // Moved between Pause and Resume, so that the game sees the whole absence when it resumes.
        WallClock::Advance(TimeSpan::FromSeconds(command.number));
        m_scene.Resume();
        Frame();
        break;
    case Kind::AwayUntil:
        AwayUntil(command);
        break;
    case Kind::RealWait: {
        const auto frames = static_cast<std::uint64_t>(std::ceil(command.number / m_step - 1e-6));
        for (std::uint64_t i = 0; i < frames && !Interrupted(); ++i) {
            // Sleeps a full step before each frame, on top of the frame's own work, so the wait
            // lasts at least the time asked for.
            std::this_thread::sleep_for(std::chrono::duration<double>(m_step));
            Frame();
        }
        break;
    }
    case Kind::Screenshot:
        try {
            SaveScreenshot(command.name);
        } catch (const std::runtime_error& error) {
            Fail(command.line, error.what());
        }
        break;
    case Kind::State: {
        if (!m_hooks.stateJson) {
            Fail(command.line, "this scene has no game state to write");
        }
        std::ofstream out(command.name, std::ios::binary | std::ios::trunc);
        out << m_hooks.stateJson() << '\n';
        // Also catches a file that could not be opened, since writing to a failed stream leaves it
        // failed.
        if (!out) {
            Fail(command.line, "cannot write " + command.name);
        }
        break;
    }
    case Kind::Clipboard: {
        std::ofstream out(command.name, std::ios::binary | std::ios::trunc);
        out << Clipboard::GetText();
        if (!out) {
            Fail(command.line, "cannot write " + command.name);
        }
        break;
    }
    case Kind::SetClipboard: {
        std::ifstream in(command.name, std::ios::binary);
        if (!in) {
            Fail(command.line, "cannot read " + command.name);
        }
        // Stream buffer iterators skip no white space, so the file's bytes arrive unchanged, a
        // final line break included.
        Clipboard::SetText(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        break;
    }
    // Run returns before it would execute this; a direct call to Execute does nothing here.
    case Kind::Quit:
        break;
    }
}

void HeadlessRunner::Run(const PlayScript& script) {
    // The app shows its first frame before any input can reach it.
    if (m_frames == 0) {
        Frame();
    }
    for (const PlayScript::Command& command : script.commands()) {
        // Checked before each command, so a signal that cuts one command short also drops those
        // after it.
        if (command.kind == PlayScript::Kind::Quit || Interrupted()) {
            return;
        }
        Execute(command);
    }
}

} // namespace tessivane
