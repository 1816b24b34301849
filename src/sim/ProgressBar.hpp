#pragma once

// ProgressBar: one line on the terminal that fills as the run goes,
// redrawn in place ("[#####.....]  50 %  0 h 30 min of 1 h").

#include <iosfwd>
#include <string>

namespace tessivane {

class ProgressBar {
public:
    ProgressBar(std::ostream& out, double totalSeconds) : m_out(out), m_total(totalSeconds) {}

    // Redraws the bar for `share` (0 to 1) of the run done.
    void Show(double share);
    // Ends the line.
    void Finish();

    // The line itself, without the carriage return.
    static std::string Line(double share, double totalSeconds);

private:
    std::ostream& m_out;
    double m_total;
    int m_shown = -1; // the last width drawn, in per mille
};

} // namespace tessivane
