/*
 * All draws share one generator, so after InitState a repeatable run also needs the same draws in
 * the same order.
 */
#include "engine/Random.hpp"

#include <random>

namespace tessivane {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        // An empty range consumes no random number, so it leaves a seeded sequence where it was.
        return minInclusive;
    }
    std::uniform_int_distribution<std::int64_t> draw(minInclusive,
                                                     static_cast<std::int64_t>(maxExclusive) - 1);
    return static_cast<int>(draw(Generator()));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    constexpr std::uint32_t kSteps = (1U << 24U) - 1U;
    // Keeps the top 24 bits, as many as a float holds exactly, so the conversion doesn't round.
    const std::uint32_t bits = Generator()() >> 8U;
    return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    if (t >= 1.0f) {
        // Returned directly because rounding in the formula below could miss the upper bound
        // slightly.
        return maxInclusive;
    }
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

void Random::Reset() {
    Generator().seed(std::random_device{}());
}

} // namespace tessivane
