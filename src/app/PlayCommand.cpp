/*
 * Parses the arguments of one game run and carries that run out, in an SDL window or headless from
 * a script. Run first locks the data folder, then opens the app folder, starts SDL and hands over
 * to RunScene, which builds the scene and drives it to its end. The exit status comes back through
 * LastSaveStatus, so that a failed save shows in it. A start that finds the folder locked never
 * reaches SDL; it may ask the running game, through the same lock class, to show its window.
 */
#include "app/PlayCommand.hpp"

#include "app/AppFolder.hpp"
#include "base/SystemRandom.hpp"
#include "client/AudioMixer.hpp"
#include "client/FrontendHooks.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "frontend/GameWindow.hpp"
#include "frontend/HeadlessRunner.hpp"
#include "frontend/PlayScript.hpp"
#include "frontend/QuitSignal.hpp"
#include "platform/HttpCloudTransport.hpp"
#include "scene/MainScene.hpp"
#include "scene/PlatformServices.hpp"
#include "services/PlayService.hpp"

#include <SDL2/SDL.h>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

namespace tessivane {

namespace {

// Splits at the first x, and both numbers must fill their side completely: "540x960x" is refused
// because from_chars stops before the end. The limits are 90x160 and 8192x8192, both included.
// Width and height may already be overwritten when it returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [afterWidth, e1] = std::from_chars(begin, begin + x, width);
    auto [afterHeight, e2] = std::from_chars(begin + x + 1, end, height);
    return e1 == std::errc() && e2 == std::errc() && afterWidth == begin + x &&
           afterHeight == end && width >= 90 && height >= 160 && width <= 8192 && height <= 8192;
}

// A run stopped by a signal says so in its exit code, as shells do.
int ExitCode() {
    constexpr int kSignalled = 128;
    const int signal = QuitSignal::Received();
    return signal == 0 ? 0 : kSignalled + signal;
}

} // namespace

const char* PlayCommand::Usage() {
    return R"(usage: tessivane [--data-dir DIR] [--cloud-dir DIR] play [--window WxH] [--no-sound] [--seed N]
       tessivane [--data-dir DIR] [--cloud-dir DIR] play --headless --script FILE
                 [--screenshot PNG] [--window WxH] [--seed N] [--no-sound]

    opens the game in a window (the default command), or plays the same scene
    with no window from a script

options:
  --window WxH         the window's size in pixels (default 540x960)
  --no-sound           play without sound or music
  --seed N             make every random draw of the run repeatable
  --headless           no window: scripted input, offscreen drawing
  --script FILE        the script of a headless run
  --screenshot PNG     the last frame of a headless run as a picture
)";
}

// Stops at the first bad argument and returns what it has so far, so error must be looked at
// before the options are used. The caller passes an empty error, as it is not cleared here.
PlayCommand::Options PlayCommand::Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that lack their value are turned away before the branches that use args[++i],
        // which therefore need no bounds check of their own.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-sound") {
            options.sound = false;
        } else if ((arg == "--script" || arg == "--screenshot" || arg == "--window" ||
                    arg == "--seed") &&
                   !hasValue) {
            error = arg + " needs a value";
            return options;
        } else if (arg == "--script") {
            options.script = args[++i];
        } else if (arg == "--screenshot") {
            options.screenshot = args[++i];
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            const std::string& text = args[++i];
            const auto [end, failure] =
                std::from_chars(text.data(), text.data() + text.size(), seed);
            // For an unsigned type from_chars takes no sign and reports overflow, so "-1" and
            // "4294967296" fail the first test. "12x" parses as 12 and fails the second, because
            // end stops at the x.
            if (failure != std::errc() || end != text.data() + text.size()) {
                error = "--seed takes a whole number from 0 to 4294967295, not " + text;
                return options;
            }
            options.seed = seed;
        } else if (arg == "--window") {
            if (!ParseSize(args[++i], options.width, options.height)) {
                error = "--window takes WIDTHxHEIGHT, for example 540x960, not " + args[i];
                return options;
            }
        } else {
            error = "play: unknown option " + arg;
            return options;
        }
    }
    // Which options go together is checked after the loop, so --script may come before or after
    // --headless.
    if (options.headless && options.script.empty()) {
        error = "play --headless needs --script FILE";
    } else if (!options.headless && (!options.script.empty() || options.screenshot)) {
        error = "--script and --screenshot go with --headless";
    }
    return options;
}

