// Writes the seed corpus of the MS-NRBF reader fuzzer, one file per seed,
// generated from code so that the repository holds no binary files.

#include "base/nrbf/Writer.hpp"
#include "nrbf/SampleGraphs.hpp"
#include "nrbf/StreamNotation.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace tessivane::nrbf;

namespace {

// The stream header in notation form: record type 00, then four little-endian 32-bit numbers: root
// id 1, header id -1, version 1.0. Since the root id is 1, a seed built on this header must give
// its top record the id 01000000.
const std::string kHeader = "00 01000000 FFFFFFFF 01000000 00000000 ";

// The names become file names, so they must differ from each other. Element counts in the notation
// have to add up: null-runs declares 8 elements and fills them with one null (0A), a run of 3 (0D
// 03), a string and a run of 3 (0E), so 1 + 3 + 1 + 3 = 8. In forward-reference both slots point
// to id 2 before that record appears.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Seeds() {
    return {
        {"documented-example", test::FromNotation(test::DocumentedExampleNotation())},
        {"everything", Writer::Write(test::EverythingGraph())},
        {"string-root", Writer::Write(Value::String("seed"))},
        {"untyped-class", test::FromNotation(kHeader + R"(0C 02000000 01"L"
            03 01000000 01"C" 02000000 01"a" 01"b" 02000000
            08 08 05000000  06 03000000 02"hi" 0B)")},
        {"system-class-untyped", test::FromNotation(kHeader + R"(
            02 01000000 01"S" 01000000 01"a" 08 0C 7F 0B)")},
        {"library-between-members", test::FromNotation(kHeader + R"(
            04 01000000 01"O" 01000000 01"v" 02
            0C 02000000 01"L"
            05 FEFFFFFF 01"S" 01000000 01"x" 00 02 02000000 2A 0B)")},
        {"null-runs", test::FromNotation(kHeader + R"(10 01000000 08000000
            0A 0D 03 06 02000000 01"s" 0E 03000000 0B)")},
        {"forward-reference", test::FromNotation(kHeader + R"(
            10 01000000 02000000 09 02000000 09 02000000
            11 02000000 01000000 06 03000000 01"z" 0B)")},
        {"rectangular-offset", test::FromNotation(kHeader + R"(
            07 01000000 05 02000000 02000000 01000000 01000000 FFFFFFFF 00 08
            01000000 02000000 0B)")},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nrbf_seed_corpus DIR\n";
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    for (const auto& [name, bytes] : Seeds()) {
        // Binary mode keeps a byte 0A from becoming a two-byte line end on some platforms. A file
        // of the same name is replaced.
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
