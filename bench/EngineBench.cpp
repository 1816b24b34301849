// EngineBench: the cost of one Scene::Frame of a scene the size of the game's:
// 300 objects carrying 500 components that do trivial work each frame, and
// 1,000 live routines (half stepping every frame, half waiting on timers).

#include "engine/NextFrame.hpp"
#include "engine/Scene.hpp"
#include "engine/WaitForSeconds.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

namespace tessivane {
namespace {

// Builds a scene of small counting components and endless routines, then times whole frames of it
// and, separately, component and object lookups. BuildScene runs before either timed loop, so
// creating objects and starting routines is not measured. The counters the components raise keep
// each callback's work close to nothing, which leaves mainly the engine's own cost.
class Counter : public Component {
public:
    std::uint64_t updates = 0;
    std::uint64_t steps = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
};

class Ticker : public Component {
public:
    std::uint64_t ticks = 0;

    // The loop has no exit, so a started routine stays live and the load does not shrink as frames
    // pass.
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }

    Routine EveryHalfSecond() {
        for (;;) {
            ++ticks;
            co_await WaitForSeconds{0.5f};
        }
    }
};

std::unique_ptr<Scene> BuildScene() {
    auto scene = std::make_unique<Scene>();
    constexpr int kObjects = 300;
    constexpr int kComponents = 500;
    constexpr int kRoutines = 1000;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        // Every tenth object is a root and the others hang from the one before, giving 30 chains
        // ten deep: Object0 to Object9, then Object10 to Object19.
        GameObject* parent = i % 10 == 0 || objects.empty() ? nullptr : objects.back();
        objects.push_back(scene->CreateObject("Object" + std::to_string(i), parent));
    }
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kComponents; ++i) {
        // With 500 components on 300 objects the index wraps, so the first 200 objects carry two
        // and the rest one; 100 are Tickers and 400 Counters.
        GameObject* owner = objects[static_cast<std::size_t>(i % kObjects)];
        if (i % 5 == 0) {
            tickers.push_back(owner->AddComponent<Ticker>());
        } else {
            owner->AddComponent<Counter>();
        }
    }
    scene->Frame(1.0f / 60.0f); // Awake and Start
    for (int i = 0; i < kRoutines; ++i) {
        Ticker* ticker = tickers[static_cast<std::size_t>(i) % tickers.size()];
        // Ticker count and routine kind both go by i, so with 100 tickers each gets ten routines
        // of one kind: even ones step every frame, odd ones wait.
        ticker->StartCoroutine(i % 2 == 0 ? ticker->EveryFrame() : ticker->EveryHalfSecond());
    }
    return scene;
}

void BM_SceneFrame(benchmark::State& state) {
    const auto scene = BuildScene();
    for (auto _ : state) {
        scene->Frame(1.0f / 60.0f);
    }
    state.counters["routines"] = static_cast<double>(scene->routines().runningCount());
    state.counters["objects"] = static_cast<double>(scene->objectCount());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

void BM_GetComponentAndFind(benchmark::State& state) {
    const auto scene = BuildScene();
    GameObject* object = scene->Find("Object150");
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->GetComponent<Counter>());
        benchmark::DoNotOptimize(scene->FindObjectOfType<Ticker>());
    }
}
BENCHMARK(BM_GetComponentAndFind);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
