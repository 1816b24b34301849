#pragma once

// RunSample: one row of a simulated run, the game's figures at one moment.
// Rows come every few seconds of simulated time and at every moment the
// report asks for (the first production level, a new floor, a franchise, a
// company reset, the player leaving and coming back), so that the report,
// the CSV and the plots all read the same rows; and at the end of each
// long wait with nothing affordable.

#include "numbers/BigInt.hpp"

#include <cstdint>

namespace tessivane {

struct RunSample {
    double seconds = 0;  // since the start, time away included
    bool playing = true; // the player was at the game since the row before
    BigInt money;        // the balance
    BigInt earned;       // all-time earnings (the game's own count)
    // Earned since the start of the run, by where it came from: the bot's
    // taps, a press of a control or a return (missions, drones, letters,
    // offline income, prizes), and the rest (the production bar's sales
    // and what the game pays on its own).
    BigInt fromProduction;
    BigInt fromTaps;
    BigInt fromCollecting;
    // Money a second since the row before: everything, production, taps.
    double incomePerSecond = 0;
    double productionPerSecond = 0;
    double tapsPerSecond = 0;
    BigInt cheapest; // the cheapest money upgrade on sale; absent when none is
    std::int32_t officeLevel = 0;
    std::int32_t productionLevel = 0;
    std::int32_t floors = 0; // office floors open
    std::int32_t franchises = 0;
    std::int32_t resets = 0;
    std::int32_t diamonds = 0;
    std::int64_t diamondsEarned = 0; // since the start, spending not subtracted
    std::int64_t taps = 0;           // the bot's taps the game counted, since the start
    std::int32_t missions = 0;
    std::int32_t milestones = 0; // steps reached on the milestone ladders
    // A stretch at the game with nothing affordable that ended at this row:
    // its length (0: none; shorter ones than the rows' interval are not
    // kept). It ends when something becomes affordable, the player leaves
    // or the run ends.
    double waitEnded = 0;

    // Nothing on sale is affordable: the balance is below the cheapest price.
    bool NothingAffordable() const { return !cheapest.IsNull() && money < cheapest; }
};

} // namespace tessivane
