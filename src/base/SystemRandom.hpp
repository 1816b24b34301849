#pragma once

// SystemRandom: the platform's pseudo-random generator that components make
// for themselves (Mersenne Twister underneath).
//
// Whole-number draws exclude their upper bound; the draws are exactly uniform
// (rejection sampling, no modulo bias) and the same seed gives the same
// sequence on every build. A default-constructed generator is seeded from the
// wall clock mixed with a per-process counter, so two generators made in the
// same instant still differ; tests pass a seed. A run made repeatable as a
// whole (--seed) seeds every default-constructed generator from one number:
// the n-th generator made after SeedDefaults(s) always gets the same seed.

#include <cstdint>
#include <optional>
#include <random>

namespace tessivane {

class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(std::int32_t seed);

    // A non-negative number below 2^31 - 1.
    int Next();
    // 0 <= result < maxValue, or 0 when maxValue is 0; a negative maxValue
    // throws ArgumentOutOfRangeException naming "maxValue".
    int Next(int maxValue);
    // minValue <= result < maxValue, or minValue when they are equal;
    // minValue > maxValue throws ArgumentOutOfRangeException naming "minValue".
    int Next(int minValue, int maxValue);
    // 0 <= result < 1, with 53 random bits.
    double NextDouble();

    // From now on default-constructed generators are seeded from `seed` and
    // the order in which they are made; nullopt goes back to the clock.
    static void SeedDefaults(std::optional<std::uint32_t> seed);

private:
    // A uniform draw in [0, range), range <= 2^32.
    std::uint64_t Below(std::uint64_t range);
    static std::uint32_t DefaultSeed();

    std::mt19937 m_engine;
};

} // namespace tessivane
