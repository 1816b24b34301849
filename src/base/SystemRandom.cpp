/*
 * Draws whole numbers and fractions from a Mersenne Twister engine that is seeded once, at
 * construction. Without an explicit seed, the seed comes from process-wide state: either a fixed
 * number plus a creation count, or the wall clock plus an atomic counter. The integer draws narrow
 * to one rejection-sampling helper, which may consume several engine outputs for one result.
 */
#include "base/SystemRandom.hpp"

#include "base/ArgumentOutOfRangeException.hpp"
#include "base/WallClock.hpp"

#include <atomic>
#include <limits>

namespace tessivane {
namespace {

// splitmix64: spreads clock ticks and the counter over all 32 seed bits.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

struct DefaultSeeding {
    std::optional<std::uint32_t> seed;
    std::uint64_t made = 0; // generators made since the seed was set
};

DefaultSeeding& Seeding() {
    static DefaultSeeding seeding;
    return seeding;
}

} // namespace

SystemRandom::SystemRandom() : m_engine(DefaultSeed()) {}

void SystemRandom::SeedDefaults(std::optional<std::uint32_t> seed) {
    // Replacing the whole state also restarts the count, so the same seed set again repeats the
    // same series of generators. Existing generators keep their engines.
    Seeding() = DefaultSeeding{seed, 0};
}

SystemRandom::SystemRandom(std::int32_t seed) : m_engine(static_cast<std::uint32_t>(seed)) {}

std::uint32_t SystemRandom::DefaultSeed() {
    DefaultSeeding& seeding = Seeding();
    if (seeding.seed) {
        return static_cast<std::uint32_t>(Mix(*seeding.seed ^ Mix(seeding.made++)));
    }
    static std::atomic<std::uint64_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(WallClock::Now().Ticks());
    return static_cast<std::uint32_t>(Mix(ticks ^ Mix(counter.fetch_add(1))));
}

std::uint64_t SystemRandom::Below(std::uint64_t range) {
    // Reject the top sliver of 2^32 that would make some results more likely.
    constexpr std::uint64_t span = std::uint64_t{1} << 32;
    // The range must not be 0. For range 10, 2^32 % 10 is 6, so limit is 4294967290 and the six
    // draws from there up are repeated; each remainder then has equally many draws.
    const std::uint64_t limit = span - span % range;
    std::uint64_t draw = 0;
    do {
        draw = m_engine();
    } while (draw >= limit);
    return draw % range;
}

int SystemRandom::Next() {
    return static_cast<int>(Below(static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
}

int SystemRandom::Next(int maxValue) {
    if (maxValue < 0) {
        throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    }
    return Next(0, maxValue);
}

int SystemRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("minValue",
                                          "'minValue' cannot be greater than maxValue.");
    }
    // Widened before subtracting, because INT_MIN to INT_MAX spans 2^32 - 1, which does not fit an
    // int.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    if (range == 0) {
        return minValue;
    }
    return static_cast<int>(static_cast<std::int64_t>(minValue) +
                            static_cast<std::int64_t>(Below(range)));
}

double SystemRandom::NextDouble() {
    // Two separate statements fix the order of the engine calls, and so the sequence for a seed.
    // The joined 53-bit integer is scaled by 2^-53, which a double holds exactly.
    const std::uint64_t high = m_engine() >> 5; // 27 bits
    const std::uint64_t low = m_engine() >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

} // namespace tessivane
