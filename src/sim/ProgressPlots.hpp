#pragma once

// ProgressPlots: the run's PNG plots, drawn with PLplot (its cairo PNG
// device): money over time on a logarithmic scale, and the office level
// over time with the company resets marked.

#include "sim/RunRecord.hpp"

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace tessivane {

class ProgressPlots {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit ProgressPlots(const RunRecord& record) : m_record(record) {}

    // Each throws Error when the plot cannot be drawn or written.
    void DrawMoney(const std::filesystem::path& file) const;
    void DrawLevel(const std::filesystem::path& file) const;

    // PLplot can write PNG here (its cairo device is installed); without
    // it PLplot would stop the program, so the caller asks first.
    static bool CanDraw();

private:
    struct Labels {
        const char* y;
        const char* title;
        bool logarithmic; // the values are log10 of the amounts
    };
    // One curve of the samples' `value` over time (and, on a linear
    // plot, the resets as vertical lines).
    void Draw(const std::filesystem::path& file, const Labels& labels,
              const std::function<double(const RunRecord::Sample&)>& value) const;

    const RunRecord& m_record;
};

} // namespace tessivane
