#pragma once

// Random: the engine's range draws. Whole numbers: Range(min, max) draws
// from min to max - 1 (max excluded; min when max <= min). Floats: from min
// to max, both included. Seeded from the operating system's entropy at
// start; InitState makes a run repeatable (tests).

#include <cstdint>

namespace tessivane {

class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float from 0 to 1, both included.
    static float value();
    static void InitState(std::uint32_t seed);
    // A fresh unpredictable seed (as at start).
    static void Reset();
};

} // namespace tessivane
