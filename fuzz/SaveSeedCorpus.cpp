// Writes the seed corpus of the save-record fuzzer, one file per seed: the
// records of a fresh game and of the late-game test states, generated from
// code so that the repository holds no binary files.

#include "state/GameData.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveTestStates.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace tessivane;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: save_seed_corpus DIR\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    const std::vector<std::pair<std::string, GameData>> states = {
        {"fresh", test::FreshState()},
        {"late", test::LateState()},
        {"playable-late", test::PlayableLateState()},
    };
    const GameDataRecordWriter writer;
    for (const auto& [name, state] : states) {
        const std::vector<std::uint8_t> bytes = writer.Write(state);
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
