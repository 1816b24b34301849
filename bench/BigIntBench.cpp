// BigInt beside GMP's C++ class: add, subtract, multiply, divide and decimal
// text at 1, 4, 16 and 64 words. Each result is a new value, as the game
// uses them (GMP as `mpz_class r = a op b`).

#include "numbers/BigInt.hpp"

#include <benchmark/benchmark.h>
#include <gmpxx.h>
#include <random>
#include <string>
#include <vector>

namespace {

using tessivane::BigInt;

// A positive value of exactly `words` 32-bit words, the same for both sides.
std::string DecimalOfWords(int words, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<uint32_t> w(static_cast<std::size_t>(words));
    for (uint32_t& x : w) {
        x = static_cast<uint32_t>(random());
    }
    w.back() |= 0x40000000u;
    mpz_class v;
    mpz_import(v.get_mpz_t(), w.size(), -1, sizeof(uint32_t), 0, 0, w.data());
    return v.get_str(10);
}

struct Pair {
    BigInt a, b;
    mpz_class ga, gb;
};

// Operands of `words` words; for division the dividend has twice as many.
Pair Operands(int words, bool forDivision) {
    const std::string a = DecimalOfWords(forDivision ? 2 * words : words, 1);
    const std::string b = DecimalOfWords(words, 2);
    return {BigInt(a), BigInt(b), mpz_class(a), mpz_class(b)};
}

template <typename Op>
void RunOurs(benchmark::State& state, bool forDivision, Op op) {
    const Pair p = Operands(static_cast<int>(state.range(0)), forDivision);
    for (auto _ : state) {
        BigInt r = op(p.a, p.b);
        benchmark::DoNotOptimize(r);
    }
}

template <typename Op>
void RunGmp(benchmark::State& state, bool forDivision, Op op) {
    const Pair p = Operands(static_cast<int>(state.range(0)), forDivision);
    for (auto _ : state) {
        mpz_class r = op(p.ga, p.gb);
        benchmark::DoNotOptimize(r.get_mpz_t());
    }
}

void BM_Add_BigInt(benchmark::State& s) {
    RunOurs(s, false, [](const BigInt& a, const BigInt& b) { return a + b; });
}
void BM_Add_Gmp(benchmark::State& s) {
    RunGmp(s, false, [](const mpz_class& a, const mpz_class& b) { return mpz_class(a + b); });
}
void BM_Subtract_BigInt(benchmark::State& s) {
    RunOurs(s, false, [](const BigInt& a, const BigInt& b) { return a - b; });
}
void BM_Subtract_Gmp(benchmark::State& s) {
    RunGmp(s, false, [](const mpz_class& a, const mpz_class& b) { return mpz_class(a - b); });
}
void BM_Multiply_BigInt(benchmark::State& s) {
    RunOurs(s, false, [](const BigInt& a, const BigInt& b) { return a * b; });
}
void BM_Multiply_Gmp(benchmark::State& s) {
    RunGmp(s, false, [](const mpz_class& a, const mpz_class& b) { return mpz_class(a * b); });
}
void BM_Divide_BigInt(benchmark::State& s) {
    RunOurs(s, true, [](const BigInt& a, const BigInt& b) { return a / b; });
}
void BM_Divide_Gmp(benchmark::State& s) {
    RunGmp(s, true, [](const mpz_class& a, const mpz_class& b) { return mpz_class(a / b); });
}
void BM_Modulus_BigInt(benchmark::State& s) {
    RunOurs(s, true, [](const BigInt& a, const BigInt& b) { return a % b; });
}
void BM_Modulus_Gmp(benchmark::State& s) {
    RunGmp(s, true, [](const mpz_class& a, const mpz_class& b) { return mpz_class(a % b); });
}

void BM_ToString_BigInt(benchmark::State& state) {
    const BigInt a(DecimalOfWords(static_cast<int>(state.range(0)), 3));
    for (auto _ : state) {
        std::string text = a.ToString(10);
        benchmark::DoNotOptimize(text);
    }
}
void BM_ToString_Gmp(benchmark::State& state) {
    const mpz_class a(DecimalOfWords(static_cast<int>(state.range(0)), 3));
    for (auto _ : state) {
        std::string text = a.get_str(10);
        benchmark::DoNotOptimize(text);
    }
}

// A 300-digit value, the size the goal for decimal text names.
void BM_ToString300Digits_BigInt(benchmark::State& state) {
    const BigInt a(std::string(300, '7'));
    for (auto _ : state) {
        std::string text = a.ToString(10);
        benchmark::DoNotOptimize(text);
    }
}
void BM_Parse300Digits_BigInt(benchmark::State& state) {
    const std::string text(300, '7');
    for (auto _ : state) {
        BigInt a(text);
        benchmark::DoNotOptimize(a);
    }
}

#define WORD_SIZES ->Arg(1)->Arg(4)->Arg(16)->Arg(64)
BENCHMARK(BM_Add_BigInt) WORD_SIZES;
BENCHMARK(BM_Add_Gmp) WORD_SIZES;
BENCHMARK(BM_Subtract_BigInt) WORD_SIZES;
BENCHMARK(BM_Subtract_Gmp) WORD_SIZES;
BENCHMARK(BM_Multiply_BigInt) WORD_SIZES;
BENCHMARK(BM_Multiply_Gmp) WORD_SIZES;
BENCHMARK(BM_Divide_BigInt) WORD_SIZES;
BENCHMARK(BM_Divide_Gmp) WORD_SIZES;
BENCHMARK(BM_Modulus_BigInt) WORD_SIZES;
BENCHMARK(BM_Modulus_Gmp) WORD_SIZES;
BENCHMARK(BM_ToString_BigInt) WORD_SIZES;
BENCHMARK(BM_ToString_Gmp) WORD_SIZES;
BENCHMARK(BM_ToString300Digits_BigInt);
BENCHMARK(BM_Parse300Digits_BigInt);

} // namespace

BENCHMARK_MAIN();
