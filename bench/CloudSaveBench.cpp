// CloudSaveBench: a cloud save of a late-game state from a frame, as the
// save control does it: AutoSave (the local save, then the request to open
// the known slot), and the next frame, in which the open is answered and
// the record, its metadata and the cover PNG are handed to the writer
// thread. The disk write itself runs on that thread, outside the frame
// (it is waited for outside the timing). The first save of a session also
// captures the screen in that frame; its cover PNG is made on a thread of
// its own and the commit follows once it is: timed are the first save's
// frame, the capture alone, and (off the frame) the cover's making.

#include "engine/MemorySettingsStore.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "platform/LocalGameServices.hpp"
#include "services/PlayService.hpp"
#include "state/save/GameDataJson.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace tessivane {
namespace {

GameData LateState() {
    const std::string file = std::string(TESSIVANE_SOURCE_DIR) + "/tests/app/late-exact.json";
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file);
    }
    return GameDataJson::FromJson(nlohmann::ordered_json::parse(in));
}

// A scene with PlayService signed in to the local game services, a slot
// already known (as after a load), and a full-size screen to capture.
class CloudRig {
public:
    CloudRig()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("tessivane-cloud-bench-" + std::to_string(::getpid()))),
          m_services(Config(m_folder)) {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        GameData::SetDataToDataInstance(LateState());
        Screen::SetSize(1080, 1920);
        Screen::SetCaptureHook([] {
            return std::optional<Texture2D>(Texture2D(1080, 1920, Color32{40, 90, 160, 255}));
        });
        m_services.Activate(true, false);
        service = m_scene.CreateObject("PlayService")->AddComponent<PlayService>();
        service->client = &m_services;
        service->UseStore(&m_store);
        m_scene.Frame(0.02f);
        service->Authenticate();
        m_scene.Frame(0.02f);
        m_scene.Frame(0.02f);
        if (!service->Authenticated()) {
            throw std::runtime_error("not signed in");
        }
        // A first save to a new slot, then a load of it: later saves go there.
        service->AutoSave();
        m_scene.Frame(0.02f);
        m_services.PickNew();
        Settle();
        service->LoadFromCloud();
        m_scene.Frame(0.02f);
        m_services.PickSlot(0);
        Settle();
        if (!service->slotName()) {
            throw std::runtime_error("no slot opened");
        }
    }
    CloudRig(const CloudRig&) = delete;
    CloudRig& operator=(const CloudRig&) = delete;
    CloudRig(CloudRig&&) = delete;
    CloudRig& operator=(CloudRig&&) = delete;
    ~CloudRig() {
        m_services.FinishWrites();
        Screen::Reset();
        std::filesystem::remove_all(m_folder);
    }

    void Frame() { m_scene.Frame(0.02f); }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            for (PlayService* each : {service, fresh}) {
                if (each != nullptr) {
                    each->FinishPendingSave();
                }
            }
            m_services.FinishWrites();
            m_scene.Frame(0.02f);
        }
    }
    // A second service with no cover yet, as at the first save of a session.
    void AddFresh() {
        m_freshObject = m_scene.CreateObject("FreshPlayService");
        fresh = m_freshObject->AddComponent<PlayService>();
        fresh->client = &m_services;
        fresh->UseStore(&m_store);
        m_scene.Frame(0.02f);
    }
    void DropFresh() {
        m_scene.Destroy(m_freshObject);
        m_scene.Frame(0.02f);
        fresh = nullptr;
        m_freshObject = nullptr;
    }

    PlayService* service = nullptr;
    PlayService* fresh = nullptr;

private:
    static LocalGameServicesConfig Config(const std::filesystem::path& folder) {
        LocalGameServicesConfig config;
        config.signInDelaySeconds = 0.0;
        config.savedGamesFolder = folder / "cloud";
        config.profileFile = folder / "profile.json";
        config.achievementsFile = folder / "achievements.json";
        return config;
    }

    std::filesystem::path m_folder;
    GameObject* m_freshObject = nullptr;
    MemorySettingsStore m_store;
    LocalGameServices m_services;
    Scene m_scene;
};

// The frame of the press: the local save (written first, as always) and
// the open request.
void CloudSavePressFrame(benchmark::State& state) {
    CloudRig rig;
    for (auto _ : state) {
        rig.service->AutoSave();
        state.PauseTiming();
        rig.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(CloudSavePressFrame)->Unit(benchmark::kMicrosecond);

// The cloud part of that frame alone: the request to open the known slot.
void CloudSaveRequestOnly(benchmark::State& state) {
    CloudRig rig;
    const std::optional<std::string> slot = rig.service->slotName();
    for (auto _ : state) {
        rig.service->SaveToCloud(slot);
        state.PauseTiming();
        rig.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(CloudSaveRequestOnly)->Unit(benchmark::kMicrosecond);

// The next frame: the open answered, the record serialised, the metadata
// and cover built and handed to the writer thread.
void CloudSaveCommitFrame(benchmark::State& state) {
    CloudRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.service->AutoSave();
        state.ResumeTiming();
        rig.Frame();
        state.PauseTiming();
        rig.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(CloudSaveCommitFrame)->Unit(benchmark::kMicrosecond);

// The first save's commit frame: the open answered, the screen captured,
// the cover's making started, the record serialised.
void CloudSaveFirstCommitFrame(benchmark::State& state) {
    CloudRig rig;
    const std::optional<std::string> slot = rig.service->slotName();
    for (auto _ : state) {
        state.PauseTiming();
        rig.AddFresh();
        rig.fresh->SaveToCloud(slot);
        state.ResumeTiming();
        rig.Frame();
        state.PauseTiming();
        rig.Settle();
        rig.DropFresh();
        state.ResumeTiming();
    }
}
BENCHMARK(CloudSaveFirstCommitFrame)->Unit(benchmark::kMicrosecond);

// The capture alone (its part of that frame) or, off the frame, the
// capture with the whole making of the cover PNG.
void TimeCapture(benchmark::State& state, bool withTheCover) {
    CloudRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<PlayService>();
        state.ResumeTiming();
        fresh->CaptureScreenshot();
        benchmark::DoNotOptimize(fresh->coverImage());
        if (!withTheCover) {
            state.PauseTiming();
        }
        fresh.reset(); // waits for the cover's making
        if (!withTheCover) {
            state.ResumeTiming();
        }
    }
}
void CloudSaveFirstCapture(benchmark::State& state) {
    TimeCapture(state, false);
}
BENCHMARK(CloudSaveFirstCapture)->Unit(benchmark::kMicrosecond);
void CloudSaveCoverMade(benchmark::State& state) {
    TimeCapture(state, true);
}
BENCHMARK(CloudSaveCoverMade)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
