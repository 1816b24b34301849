#pragma once

// SceneHarness: a scene to test components in, with everything around it
// made predictable: an in-memory settings store, a fixed frame step, a
// frozen wall clock that the test moves, a seeded random generator and a
// captured log. A test reads like "build these objects, run 300 frames,
// move the clock 2 hours, expect ...".
//
//     SceneHarness h;
//     auto* timer = h.Create("Timer")->AddComponent<Countdown>();
//     h.RunFrames(300);
//     h.AdvanceClock(TimeSpan::FromHours(2));
//
// Construction and destruction reset every static facade of the engine.

#include "base/DateTime.hpp"
#include "base/TimeSpan.hpp"
#include "engine/LogLevel.hpp"
#include "engine/LogLine.hpp"
#include "engine/MemorySettingsStore.hpp"
#include "engine/Scene.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane::test {

class SceneHarness {
public:
    static constexpr float kDefaultStep = 0.02f;

    explicit SceneHarness(float step = kDefaultStep);
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;
    SceneHarness(SceneHarness&&) = delete;
    SceneHarness& operator=(SceneHarness&&) = delete;
    ~SceneHarness();

    Scene& scene() { return *m_scene; }
    MemorySettingsStore& store() { return *m_store; }
    GameObject* Create(std::string name, GameObject* parent = nullptr);

    // --- frame time ---
    float step() const noexcept { return m_step; }
    void SetStep(float step) { m_step = step; }
    void RunFrame() { m_scene->Frame(m_step); }
    void RunFrames(int count);
    // Enough frames of the fixed step to cover `seconds`.
    void RunFor(double seconds);

    // --- wall clock (starts frozen at Start()) ---
    static DateTime Start();
    void AdvanceClock(TimeSpan by);
    DateTime Now() const;

    // --- log ---
    const std::vector<LogLine>& log() const;
    bool Logged(LogLevel level, std::string_view fragment) const;
    std::size_t ErrorCount() const;

    // Drops the scene and makes a fresh one (statics and store kept): a
    // restart of the app on the same data.
    void Restart();

private:
    std::shared_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Scene> m_scene;
    float m_step;
};

} // namespace tessivane::test
