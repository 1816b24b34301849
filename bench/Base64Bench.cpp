// Base64Bench: encoding and decoding a save-record-sized buffer, which the
// save bench does every frame.

#include "base/Base64.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace tessivane {
namespace {

// Times Base64 encoding and decoding of random bytes at sizes of 4096 and 16384. The generator has
// a fixed seed, so each run works on the same data, and the input is built before the timed loop
// so that its cost stays out.
std::vector<std::uint8_t> RandomBytes(std::size_t size) {
    std::mt19937 random(2);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

void Base64Encode(benchmark::State& state) {
    const auto bytes = RandomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Base64::Encode(bytes));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Base64Encode)->Arg(4096)->Arg(16384);

void Base64Decode(benchmark::State& state) {
    const auto text = Base64::Encode(RandomBytes(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Base64::Decode(text));
    }
    // Counts the decoded bytes rather than the longer text, so the throughput compares directly
    // with encoding.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Base64Decode)->Arg(4096)->Arg(16384);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
