/*
 * Turns samples into a bounded list of points. Add makes a one-row point of the sample, merges it
 * into the point being filled and hands that to Push once it holds enough rows; Push halves a full
 * list. Samples must come in order of time, as a span is the time since the sample before.
 */
#include "sim/PlotSeries.hpp"

#include "sim/Magnitude.hpp"

#include <algorithm>
#include <limits>

namespace tessivane {

namespace {

double LogOf(const BigInt& amount) {
    // Minus infinity keeps zero apart from an amount of 1, whose log10 is 0.
    return amount.IsNull() || amount.IsZero() || amount.IsNegative()
               ? -std::numeric_limits<double>::infinity()
               : Magnitude::Log10(amount);
}

} // namespace

PlotSeries::Point PlotSeries::Merged(const Point& earlier, const Point& later) {
    // The copy brings along what holds at the point's end; the sums and extremes are then set from
    // both.
    Point merged = later;
    merged.span = earlier.span + later.span;
    merged.income = earlier.income + later.income;
    merged.production = earlier.production + later.production;
    merged.taps = earlier.taps + later.taps;
    merged.lowestBalanceLog = std::min(earlier.lowestBalanceLog, later.lowestBalanceLog);
    merged.highestBalanceLog = std::max(earlier.highestBalanceLog, later.highestBalanceLog);
    merged.rows = earlier.rows + later.rows;
    return merged;
}

void PlotSeries::Push(const Point& point) {
    m_points.push_back(point);
    if (m_points.size() < kMostPoints) {
        return;
    }
    std::vector<Point> halved;
    halved.reserve(kMostPoints / 2);
    for (std::size_t i = 0; i + 1 < m_points.size(); i += 2) {
        halved.push_back(Merged(m_points[i], m_points[i + 1]));
    }
    m_points = std::move(halved);
    // The first halving turns 2048 points of one row into 1024 of two, so later points must gather
    // two rows as well.
    m_rowsPerPoint *= 2;
}

void PlotSeries::Add(const RunSample& sample) {
    const double span = m_started ? sample.seconds - m_lastSeconds : 0;
    if (m_started && !sample.playing) {
        m_away.push_back({m_lastSeconds, sample.seconds});
    } else {
        m_played += span;
    }
    // The first sample only sets the baseline. A count that rises from 2 to 4 records the same
    // time twice.
    for (std::int32_t reset = m_started ? m_lastResets : sample.resets; reset < sample.resets;
         ++reset) {
        m_resets.push_back(sample.seconds);
    }
    Point row;
    row.seconds = sample.seconds;
    row.span = span;
    row.income = sample.incomePerSecond * span;
    row.production = sample.productionPerSecond * span;
    row.taps = sample.tapsPerSecond * span;
    row.earnedLog = LogOf(sample.earned);
    row.balanceLog = LogOf(sample.money);
    row.lowestBalanceLog = row.balanceLog;
    row.highestBalanceLog = row.balanceLog;
    row.officeLevel = sample.officeLevel;
    row.diamonds = sample.diamonds;
    row.rows = 1;
    m_filling = m_filling.rows == 0 ? row : Merged(m_filling, row);
    if (m_filling.rows >= m_rowsPerPoint) {
        Push(m_filling);
        m_filling = Point();
    }
    m_lastSeconds = sample.seconds;
    m_lastResets = sample.resets;
    m_started = true;
}

std::vector<PlotSeries::Point> PlotSeries::Points() const {
    std::vector<Point> points = m_points;
    if (m_filling.rows > 0) {
        points.push_back(m_filling);
    }
    return points;
}

} // namespace tessivane
