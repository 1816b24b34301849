/*
 * Runs the game in an SDL window. The constructor builds window, renderer, fonts and view in that
 * order, since each needs the ones before, then connects screen capture, clipboard and sound. Run
 * repeats one pass until quitting: handle the waiting events, advance the scene unless paused,
 * pass on its audio, draw, present what was painted, and sleep for the rest of the frame's time.
 * Whether the renderer keeps its pixels between frames decides how drawing, presenting and
 * exposure are handled.
 */
#include "frontend/GameWindow.hpp"

#include "engine/Application.hpp"
#include "engine/AudioEvents.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Clipboard.hpp"
#include "engine/Debug.hpp"
#include "engine/Input.hpp"
#include "engine/KeyCode.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "frontend/QuitSignal.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace tessivane {

GameWindow::GameWindow(Scene& scene, FrontendHooks hooks, std::unique_ptr<AudioMixer> mixer,
                       Options options)
    : m_scene(scene), m_hooks(std::move(hooks)), m_mixer(std::move(mixer)),
      m_showRequested(std::move(options.showRequested)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // SDL_ttf is started only if nobody has done so yet, and before FontLibrary opens its fonts.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    // Linear filtering for scaled textures. SDL reads this hint when a texture is created, so it
    // is set before there are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The game draws in software, as the headless runs do, and presents
    // straight to the window: without a GPU, a GL context for presenting
    // alone (Mesa's software GL) costs about 100 MB and a slower start.
    // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_window.reset(SDL_CreateWindow("Tessivane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_window) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!m_renderer) {
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    m_fonts = std::make_unique<FontLibrary>();
    m_sdlView = std::make_unique<SdlView>(*m_renderer, *m_fonts);
    m_view = &m_sdlView->view();
    // SDL's software renderer draws into the window's surface, which keeps
    // its pixels between frames; any other renderer draws into a back
    // buffer that is lost at each present.
    SDL_RendererInfo info{};
    // If the renderer can't be queried, it counts as one that loses its pixels, which costs speed
    // but not correctness.
    m_keepsFrame = SDL_GetRendererInfo(m_renderer.get(), &info) == 0 &&
                   (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Incremental drawing repaints only what changed, so it needs the previous picture still in
    // place.
    m_view->sceneRenderer().SetIncremental(m_keepsFrame);
    Resize();
    // The hook captures this window, so the destructor has to take it out again.
    Screen::SetCaptureHook([this] { return m_view->Capture(); });
    Clipboard::SetHooks([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                        []() -> std::optional<std::string> {
                            // No text and a failed read both come back as nullopt.
                            if (SDL_HasClipboardText() != SDL_TRUE) {
                                return std::nullopt;
                            }
                            char* text = SDL_GetClipboardText();
                            if (text == nullptr) {
                                return std::nullopt;
                            }
                            // SDL hands over a buffer the caller must free, so the text is copied
                            // first.
                            std::string copied(text);
                            SDL_free(text);
                            return copied;
                        });
    // Open's result is ignored: without an output device the game runs on in silence, and Run
    // still lets the mixer follow the scene.
    if (m_mixer && options.sound) {
        m_device = std::make_unique<AudioDevice>(*m_mixer);
        m_device->Open();
    }
    SDL_StartTextInput();
}

// Takes things down in reverse. The hooks go first because the capture hook uses m_view; the
// device closes while the mixer it reads still exists; the view goes before the fonts it draws
// with.
GameWindow::~GameWindow() {
    SDL_StopTextInput();
    Clipboard::SetHooks(nullptr, nullptr);
    Screen::SetCaptureHook(nullptr);
    m_device.reset();
    m_view = nullptr;
    m_sdlView.reset();
    m_fonts.reset();
}

void GameWindow::Resize() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    m_view->Resize(width, height);
    // A new size is a new surface: everything is drawn again.
    m_view->sceneRenderer().Invalidate();
}

// Shows the last Draw on screen. A renderer with a back buffer presents it if anything was
// painted; the software renderer copies the whole surface after an exposure, otherwise just the
// painted boxes, and nothing when the picture stood still.
void GameWindow::Present() {
    const std::vector<PixelBox>& painted = m_view->sceneRenderer().painted();
    if (!m_keepsFrame) {
        if (!painted.empty()) {
            SDL_RenderPresent(m_renderer.get());
        }
        return;
    }
    // SDL queues drawing commands; the flush makes them reach the surface before it is copied to
    // the window.
    SDL_RenderFlush(m_renderer.get());
    // The full copy includes this frame's painted boxes, so they need no copy of their own.
    if (m_presentWhole) {
        m_presentWhole = false;
        SDL_UpdateWindowSurface(m_window.get());
        return;
    }
    if (painted.empty()) {
        return;
    }
    // A member vector, cleared but not freed, so its memory is reused from frame to frame.
    m_rects.clear();
    for (const PixelBox& box : painted) {
        m_rects.push_back(SDL_Rect{box.x, box.y, box.w, box.h});
    }
    SDL_UpdateWindowSurfaceRects(m_window.get(), m_rects.data(), static_cast<int>(m_rects.size()));
}

void GameWindow::PixelPosition(int windowX, int windowY, float& x, float& y) const {
    // Window coordinates to output pixels (they differ on high-density screens).
    int windowW = 1;
    // Starting at 1 keeps the divisions below defined should a query leave its values untouched.
    int windowH = 1;
    int outputW = 1;
    int outputH = 1;
    SDL_GetWindowSize(m_window.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(m_renderer.get(), &outputW, &outputH);
    // With a window 800 wide and an output of 1600 pixels, a click at 100 lands on pixel 200.
    x = static_cast<float>(windowX) * static_cast<float>(outputW) / static_cast<float>(windowW);
    y = static_cast<float>(windowY) * static_cast<float>(outputH) / static_cast<float>(windowH);
}

// Window events overlap, for example minimizing often brings a focus loss too; the early return
// passes only real changes on, so the scene gets Pause and Resume strictly in turn.
void GameWindow::SetPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    if (paused) {
        m_scene.Pause();
    } else {
        m_scene.Resume();
    }
}

// Losing focus is enough to pause, even if the window stays visible.
void GameWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        SetPaused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Resize();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The surface still holds the picture; the screen lost it.
        if (m_keepsFrame) {
            // Copying the surface again is enough, with no redrawing; Present does it in the same
            // pass of the loop.
            m_presentWhole = true;
        } else {
            m_view->sceneRenderer().Invalidate();
        }
        break;
    default:
        break;
    }
}

