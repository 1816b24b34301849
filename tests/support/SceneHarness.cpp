/*
 * Sets up and tears down the surroundings of one scene, and passes frame, clock and log calls on
 * to the engine's global services. These services are shared, so a second harness made while one
 * is alive would reset the first one's clock, store and log. The scene is made last and destroyed
 * first, so its objects find the surroundings in place for their whole life.
 */
#include "support/SceneHarness.hpp"

#include "base/WallClock.hpp"
#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"
#include "support/EngineStatics.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace tessivane::test {

SceneHarness::SceneHarness(float step) : m_step(step) {
    ResetEngineStatics();
    Debug::SetEchoToStandardError(false);
    Debug::StartCapture();
    WallClock::SetManual(Start());
    m_store = std::make_shared<MemorySettingsStore>();
    PlayerPrefs::Install(m_store);
    m_scene = std::make_unique<Scene>();
}

SceneHarness::~SceneHarness() {
    m_scene.reset();
    // A failing test shows what the game said.
    if (::testing::Test::HasFailure()) {
        // Has to come before the reset below, which clears the log.
        for (const LogLine& line : Debug::CapturedLines()) {
            std::cerr << "  log [" << LogLevelName(line.level) << "] " << line.text << '\n';
        }
    }
    ResetEngineStatics();
}

GameObject* SceneHarness::Create(std::string name, GameObject* parent) {
    return m_scene->CreateObject(std::move(name), parent);
}

void SceneHarness::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void SceneHarness::RunFor(double seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error: 0.1 / 0.02f comes out
    // just above 5, and without it would give 6 frames.
    const auto frames = static_cast<int>(std::ceil(seconds / static_cast<double>(m_step) - 1e-6));
    RunFrames(frames);
}

DateTime SceneHarness::Start() {
    return DateTime(2024, 3, 1, 12, 0, 0);
}

void SceneHarness::AdvanceClock(TimeSpan by) {
    WallClock::Advance(by);
}

DateTime SceneHarness::Now() const {
    return WallClock::Now();
}

const std::vector<LogLine>& SceneHarness::log() const {
    return Debug::CapturedLines();
}

bool SceneHarness::Logged(LogLevel level, std::string_view fragment) const {
    return Debug::Captured(level, fragment);
}

std::size_t SceneHarness::ErrorCount() const {
    std::size_t errors = 0;
    for (const LogLine& line : log()) {
        if (line.level == LogLevel::Error) {
            ++errors;
        }
    }
    return errors;
}

void SceneHarness::Restart() {
    // The old scene goes first, so the two never exist together.
    m_scene.reset();
    m_scene = std::make_unique<Scene>();
}

} // namespace tessivane::test
