// The game window passes every way of leaving through the scene's pause:
// focus lost, minimised or hidden pause (and coming back resumes), closing
// the window or a quit signal pauses before the loop ends, and a pause is
// never delivered twice. The window runs on SDL's dummy video driver.

#include "frontend/GameWindow.hpp"

#include "engine/GameObject.hpp"
#include "engine/Recorder.hpp"
#include "frontend/QuitSignal.hpp"
#include "support/SceneHarness.hpp"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace tessivane::test {
namespace {

using ::testing::ElementsAreArray;

constexpr Uint8 kNoWindowEvent = SDL_WINDOWEVENT_NONE;

struct Step {
    Uint32 type;       // SDL_QUIT or SDL_WINDOWEVENT
    Uint8 windowEvent; // for SDL_WINDOWEVENT
};

struct LeaveCase {
    const char* name;
    std::vector<Step> events; // queued before the window runs
    bool signal;              // a SIGTERM arrives instead of a close
    std::vector<const char*> moments;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class GameWindowTest : public ::testing::TestWithParam<LeaveCase> {
protected:
    GameWindowTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        EXPECT_EQ(SDL_Init(0), 0) << SDL_GetError();
        QuitSignal::Clear();
    }
    ~GameWindowTest() override {
        QuitSignal::Clear();
        SDL_Quit();
    }
    GameWindowTest(const GameWindowTest&) = delete;
    GameWindowTest& operator=(const GameWindowTest&) = delete;
    GameWindowTest(GameWindowTest&&) = delete;
    GameWindowTest& operator=(GameWindowTest&&) = delete;

    static void Push(const Step& step) {
        SDL_Event event{};
        event.type = step.type;
        if (step.type == SDL_WINDOWEVENT) {
            event.window.event = step.windowEvent;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    Journal journal; // outlives the scene
    SceneHarness h;
};

TEST_P(GameWindowTest, LeavingTheWindowPassesThroughThePause) {
    const LeaveCase& c = GetParam();
    h.Create("Game")->AddComponent<Recorder>(journal, "Game");
    h.RunFrame(); // the component is awake: pauses reach it
    GameWindow window(h.scene(), {}, nullptr, {540, 960, false, {}});
    // The dummy driver hides and shows the window while its renderer is
    // made; only what follows is the test's.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const Step& step : c.events) {
        Push(step);
    }
    if (c.signal) {
        QuitSignal::Install();
        ASSERT_EQ(std::raise(SIGTERM), 0);
    }
    window.Run();
    std::vector<std::string> left;
    for (const std::string& entry : journal) {
        if (entry == "Game.Pause" || entry == "Game.Resume") {
            left.push_back(entry.substr(entry.find('.') + 1));
        }
    }
    EXPECT_THAT(left, ElementsAreArray(c.moments.begin(), c.moments.end()));
    EXPECT_TRUE(h.scene().paused()) << "the run ended with the game not paused";
}

constexpr Step kQuit{SDL_QUIT, kNoWindowEvent};
constexpr Step Window(Uint8 event) {
    return {SDL_WINDOWEVENT, event};
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GameWindowTest,
    ::testing::Values(
        LeaveCase{"Closed", {kQuit}, false, {"Pause"}},
        LeaveCase{"QuitSignal", {}, true, {"Pause"}},
        LeaveCase{
            "FocusLostThenClosed", {Window(SDL_WINDOWEVENT_FOCUS_LOST), kQuit}, false, {"Pause"}},
        LeaveCase{"FocusLostAndRegained",
                  {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED), kQuit},
                  false,
                  {"Pause", "Resume", "Pause"}},
        LeaveCase{"MinimisedAndRestored",
                  {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED), kQuit},
                  false,
                  {"Pause", "Resume", "Pause"}},
        LeaveCase{"HiddenAndShown",
                  {Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_SHOWN), kQuit},
                  false,
                  {"Pause", "Resume", "Pause"}},
        LeaveCase{"MinimisedAndUnfocused",
                  {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST), kQuit},
                  false,
                  {"Pause"}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tessivane::test
