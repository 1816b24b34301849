#pragma once

// RunRecord: turns the game state after each input into the rows of a
// run (RunSample) and hands each row to its sinks as it is taken. A row is
// due every `sampleEvery` seconds and at each moment the report asks for:
// the first production level, a floor or franchise opened, a company
// reset, the player leaving or coming back, the end of a wait with nothing
// affordable at least that long. It keeps only the last row.
//
// A wait is watched input by input, from the first production level on
// and while the player is at the game: it starts when the balance falls
// below the cheapest money upgrade on sale and ends when it reaches it.

#include "sim/RunSample.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tessivane {

class GameData;
class SampleSink;

class RunRecord {
public:
    // What the simulation counts itself, beside the game state.
    struct Tally {
        BigInt fromTaps = BigInt(0);       // earned by the bot's taps
        BigInt fromCollecting = BigInt(0); // earned on a press of a control or on return
        std::int64_t taps = 0;             // the bot's taps the game counted
        std::int64_t diamondsEarned = 0;   // diamonds that came in (spending not subtracted)
        std::int32_t missions = 0;         // missions collected
        BigInt cheapest = BigInt::Null();  // the cheapest money upgrade on sale now
    };

    explicit RunRecord(double sampleEvery) : m_every(sampleEvery) {}

    // The sink hears every row from now on; it must outlive the record's use.
    void AddSink(SampleSink& sink) { m_sinks.push_back(&sink); }

    // The first row.
    void Start(const GameData& data, const Tally& tally);
    // After an input: takes a row when one is due.
    void Observe(const GameData& data, double seconds, const Tally& tally, bool playing);
    // The player leaves now: a wait ends, and a row is taken.
    void Leave(const GameData& data, double seconds, const Tally& tally);
    // The run ends now: a wait ends, and the last row is taken.
    void Finish(const GameData& data, double seconds, const Tally& tally, bool playing);

    const std::optional<RunSample>& last() const noexcept { return m_last; }
    std::int64_t rows() const noexcept { return m_rows; }

    // How often rows are taken for a run with `playedSeconds` at the game:
    // about a thousand rows over them, at least one a minute and at most
    // one every 5 s.
    static double SampleEvery(double playedSeconds);

private:
    bool Due(const GameData& data, double seconds, bool playing) const;
    RunSample Row(const GameData& data, double seconds, const Tally& tally, bool playing) const;
    // Takes a row; none when the last row is of this moment already.
    void Take(const GameData& data, double seconds, const Tally& tally, bool playing);
    // Follows the wait; the length of one that ended now and is kept.
    double FollowWait(const GameData& data, double seconds, const Tally& tally, bool playing);
    double EndWait(double seconds);

    double m_every;
    std::vector<SampleSink*> m_sinks;
    std::optional<RunSample> m_last;
    BigInt m_earnedAtStart;
    double m_nextAt = 0;
    std::int64_t m_rows = 0;
    std::optional<double> m_waitingSince;
    double m_waitEnded = 0; // for the next row
};

} // namespace tessivane
