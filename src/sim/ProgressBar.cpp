/*
 * Builds the bar's text from a share of the run and redraws it over the previous one. Finish must
 * come last, as it moves the terminal off the bar's line.
 */
#include "sim/ProgressBar.hpp"

#include "sim/RunReport.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace tessivane {

namespace {

constexpr int kWidth = 40;

} // namespace

std::string ProgressBar::Line(double share, double totalSeconds) {
    share = std::clamp(share, 0.0, 1.0);
    const auto filled = static_cast<int>(std::lround(share * kWidth));
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kWidth - filled), '.');
    line += "] ";
    // Rounded down, so that 100 % appears only when the run is done: 0.999 shows 99.
    const auto percent = static_cast<int>(std::floor(share * 100));
    line += (percent < 10 ? "  " : (percent < 100 ? " " : "")) + std::to_string(percent) + " %  ";
    line += RunReport::Duration(share * totalSeconds) + " of " + RunReport::Duration(totalSeconds);
    return line;
}

void ProgressBar::Show(double share) {
    constexpr double kPerMille = 1000;
    const auto shown = static_cast<int>(std::floor(std::clamp(share, 0.0, 1.0) * kPerMille));
    // Calls within the same thousandth write nothing, which keeps frequent calls cheap.
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    // Clear to the end of the line: the text may have become shorter.
    m_out << '\r' << Line(share, m_total) << "\x1b[K" << std::flush;
}

void ProgressBar::Finish() {
    // A bar that was never shown leaves no empty line.
    if (m_shown >= 0) {
        m_out << '\n' << std::flush;
    }
}

} // namespace tessivane
