#pragma once

// RunReport: the figures a designer asks of a run, gathered from its rows
// as they come (the same rows the CSV holds): the time to the first
// production level, the first new floor, the first franchise, the first
// reset and each later one; diamonds earned an hour; the longest stretch of
// play with nothing on sale affordable; the taps of each company run; where
// the money came from; and findings that state these as sentences. Written
// as Markdown, alone or beside other runs' reports.

#include "sim/SampleSink.hpp"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessivane {

class RunReport : public SampleSink {
public:
    struct Reset {
        double seconds = 0;
        double sinceBefore = 0; // since the reset before, or since the start
        double played = 0;      // of that time, at the game
        std::int64_t taps = 0;  // taps in that company run
    };
    struct Wait {
        double from = 0;
        double seconds = 0;
    };
    // One line of the figures table.
    struct Figure {
        std::string name;
        std::string value;
    };

    void Add(const RunSample& sample) override;

    // Figures and findings as Markdown, then the table of the company
    // resets when `withResets`; `title` heads it, `setting` says how the
    // run was made.
    void Write(std::ostream& out, const std::string& title, const std::string& setting,
               bool withResets = true) const;
    // A table of the money collected by the control that brought it, the
    // largest first, with its share of all that was collected.
    static void WriteCollected(std::ostream& out,
                               const std::map<std::string, BigInt, std::less<>>& collected);
    // Several runs side by side: one column a run.
    static void WriteComparison(std::ostream& out,
                                const std::vector<std::pair<std::string, const RunReport*>>& runs);

    std::vector<Figure> Figures() const;
    std::vector<std::string> Findings() const;
    const std::vector<Reset>& resets() const noexcept { return m_resets; }

    // "1 h 02 min 05 s"
    static std::string Duration(double seconds);

private:
    struct Moment {
        double seconds = 0;
        double played = 0; // by then
    };

    void NoteWait(const RunSample& sample);
    double DiamondsEarned() const;
    std::string Shares() const;
    std::string ResetsLine() const;
    std::string TapsLine() const;

    std::optional<RunSample> m_first;
    std::optional<RunSample> m_last;
    std::optional<Moment> m_firstProduction;
    std::optional<Moment> m_firstFloor;
    std::optional<Moment> m_firstFranchise;
    std::vector<Reset> m_resets;
    std::optional<Wait> m_longestWait;
    double m_played = 0;
    double m_away = 0;
    double m_playedAtReset = 0;
    std::int64_t m_tapsAtReset = 0;
    std::int32_t m_highestLevel = 0;
};

} // namespace tessivane