std::filesystem::path PlayCommand::GameDataFolder() {
    if (const char* overridden = std::getenv("TESSIVANE_DATA_DIR");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return TESSIVANE_DATA_DIR;
}

int PlayCommand::Run() {
    if (const int refused = TakeDataFolder(); refused != 0) {
        return refused;
    }
    if (!AppFolder::Open(m_dataFolder, m_err)) {
        return 2;
    }
    if (m_options.headless) {
        // Offscreen drawing needs no display and no sound device.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    } else if (!HasDisplay()) {
        m_err << "tessivane: there is no display to open the game's window on (neither DISPLAY "
                 "nor WAYLAND_DISPLAY is set); to play without a window, run "
                 "`tessivane play --headless --script FILE`\n";
        return 2;
    }
    // Before SDL starts, so that the game's own handler, not SDL's, gets them.
    QuitSignal::Install();
    if (SDL_Init(0) != 0) {
        m_err << "tessivane: cannot start SDL: " << SDL_GetError() << '\n';
        return 2;
    }
    int code = 1;
    try {
        // RunScene keeps the window, mixer and scene as its locals, so they are destroyed, on
        // return or by an exception, before TTF_Quit and SDL_Quit run below.
        code = RunScene();
    } catch (const PlayScript::Error& error) {
        m_err << "tessivane: " << error.what() << '\n';
    } catch (const std::exception& error) {
        m_err << "tessivane: " << error.what() << '\n';
    }
    // The settings are saved even after a failed run. A status that is already set, such as 130
    // for SIGINT (128 + 2), is kept and not replaced by 1.
    if (!PlayerPrefs::Save() && code == 0) {
        m_err << "tessivane: the settings could not be saved" << WhereTheLogIs() << '\n';
        code = 1;
    }
    TTF_Quit();
    SDL_Quit();
    return code;
}

int PlayCommand::RunScene() {
    // Read the script first: a bad script must not touch the game.
    std::optional<PlayScript> script;
    if (m_options.headless) {
        script = PlayScript::ParseFile(m_options.script);
    }
    // Both generators are seeded before the scene data is loaded and MainScene is built, so draws
    // made during set-up repeat as well.
    if (m_options.seed) {
        // Every random draw of the run follows from the one number.
        Random::InitState(*m_options.seed);
        SystemRandom::SeedDefaults(*m_options.seed);
    }
    SceneData data = SceneData::Load(GameDataFolder());
    const std::filesystem::path cloud =
        m_options.cloudFolder.empty() ? m_dataFolder / "cloud" : m_options.cloudFolder;
    if (m_options.cloudFolderGiven) {
        // A folder a sync tool shares may hold another machine's write in
        // progress: only leftovers of an hour and more are removed.
        AtomicFile::RemoveLeftovers(cloud, std::chrono::hours(1));
    }
    data.platform = std::make_shared<PlatformServices>(data.services, m_dataFolder, cloud,
                                                       m_options.cloudFolderGiven);
    if (!m_options.cloudUrl.empty()) {
        data.platform->UseServer(m_options.cloudUrl,
                                 std::make_unique<HttpCloudTransport>(m_options.cloudUrl));
    }
    // data is moved into MainScene below, so the shared pointer is copied and the mixer made from
    // the sound clips while data still holds them.
    const std::shared_ptr<PlatformServices> platform = data.platform;
    std::unique_ptr<AudioMixer> mixer =
        m_options.headless ? nullptr : AudioMixer::ForClips(data.sounds.clips);
    // Declared before main, runner and window, which use it, so it is destroyed after them. The
    // pause hook refers to it too and must not be called once it is gone.
    Scene scene;
    // A full-screen ad takes the app away, as on a phone.
    platform->ads.SetPauseHook([&scene](bool paused) {
        if (paused) {
            scene.Pause();
        } else {
            scene.Resume();
        }
    });
    MainScene main(scene, std::move(data));
    const FrontendHooks hooks = FrontendHooks::For(main);
    if (m_options.headless) {
        HeadlessRunner runner(scene, hooks, {m_options.width, m_options.height, true, {}});
        runner.Run(*script);
        if (m_options.screenshot) {
            runner.SaveScreenshot(*m_options.screenshot);
        }
        // Pausing makes the game save, so it must come before LastSaveStatus asks how the last
        // save went.
        scene.Pause();
        return LastSaveStatus(main);
    }
    // The last option is a callback that tells whether another start has asked to see this window.
    // It is the receiving end of ShowTheRunningGame and goes through the lock that this run holds.
    GameWindow window(scene, hooks, std::move(mixer),
                      {m_options.width, m_options.height, m_options.sound,
                       [this] { return m_lock && m_lock->TakeShowRequest(); }});
    window.Run();
    return LastSaveStatus(main);
}

int PlayCommand::TakeDataFolder() {
    if (!DataFolder::Ensure(m_dataFolder)) {
        m_err << "tessivane: cannot create the data folder " << m_dataFolder.string() << '\n';
        return 2;
    }
    // A refusal that is not busy means the folder cannot be written (status 2); a busy one means
    // another process holds it (kAlreadyRunning).
    DataFolderLock::Refusal refusal;
    m_lock = DataFolderLock::Take(m_dataFolder,
                                  m_options.headless ? DataFolderLock::Holder::Headless
                                                     : DataFolderLock::Holder::Window,
                                  refusal);
    if (m_lock) {
        return 0;
    }
    if (!refusal.busy) {
        m_err << "tessivane: cannot write in the data folder " << m_dataFolder.string() << " ("
              << refusal.error
              << "); the game keeps its save there, so it does not start without it\n";
        return 2;
    }
    m_err << "tessivane: the game is already running on the data folder " << m_dataFolder.string()
          << (refusal.holder.empty() ? std::string() : " (" + refusal.holder + ")") << "; "
          << ShowTheRunningGame(refusal.holder) << '\n';
    return kAlreadyRunning;
}

// Returns the end of TakeDataFolder's message. The kind of holder is read from its description: a
// save tool command or a headless game has no window, so no request is made and no time is spent
// waiting.
std::string PlayCommand::ShowTheRunningGame(const std::string& holder) const {
    if (holder.find("(save tool)") != std::string::npos) {
        return "a save tool command is changing it; start the game again in a moment";
    }
    if (holder.find("(headless)") != std::string::npos) {
        return "it plays without a window, so there is none to show; this start ends here";
    }
    // A game with a window takes the request within a second; a busy
    // machine is given a few.
    constexpr int kWaits = 100;
    // 100 waits of 50 ms give the other game about 5 seconds; the loop ends sooner once the
    // request is no longer pending, which means it was taken.
    constexpr auto kWait = std::chrono::milliseconds(50);
    if (DataFolderLock::AskToShow(m_dataFolder)) {
        for (int i = 0; i < kWaits && DataFolderLock::ShowRequestPending(m_dataFolder); ++i) {
            std::this_thread::sleep_for(kWait);
        }
        if (!DataFolderLock::ShowRequestPending(m_dataFolder)) {
            return "its window was brought to the front; this start ends here";
        }
        // An unanswered request is taken back, or the game could raise its window long after this
        // start has given up.
        DataFolderLock::WithdrawShowRequest(m_dataFolder);
    }
    return "its window could not be brought to the front; switch to it, or end it to start "
           "another";
}

std::string PlayCommand::WhereTheLogIs() {
    const std::filesystem::path log = Debug::logFile();
    if (log.empty() || !Debug::LogFileWritten()) {
        return " (the log could not be written either)";
    }
    return " (see the log " + log.string() + ")";
}

bool PlayCommand::HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        // A variable that is set but empty counts as missing, here and for the driver below.
        const char* value = std::getenv(variable); // NOLINT(concurrency-mt-unsafe)
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    // A video driver chosen by hand (SDL_VIDEODRIVER) may need no display.
    const char* driver = std::getenv("SDL_VIDEODRIVER"); // NOLINT(concurrency-mt-unsafe)
    return driver != nullptr && *driver != '\0';
}

// A failed save outranks a signal: the status is then 1, even if SIGINT ended the run and would
// otherwise give 130. A missing play service counts as no failed save.
int PlayCommand::LastSaveStatus(const MainScene& main) const {
    const PlayService* service = main.parts().playService;
    if (service != nullptr && service->lastSaveFailed()) {
        m_err << "tessivane: the last save failed, so the progress since the one before is "
                 "not stored"
              << WhereTheLogIs() << '\n';
        return 1;
    }
    return ExitCode();
}

} // namespace tessivane