// Handles keys by meaning. Typed characters arrive separately as SDL_TEXTINPUT, so plain C and V
// do nothing here and act only with Ctrl held. The repeat flag tells the view whether a key is
// being held down.
void GameWindow::HandleKey(const SDL_KeyboardEvent& event) {
    using Key = FrontendView::Key;
    switch (event.keysym.sym) {
    case SDLK_BACKSPACE:
        m_view->PressKey(Key::Backspace, event.repeat != 0, m_scene, m_hooks);
        break;
    case SDLK_c:
        if ((event.keysym.mod & KMOD_CTRL) != 0) {
            m_view->router().Copy();
        }
        break;
    case SDLK_v:
        if ((event.keysym.mod & KMOD_CTRL) != 0) {
            m_view->router().Paste();
        }
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        m_view->PressKey(Key::Enter, event.repeat != 0, m_scene, m_hooks);
        break;
    case SDLK_ESCAPE:
        m_view->PressKey(Key::Escape, event.repeat != 0, m_scene, m_hooks);
        break;
    case SDLK_SPACE:
        m_view->PressKey(Key::Space, event.repeat != 0, m_scene, m_hooks);
        break;
    default:
        break;
    }
}

void GameWindow::HandleEvent(const SDL_Event& event) {
    float x = 0;
    float y = 0;
    switch (event.type) {
    case SDL_QUIT:
        m_running = false;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Only the left button acts as the pointer; motion is passed on whether or not a button is
        // held.
        if (event.button.button == SDL_BUTTON_LEFT) {
            PixelPosition(event.button.x, event.button.y, x, y);
            m_view->PointerDown(x, y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            PixelPosition(event.button.x, event.button.y, x, y);
            m_view->PointerUp(x, y);
        }
        break;
    case SDL_MOUSEMOTION:
        PixelPosition(event.motion.x, event.motion.y, x, y);
        m_view->PointerMove(x, y);
        break;
    case SDL_TEXTINPUT:
        // Typed text is dropped unless a control has the focus.
        if (m_view->router().focused() != nullptr) {
            m_view->router().Type(static_cast<const char*>(event.text.text));
        }
        break;
    case SDL_KEYDOWN:
        HandleKey(event.key);
        break;
    default:
        break;
    }
}

// Asks the showRequested callback, if there is one, whether the window should come forward. The
// check runs at most every half second: with a counter of 1,000,000,000 ticks per second,
// 500,000,000 must pass between two calls.
void GameWindow::AnswerShowRequest(std::uint64_t now, double frequency) {
    constexpr double kInterval = 0.5;
    if (!m_showRequested || static_cast<double>(now - m_lastShowCheck) < kInterval * frequency) {
        return;
    }
    m_lastShowCheck = now;
    if (m_showRequested()) {
        // Restored first, as raising alone doesn't bring back a minimized window.
        SDL_RestoreWindow(m_window.get());
        SDL_RaiseWindow(m_window.get());
        Debug::Log("Window: brought to the front for a second start of the game.");
    }
}

void GameWindow::Run() {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t last = SDL_GetPerformanceCounter();
    while (m_running) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            HandleEvent(event);
        }
        // Checked once per pass after the events, so a signal ends the loop the same way as
        // closing the window, without drawing another frame.
        if (QuitSignal::Received() != 0) {
            m_running = false;
        }
        if (!m_running) {
            break;
        }
        const std::uint64_t now = SDL_GetPerformanceCounter();
        AnswerShowRequest(now, frequency);
        // A long stall (a dragged window, a debugger) counts as one slow frame.
        const float dt =
            std::min(0.25f, static_cast<float>(static_cast<double>(now - last) / frequency));
        // Updated while paused too, so the time spent paused never reaches the scene as one big
        // step.
        last = now;
        // A paused game skips only the scene's step; it still follows audio, draws and presents,
        // so exposures and resizes are answered.
        if (!m_paused) {
            m_scene.Frame(dt);
        }
        if (m_mixer) {
            m_mixer->Follow(m_scene);
        } else {
            // With no mixer to follow the scene, the audio events are drained here instead.
            AudioEvents::Drain();
        }
        m_view->Draw(m_scene);
        Present();
        if (!m_shownOnce) {
            m_shownOnce = true;
            Debug::Log("Window: first frame shown.");
        }
        // A target of zero or less falls back to 60 frames per second.
        const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const double budget = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < budget) {
            // At 60 frames a second the budget is about 16.7 ms; if 5 ms are spent, the remaining
            // 11.7 is cut to a sleep of 11 ms. A frame over budget starts the next one at once.
            SDL_Delay(static_cast<std::uint32_t>((budget - spent) * 1000.0));
        }
    }
    // Closing is leaving the app: the game saves on pause.
    SetPaused(true);
}

} // namespace tessivane
