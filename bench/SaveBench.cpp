// SaveBench: the local save and load of a late-game state, as the game does
// them: save = ToCloudData, serialise, Base64; load = Base64, parse and
// check, install into the live state. The state is the late game of the
// frame benchmarks (office level 150, a balance of 300 digits), or the JSON
// dump named by TESSIVANE_SAVE_BENCH_STATE. `--write-record=PATH` writes
// that state's record and stops, so tools/bench-save-mono.sh can time the
// very same record through the platform serializer. The steps are also
// timed alone.

#include "LateGameState.hpp"
#include "MainWithWriter.hpp"
#include "base/nrbf/Reader.hpp"
#include "engine/MemorySettingsStore.hpp"
#include "services/PlayService.hpp"
#include "state/save/GameDataJson.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveRecordText.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tessivane {
namespace {

GameData LateState() {
    const char* path = std::getenv("TESSIVANE_SAVE_BENCH_STATE");
    if (path == nullptr) {
        GameData::ResetDataInstance();
        GameData::SetProfileAndCheckValues(GameData::dataInstance(), 1, "Ada", "Loom", "Socks");
        bench::MakeLateGameState(GameData::dataInstance());
        return GameData::ToCloudData();
    }
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return GameDataJson::FromJson(nlohmann::ordered_json::parse(in));
}

void InstallLateState() {
    static const GameData late = LateState();
    GameData::SetDataToDataInstance(late);
}

void SaveLocal(benchmark::State& state) {
    InstallLateState();
    for (auto _ : state) {
        const GameData copy = GameData::ToCloudData();
        benchmark::DoNotOptimize(SaveRecordText::Encode(copy));
    }
}
BENCHMARK(SaveLocal);

void LoadLocal(benchmark::State& state) {
    InstallLateState();
    const std::string text = SaveRecordText::Encode(GameData::ToCloudData());
    for (auto _ : state) {
        GameData::SetDataToDataInstance(SaveRecordText::Decode(text));
    }
}
BENCHMARK(LoadLocal);

// The whole component operation, settings store and backup check included.
void SaveToDiskInMemoryStore(benchmark::State& state) {
    InstallLateState();
    MemorySettingsStore store;
    PlayService service;
    service.UseStore(&store);
    for (auto _ : state) {
        service.SaveToDisk(GameData::ToCloudData());
    }
}
BENCHMARK(SaveToDiskInMemoryStore);

void WriteRecordBytes(benchmark::State& state) {
    InstallLateState();
    const GameDataRecordWriter writer;
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        writer.WriteTo(GameData::dataInstance(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(WriteRecordBytes);

void ReadRecordBytes(benchmark::State& state) {
    InstallLateState();
    const auto bytes = GameDataRecordWriter().Write(GameData::dataInstance());
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameDataRecordReader::Read(bytes));
    }
}
BENCHMARK(ReadRecordBytes);

void BuildGraphOnly(benchmark::State& state) {
    InstallLateState();
    const GameDataRecordWriter writer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.ToGraph(GameData::dataInstance()));
    }
}
BENCHMARK(BuildGraphOnly);

void ParseGraphOnly(benchmark::State& state) {
    InstallLateState();
    const auto bytes = GameDataRecordWriter().Write(GameData::dataInstance());
    for (auto _ : state) {
        benchmark::DoNotOptimize(nrbf::Reader::Read(bytes));
    }
}
BENCHMARK(ParseGraphOnly);

// Writes the record of the benchmark's state to `path`.
int WriteRecord(const std::string& path) {
    InstallLateState();
    const auto bytes = GameDataRecordWriter().Write(GameData::dataInstance());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}

} // namespace
} // namespace tessivane

int main(int argc, char** argv) {
    return tessivane::bench::MainWithWriter(argc, argv, "--write-record=", tessivane::WriteRecord);
}
