// BigInt beside GMP's C++ class, timed side by side in the same run: add,
// subtract, multiply and divide at 1, 4 and 16 64-bit words, and multiply,
// divide, decimal text and parsing at 10,000 decimal digits (and at 300,
// the size of late-game money). Each result is a new value, as the game
// uses them (GMP as `mpz_class r = a op b`).
//
// The reported time is ours per batch of operations; the counters give
// ours and GMP's per operation (ours_ns, gmp_ns) and our time over GMP's
// (x_gmp), both measured in alternating batches within each iteration so
// that machine load hits both alike.
// Division divides a value of twice the size by one of the size.

#include "numbers/BigInt.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <gmpxx.h>
#include <random>
#include <string>
#include <vector>

namespace {

using tessivane::BigInt;
using Clock = std::chrono::steady_clock;

// A positive value of exactly `bits` bits, the same for both sides.
std::string DecimalOfBits(int64_t bits, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<uint64_t> limbs(static_cast<std::size_t>((bits + 63) / 64));
    for (uint64_t& x : limbs) {
        x = random();
    }
    mpz_class v;
    mpz_import(v.get_mpz_t(), limbs.size(), -1, sizeof(uint64_t), 0, 0, limbs.data());
    mpz_class top;
    mpz_ui_pow_ui(top.get_mpz_t(), 2, static_cast<unsigned long>(bits - 1));
    mpz_fdiv_r_2exp(v.get_mpz_t(), v.get_mpz_t(), static_cast<mp_bitcnt_t>(bits - 1));
    v += top;
    return v.get_str(10);
}

// Bits of a value of `digits` decimal digits.
int64_t BitsOfDigits(int64_t digits) {
    return static_cast<int64_t>(static_cast<double>(digits) * 3.3219280948873623) + 1;
}

struct Operands {
    std::string a, b; // decimal texts
};

// Operands of `bits` bits; for division the dividend has twice as many.
Operands Make(int64_t bits, bool forDivision) {
    return {DecimalOfBits(forDivision ? 2 * bits : bits, 1), DecimalOfBits(bits, 2)};
}

// Runs ours and GMP's in alternating batches and reports both.
template <typename Ours, typename Gmp>
void SideBySide(benchmark::State& state, Ours ours, Gmp gmp) {
    const int64_t batch = state.range(1);
    Clock::duration oursTotal{};
    Clock::duration gmpTotal{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int64_t i = 0; i < batch; ++i) {
            ours();
        }
        const auto middle = Clock::now();
        for (int64_t i = 0; i < batch; ++i) {
            gmp();
        }
        const auto end = Clock::now();
        oursTotal += middle - start;
        gmpTotal += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double operations = static_cast<double>(state.iterations() * batch);
    const double oursNs = std::chrono::duration<double, std::nano>(oursTotal).count() / operations;
    const double gmpNs = std::chrono::duration<double, std::nano>(gmpTotal).count() / operations;
    state.counters["ours_ns"] = oursNs;
    state.counters["gmp_ns"] = gmpNs;
    state.counters["x_gmp"] = oursNs / gmpNs;
}

// The size argument is in 64-bit words or in decimal digits.
enum class Unit { Words64, Digits };

template <Unit U>
int64_t BitsOf(const benchmark::State& state) {
    return U == Unit::Words64 ? 64 * state.range(0) : BitsOfDigits(state.range(0));
}

template <Unit U, typename OursOp, typename GmpOp>
void Binary(benchmark::State& state, bool forDivision, OursOp oursOp, GmpOp gmpOp) {
    const Operands o = Make(BitsOf<U>(state), forDivision);
    const BigInt a(o.a);
    const BigInt b(o.b);
    const mpz_class ga(o.a);
    const mpz_class gb(o.b);
    SideBySide(
        state,
        [&] {
            BigInt r = oursOp(a, b);
            benchmark::DoNotOptimize(r);
        },
        [&] {
            mpz_class r = gmpOp(ga, gb);
            benchmark::DoNotOptimize(r.get_mpz_t());
        });
}

template <Unit U>
void BM_Add(benchmark::State& s) {
    Binary<U>(
        s, false, [](const BigInt& a, const BigInt& b) { return a + b; },
        [](const mpz_class& a, const mpz_class& b) { return mpz_class(a + b); });
}
template <Unit U>
void BM_Subtract(benchmark::State& s) {
    Binary<U>(
        s, false, [](const BigInt& a, const BigInt& b) { return a - b; },
        [](const mpz_class& a, const mpz_class& b) { return mpz_class(a - b); });
}
template <Unit U>
void BM_Multiply(benchmark::State& s) {
    Binary<U>(
        s, false, [](const BigInt& a, const BigInt& b) { return a * b; },
        [](const mpz_class& a, const mpz_class& b) { return mpz_class(a * b); });
}
template <Unit U>
void BM_Divide(benchmark::State& s) {
    Binary<U>(
        s, true, [](const BigInt& a, const BigInt& b) { return a / b; },
        [](const mpz_class& a, const mpz_class& b) { return mpz_class(a / b); });
}

void BM_ToString(benchmark::State& state) {
    const std::string text = DecimalOfBits(BitsOf<Unit::Digits>(state), 3);
    const BigInt a(text);
    const mpz_class g(text);
    SideBySide(
        state,
        [&] {
            std::string t = a.ToString(10);
            benchmark::DoNotOptimize(t);
        },
        [&] {
            std::string t = g.get_str(10);
            benchmark::DoNotOptimize(t);
        });
}

void BM_Parse(benchmark::State& state) {
    const std::string text = DecimalOfBits(BitsOf<Unit::Digits>(state), 4);
    SideBySide(
        state,
        [&] {
            BigInt a(text);
            benchmark::DoNotOptimize(a);
        },
        [&] {
            mpz_class g(text);
            benchmark::DoNotOptimize(g.get_mpz_t());
        });
}

// Arguments: the size, and the operations per timed batch.
void WordSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"words64", "batch"});
    for (const int64_t words : {1, 4, 16}) {
        b->Args({words, 256});
    }
    b->UseManualTime();
}
void DecimalSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"digits", "batch"});
    b->Args({300, 64});
    b->Args({10000, 1});
    b->UseManualTime();
}

BENCHMARK(BM_Add<Unit::Words64>)->Apply(WordSizes);
BENCHMARK(BM_Subtract<Unit::Words64>)->Apply(WordSizes);
BENCHMARK(BM_Multiply<Unit::Words64>)->Apply(WordSizes);
BENCHMARK(BM_Divide<Unit::Words64>)->Apply(WordSizes);
BENCHMARK(BM_Multiply<Unit::Digits>)->Apply(DecimalSizes);
BENCHMARK(BM_Divide<Unit::Digits>)->Apply(DecimalSizes);
BENCHMARK(BM_ToString)->Apply(DecimalSizes);
BENCHMARK(BM_Parse)->Apply(DecimalSizes);

} // namespace

BENCHMARK_MAIN();
