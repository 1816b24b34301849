#pragma once

// ProgressPlots: the run's PNG plots, drawn with PLplot (its cairo PNG
// device) from the thinned series: the income a second by source, the
// all-time earnings, the balance (both on a log scale with a row for
// zero), and the office level with the diamonds. Each marks the company
// resets as vertical lines and shades the time away; the time axis is in
// minutes, hours or days as the run's length needs; every plot has its
// units and a legend.

#include "sim/PlotSeries.hpp"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tessivane {

class ProgressPlots {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit ProgressPlots(const PlotSeries& series) : m_series(series) {}

    // Each throws Error when the plot cannot be drawn or written.
    void DrawIncome(const std::filesystem::path& file) const;
    void DrawEarnings(const std::filesystem::path& file) const;
    void DrawBalance(const std::filesystem::path& file) const;
    void DrawLevel(const std::filesystem::path& file) const;

    // PLplot can write PNG here (its cairo device is installed); without
    // it PLplot would stop the program, so the caller asks first.
    static bool CanDraw();

    // One line of a plot, in the plot's own units (log10 of the amount on
    // a log plot, -infinity for zero).
    struct Curve {
        const char* name;
        int colour;
        int style; // PLplot line style: 1 solid, 2 and up dashed
        std::vector<double> seconds;
        std::vector<double> values;
        bool rightAxis = false; // read on the axis on the right
    };
    struct Band {
        std::vector<double> seconds;
        std::vector<double> low;
        std::vector<double> high;
    };
    struct Labels {
        const char* y = nullptr;
        const char* title = nullptr;
        bool logarithmic = false;
        const char* rightY = nullptr; // the right axis's label, when a curve uses it
        const char* bandName = nullptr;
    };

private:
    void Draw(const std::filesystem::path& file, const Labels& labels,
              const std::vector<Curve>& curves, const Band& band = {}) const;

    const PlotSeries& m_series;
};

} // namespace tessivane
