/*
 * Runs the game inside a browser page: the constructor sets up storage, services, sound and scene,
 * and after that the page drives everything through calls. Frame steps the scene, lets the mixer
 * follow it and draws; input goes to the view, which passes it to the controls. Hiding the page
 * goes through SetPaused, which stops the stepping and has settings and files stored.
 */
#include "web/WebGame.hpp"

#include "engine/Application.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Screen.hpp"
#include "engine/SlotSettingsStore.hpp"
#include "scene/MainScene.hpp"
#include "scene/PlatformServices.hpp"

#include <algorithm>
#include <emscripten.h>

namespace tessivane {

namespace {

SceneData LoadSceneData() {
    SceneData data = SceneData::Load(WebGame::kSceneData);
    const std::filesystem::path folder = WebGame::kDataFolder;
    data.platform = std::make_shared<PlatformServices>(data.services, folder, folder / "cloud");
    return data;
}

} // namespace

// The order matters: the folder is ensured before the log file is placed in it, and the settings
// store is installed before the scene is built, so that code running then can use both.
WebGame::WebGame() : m_view(m_target, m_textures) {
    const std::filesystem::path folder = kDataFolder;
    DataFolder::Ensure(folder);
    Application::SetPersistentDataPath(folder);
    Application::SetVersion(TESSIVANE_VERSION);
    Debug::SetLogFile(Debug::LogFileIn(folder));
    PlayerPrefs::Install(std::make_shared<SlotSettingsStore>(m_slots));
    SceneData data = LoadSceneData();
    // Kept apart because `data` is moved into the scene below, while the hook is still to be set.
    const std::shared_ptr<PlatformServices> platform = data.platform;
    m_mixer = AudioMixer::ForClips(data.sounds.clips);
    // A full-screen ad takes the app away, as on a phone.
    platform->ads.SetPauseHook([this](bool paused) {
        if (paused) {
            m_scene.Pause();
        } else {
            m_scene.Resume();
        }
    });
    m_main = std::make_unique<MainScene>(m_scene, std::move(data));
    m_hooks = FrontendHooks::For(*m_main);
    // The canvas keeps its pixels, so only what changed is drawn again.
    m_view.sceneRenderer().SetIncremental(true);
    Screen::SetCaptureHook([this] { return m_view.Capture(); });
}

WebGame::~WebGame() {
    Screen::SetCaptureHook(nullptr);
}

// A negative m_lastFrame means there is no earlier frame to measure from, so the step is 0.
// Otherwise 1000 to 1016 ms gives 0.016 s, a 3 s gap is cut to 0.25 s, and a clock running
// backwards gives 0. While paused the scene stands still but is still drawn.
void WebGame::Frame(double milliseconds) {
    // A long stall (a background tab) counts as one slow frame.
    const double seconds = m_lastFrame < 0 ? 0.0 : (milliseconds - m_lastFrame) / 1000.0;
    m_lastFrame = milliseconds;
    if (!m_paused) {
        m_scene.Frame(static_cast<float>(std::clamp(seconds, 0.0, 0.25)));
    }
    m_mixer->Follow(m_scene);
    m_view.Draw(m_scene);
}

void WebGame::Resize(int width, int height) {
    m_view.Resize(width, height);
    // A new canvas size loses its pixels: the next frame draws everything.
    m_view.sceneRenderer().SetIncremental(true);
}

void WebGame::FontsChanged() {
    m_textures.ForgetAll();
    m_view.sceneRenderer().SetIncremental(true);
}

void WebGame::Pointer(int kind, float x, float y) {
    switch (kind) {
    case 0:
        m_view.PointerDown(x, y);
        break;
    case 1:
        m_view.PointerMove(x, y);
        break;
    default:
        m_view.PointerUp(x, y);
        break;
    }
}

void WebGame::Key(FrontendView::Key key, bool repeat) {
    m_view.PressKey(key, repeat, m_scene, m_hooks);
}

void WebGame::Type(const std::string& text) {
    m_view.router().Type(text);
}

bool WebGame::Typing() const {
    return m_view.router().focused() != nullptr;
}

void WebGame::SetVisible(bool visible) {
    SetPaused(!visible);
}

// Repeated calls with the same state do nothing, so the scene sees each pause and resume once. The
// scene is paused first because it saves then, and MakeDurable must find that saved state. On
// return m_lastFrame is reset, so the time away does not enter the next frame's step.
void WebGame::SetPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    if (paused) {
        m_scene.Pause();
        MakeDurable();
    } else {
        m_lastFrame = -1.0;
        m_scene.Resume();
    }
}

void WebGame::MakeDurable() {
    if (!PlayerPrefs::Save()) {
        Debug::LogError("the settings could not be saved in the browser's storage");
    }
    // The data folder (backups, saved games, the log) lives in IndexedDB.
    EM_ASM({
        if (typeof FS != 'undefined' && FS.syncfs) {
            // `false` means from memory to the durable storage. The call returns before the
            // writing is done, so a failure shows up only in the callback.
            FS.syncfs(
                false, function(error) {
                    if (error)
                        console.warn('the game files could not be stored: ' + error);
                });
        }
    });
}

// Two floats a frame, left and right: 128 frames fill 256. The returned address points into
// m_audio and holds until the next call, which may move the buffer.
const float* WebGame::MixAudio(std::size_t frames) {
    m_audio.resize(frames * 2);
    m_mixer->Mix(m_audio.data(), frames);
    return m_audio.data();
}

std::string WebGame::StateJson() const {
    return m_hooks.stateJson ? m_hooks.stateJson() : std::string("{}");
}

std::optional<PixelRect> WebGame::Locate(const std::string& control) const {
    const GameObject* object = m_scene.Find(control);
    if (object == nullptr) {
        return std::nullopt;
    }
    return m_view.view().CanvasToPixel(object->CanvasRect());
}

int WebGame::audioSampleRate() const {
    return m_mixer->sampleRate();
}

} // namespace tessivane
