#pragma once

// PlotSeries: the rows of a run thinned for the plots. It holds at most
// `kMostPoints` points whatever the run's length: when full, each pair of
// neighbours becomes one point, and from then on each point takes twice
// as many rows. A point keeps what a plot needs of its rows: the money
// earned in them by kind (so that the income a second stays the average
// over the point), the balance at its end and its lowest and highest, the
// all-time earnings, the office level and diamonds at its end. The company
// resets and the stretches away are kept apart, each as it happened.

#include "sim/SampleSink.hpp"

#include <cstddef>
#include <vector>

namespace tessivane {

class PlotSeries : public SampleSink {
public:
    static constexpr std::size_t kMostPoints = 2048;

    struct Point {
        double seconds = 0; // its end
        double span = 0;    // the seconds it covers
        // Money earned in it: everything, production, taps.
        double income = 0;
        double production = 0;
        double taps = 0;
        // log10 of the amounts; -infinity for zero.
        double earnedLog = 0;
        double balanceLog = 0; // at its end
        double lowestBalanceLog = 0;
        double highestBalanceLog = 0;
        double officeLevel = 0;
        double diamonds = 0;
        std::size_t rows = 0;
    };
    struct Away {
        double from = 0;
        double to = 0;
    };

    void Add(const RunSample& sample) override;

    // The points so far, the one still filling last.
    std::vector<Point> Points() const;
    const std::vector<double>& resets() const noexcept { return m_resets; }
    const std::vector<Away>& away() const noexcept { return m_away; }
    double lastSeconds() const noexcept { return m_lastSeconds; }
    double played() const noexcept { return m_played; } // seconds at the game

private:
    static Point Merged(const Point& earlier, const Point& later);
    void Push(const Point& point);

    std::vector<Point> m_points;
    Point m_filling;
    std::size_t m_rowsPerPoint = 1;
    std::vector<double> m_resets;
    std::vector<Away> m_away;
    double m_lastSeconds = 0;
    double m_played = 0;
    std::int32_t m_lastResets = 0;
    bool m_started = false;
};

} // namespace tessivane
