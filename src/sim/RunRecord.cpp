/*
 * Watches the game state after each input and turns it into rows, taking one when the interval has
 * passed, when a watched value differs from the last row, or when a long wait has ended. Start
 * comes first, as its row fixes the earnings that production is measured from; then Observe and
 * Leave follow as the run goes, and Finish closes it. All of them go through Take, which builds
 * the row against the last one, hands it to the sinks and then becomes the new point of
 * comparison.
 */
#include "sim/RunRecord.hpp"

#include "sim/Magnitude.hpp"
#include "sim/SampleSink.hpp"
#include "state/GameData.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane {

namespace {

std::int32_t OpenFloors(const GameData& data) {
    if (!data.gameInfo.isFloorOpen) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::count(data.gameInfo.isFloorOpen->begin(), data.gameInfo.isFloorOpen->end(), true));
}

std::int32_t MilestonesReached(const GameInformation& info) {
    return info.ClickMilestone + info.FloorMilestone + info.DroneMilestone + info.LetterMilestone +
           info.TaskMilestone;
}

BigInt OrZero(const BigInt& amount) {
    return amount.IsNull() ? BigInt(0) : amount;
}

// Money a second from `earlier` to `later` over `span` seconds.
double Rate(const BigInt& later, const BigInt& earlier, double span) {
    // Two rows can share a moment, as when the player leaves, so an empty span gives a rate of 0
    // instead of a division by zero.
    if (span <= 0) {
        return 0;
    }
    const BigInt growth = later - earlier;
    // The sign is put back outside Magnitude, which gets the amount without it.
    return growth.IsNegative() ? -Magnitude::Approximately(growth.Negate()) / span
                               : Magnitude::Approximately(growth) / span;
}

} // namespace

double RunRecord::SampleEvery(double playedSeconds) {
    constexpr double kRows = 1000;
    // 20000 played seconds give a row every 20 s; 1000 would give 1 s and are held at 5, and
    // 100000 would give 100 s and are held at 60.
    return std::clamp(playedSeconds / kRows, 5.0, 60.0);
}

bool RunRecord::Due(const GameData& data, double seconds, bool playing) const {
    if (!m_last) {
        return true;
    }
    const RunSample& last = *m_last;
    // Everything but the clock is compared with the last row, not the last input, so a change
    // stays due until a row has recorded it.
    return seconds >= m_nextAt || playing != last.playing ||
           (last.productionLevel < 1 && data.floorInfo.AutoProductionLevel >= 1) ||
           data.gameInfo.resetCount != last.resets ||
           data.gameInfo.FranchisesUnlocked != last.franchises || OpenFloors(data) != last.floors;
}

RunSample RunRecord::Row(const GameData& data, double seconds, const Tally& tally,
                         bool playing) const {
    const GameInformation& info = data.gameInfo;
    RunSample row;
    row.seconds = seconds;
    row.playing = playing;
    row.money = OrZero(info.totalCash);
    row.earned = OrZero(info.allTimeCash);
    row.fromTaps = tally.fromTaps;
    row.fromCollecting = tally.fromCollecting;
    // On the first row m_earnedAtStart is not set yet, because Take fills it from this row, so the
    // row's own earnings stand in.
    const BigInt atStart = m_last ? m_earnedAtStart : row.earned;
    // Production is what remains once the counted sources are taken off: from 100 at the start to
    // 1000 now, with 200 from taps and 300 from collecting, it is 400. Income missing from both
    // tallies therefore lands here.
    row.fromProduction = row.earned - atStart - tally.fromTaps - tally.fromCollecting;
    // The first row has nothing to compare with and leaves its rates as RunSample sets them.
    if (m_last) {
        const double span = seconds - m_last->seconds;
        row.incomePerSecond = Rate(row.earned, m_last->earned, span);
        row.productionPerSecond = Rate(row.fromProduction, m_last->fromProduction, span);
        row.tapsPerSecond = Rate(row.fromTaps, m_last->fromTaps, span);
    }
    row.cheapest = tally.cheapest;
    row.officeLevel = data.floorInfo.FloorLevel;
    row.productionLevel = data.floorInfo.AutoProductionLevel;
    row.floors = OpenFloors(data);
    row.franchises = info.FranchisesUnlocked;
    row.resets = info.resetCount;
    row.diamonds = info.resetCurrency;
    row.diamondsEarned = tally.diamondsEarned;
    row.taps = tally.taps;
    row.missions = tally.missions;
    row.milestones = MilestonesReached(info);
    return row;
}

double RunRecord::EndWait(double seconds) {
    const double length = seconds - *m_waitingSince;
    m_waitingSince.reset();
    // A wait shorter than the interval is dropped: with rows every 60 s, one of 45 s returns 0 and
    // one of 75 s returns 75.
    return length >= m_every ? length : 0.0;
}

double RunRecord::FollowWait(const GameData& data, double seconds, const Tally& tally,
                             bool playing) {
    const bool counts = playing && data.floorInfo.AutoProductionLevel >= 1;
    // A null price or balance counts as no wait, and a balance equal to the price already ends
    // one.
    const bool nothing = counts && !tally.cheapest.IsNull() && !data.gameInfo.totalCash.IsNull() &&
                         data.gameInfo.totalCash < tally.cheapest;
    // A wait that goes on keeps its first moment, so its length covers the whole stretch.
    if (nothing && !m_waitingSince) {
        m_waitingSince = seconds;
    } else if (!nothing && m_waitingSince) {
        return EndWait(seconds);
    }
    return 0;
}

void RunRecord::Start(const GameData& data, const Tally& tally) {
    // The wait is followed from here too, so one already on at the start counts from second 0.
    Take(data, 0, tally, true);
    (void)FollowWait(data, 0, tally, true);
}

void RunRecord::Observe(const GameData& data, double seconds, const Tally& tally, bool playing) {
    // This must run on every input, before the question of a row, since it keeps the wait's start
    // and its result can itself call for a row.
    m_waitEnded = FollowWait(data, seconds, tally, playing);
    if (m_waitEnded > 0 || Due(data, seconds, playing)) {
        Take(data, seconds, tally, playing);
    }
}

void RunRecord::Leave(const GameData& data, double seconds, const Tally& tally) {
    m_waitEnded = m_waitingSince ? EndWait(seconds) : 0.0;
    // Taken as still playing, so the time up to here counts as played; the next input seen as away
    // then differs from this row and gets its own.
    Take(data, seconds, tally, true);
}

void RunRecord::Finish(const GameData& data, double seconds, const Tally& tally, bool playing) {
    m_waitEnded = m_waitingSince ? EndWait(seconds) : 0.0;
    Take(data, seconds, tally, playing);
}

void RunRecord::Take(const GameData& data, double seconds, const Tally& tally, bool playing) {
    // A second row at the same moment is let through only if the player's presence changed.
    if (m_last && m_last->seconds >= seconds && m_last->playing == playing) {
        return;
    }
    RunSample row = Row(data, seconds, tally, playing);
    row.waitEnded = m_waitEnded;
    // Cleared once handed over, so that one wait is not reported by two rows.
    m_waitEnded = 0;
    if (!m_last) {
        m_earnedAtStart = row.earned;
    }
    for (SampleSink* sink : m_sinks) {
        sink->Add(row);
    }
    // Replaced only now, because Row reads the previous row for its rates and the sinks still need
    // this one.
    m_last = std::move(row);
    ++m_rows;
    // The next moment lies on a fixed grid, so extra rows don't shift it: with an interval of 60,
    // a row at 125 s sets it to 180.
    m_nextAt = (std::floor(seconds / m_every) + 1) * m_every;
}

} // namespace tessivane
