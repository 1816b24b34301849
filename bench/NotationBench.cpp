// NotationBench: the cost of the short money notation in one frame of the
// main screen, which writes about 40 money values (cash, prices, income,
// rewards, statistics) of 10 to 300 digits. Goal: under 100 us per frame.

#include "numbers/BigInt.hpp"
#include "numbers/BigIntParse.hpp"
#include "numbers/BigIntParseLoader.hpp"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace tessivane {
namespace {

constexpr int ValuesPerFrame = 40;

// 40 values whose lengths spread evenly over 10..300 digits.
std::vector<BigInt> FrameValues() {
    std::mt19937 random(1);
    std::vector<BigInt> values;
    for (int i = 0; i < ValuesPerFrame; ++i) {
        const int length = 10 + i * (300 - 10) / (ValuesPerFrame - 1);
        std::string digits(1, static_cast<char>('1' + random() % 9));
        while (static_cast<int>(digits.size()) < length) {
            digits += static_cast<char>('0' + random() % 10);
        }
        values.emplace_back(digits, 10);
    }
    return values;
}

const BigIntParse& GameTable() {
    static const BigIntParse table =
        BigIntParseLoader::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/units.json");
    return table;
}

void NotationFrame(benchmark::State& state) {
    const std::vector<BigInt> values = FrameValues();
    const BigIntParse& table = GameTable();
    for (auto _ : state) {
        for (const BigInt& value : values) {
            benchmark::DoNotOptimize(table.Parse(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * ValuesPerFrame);
}
BENCHMARK(NotationFrame)->Unit(benchmark::kMicrosecond);

// The decimal conversion alone, to show how much of the frame it takes.
void DecimalTextFrame(benchmark::State& state) {
    const std::vector<BigInt> values = FrameValues();
    for (auto _ : state) {
        for (const BigInt& value : values) {
            benchmark::DoNotOptimize(value.ToString());
        }
    }
    state.SetItemsProcessed(state.iterations() * ValuesPerFrame);
}
BENCHMARK(DecimalTextFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
