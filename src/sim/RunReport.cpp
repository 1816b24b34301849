/*
 * Sums up a run as Markdown while keeping only its first and last rows, the moments things first
 * happened, the longest wait and a list of resets. Add folds in one row at a time and needs them
 * in order of time. Figures and Findings work from that state whenever asked, even before the
 * first row. Write prints both for one run and WriteComparison sets the figures of several side by
 * side, while WriteCollected ranks a map it is given and uses no row.
 */
#include "sim/RunReport.hpp"

#include "sim/Magnitude.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace tessivane {

namespace {

constexpr double kHour = 3600;

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Share(double part, double whole) {
    // With nothing earned there is no share to give, so a dash takes the place of a division by
    // zero.
    return whole > 0 ? Fixed(100 * part / whole, 1) + " %" : "-";
}

double Amount(const BigInt& amount) {
    return amount.IsNegative() ? -Magnitude::Approximately(amount.Negate())
                               : Magnitude::Approximately(amount);
}

} // namespace

std::string RunReport::Duration(double seconds) {
    // Rounding comes before the split, so 59.6 s becomes "1 min 00 s" and not "60 s".
    const auto whole = static_cast<long long>(std::llround(seconds));
    const long long hours = whole / 3600;
    // Whole minutes with the full hours taken off: 3725 s are 62 minutes, which leaves 2 and gives
    // "1 h 02 min 05 s".
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    char text[64];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", hours, minutes, rest);
    } else if (minutes > 0) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%lld s", rest);
    }
    return text;
}

// --- gathering ----------------------------------------------------------------

// The rows carry each long wait at its end.
void RunReport::NoteWait(const RunSample& sample) {
    // Of two waits of equal length the earlier one stays.
    if (sample.waitEnded > 0 && (!m_longestWait || sample.waitEnded > m_longestWait->seconds)) {
        // The row comes at the wait's end, so its start is found by going back: a wait of 120 s
        // reported at 500 s began at 380 s.
        m_longestWait = Wait{sample.seconds - sample.waitEnded, sample.waitEnded};
    }
}

void RunReport::Add(const RunSample& sample) {
    // The first row is the baseline for the later counts and adds no time. Floors and franchises
    // it already has are not news, but a production level it already has is noted as reached here,
    // after 0 s of play.
    if (!m_first) {
        m_first = sample;
        m_last = sample;
        m_highestLevel = sample.officeLevel;
        if (sample.productionLevel >= 1) {
            m_firstProduction = Moment{sample.seconds, 0};
        }
        NoteWait(sample);
        return;
    }
    // The whole span since the last row goes to the state of the row that ends it, so played and
    // away time come out right only if a row is taken when the player leaves or comes back.
    const double span = sample.seconds - m_last->seconds;
    (sample.playing ? m_played : m_away) += span;
    // Built after the totals have grown, so the played time includes the span that led here.
    const Moment now{sample.seconds, m_played};
    if (!m_firstProduction && sample.productionLevel >= 1) {
        m_firstProduction = now;
    }
    if (!m_firstFloor && sample.floors > m_first->floors) {
        m_firstFloor = now;
    }
    if (!m_firstFranchise && sample.franchises > m_first->franchises) {
        m_firstFranchise = now;
    }
    // Rows may be further apart than resets, so one entry is made for each step of the counter. If
    // it goes from 2 to 4 in one row, the first entry gets all the time and taps since the reset
    // before, and the second gets 0, as both share this row's moment.
    for (std::int32_t reset = m_last->resets; reset < sample.resets; ++reset) {
        // The first reset has none before it and is measured from the first row.
        const double before = m_resets.empty() ? m_first->seconds : m_resets.back().seconds;
        m_resets.push_back({sample.seconds, sample.seconds - before, m_played - m_playedAtReset,
                            sample.taps - m_tapsAtReset});
        // The next company run is counted from here; without these two lines each entry would hold
        // the totals since the start.
        m_playedAtReset = m_played;
        m_tapsAtReset = sample.taps;
    }
    NoteWait(sample);
    m_highestLevel = std::max(m_highestLevel, sample.officeLevel);
    // This stays last, because the span and the reset loop above need the previous row.
    m_last = sample;
}

// --- figures --------------------------------------------------------------------

double RunReport::DiamondsEarned() const {
    // Diamonds already counted in the first row are left out.
    return m_first ? static_cast<double>(m_last->diamondsEarned - m_first->diamondsEarned) : 0.0;
}

std::string RunReport::Shares() const {
    if (!m_last) {
        return "-";
    }
    // The shares are worked out in floating point, as they are shown to one decimal only.
    const double production = Amount(m_last->fromProduction);
    const double taps = Amount(m_last->fromTaps);
    const double collecting = Amount(m_last->fromCollecting);
    // The whole is the sum of the three sources and not the row's earned amount, so money from
    // before the run does not make the shares fall short of 100 %.
    const double whole = production + taps + collecting;
    return "production " + Share(production, whole) + ", taps " + Share(taps, whole) +
           ", collecting " + Share(collecting, whole);
}

std::string RunReport::ResetsLine() const {
    if (m_resets.empty()) {
        return "0";
    }
    std::string line = std::to_string(m_resets.size());
    if (m_resets.size() > 1) {
        // The time from the first reset to the last is split over one gap fewer than there are
        // resets: at 100, 400 and 1000 s it is 900 s over 2 gaps, so "7 min 30 s".
        const double later = m_resets.back().seconds - m_resets.front().seconds;
        line += "; after the first, one every " +
                Duration(later / static_cast<double>(m_resets.size() - 1)) + " on average";
    }
    return line;
}

std::string RunReport::TapsLine() const {
    if (!m_last) {
        return "0";
    }
    std::string line = std::to_string(m_last->taps - m_first->taps) + " in all";
    if (!m_resets.empty()) {
        line += "; " + std::to_string(m_resets.front().taps) + " in the first company run";
    }
    // The first company run is told apart and left out of this average, which starts at index 1.
    // Taps since the last reset belong to no entry and show only in the total.
    if (m_resets.size() > 1) {
        std::int64_t later = 0;
        for (std::size_t i = 1; i < m_resets.size(); ++i) {
            later += m_resets[i].taps;
        }
        line += ", " +
                Fixed(static_cast<double>(later) / static_cast<double>(m_resets.size() - 1), 0) +
                " on average in each later one";
    }
    return line;
}

std::vector<RunReport::Figure> RunReport::Figures() const {
    // A moment that never came is put in words, so the figure keeps its row in the table.
    auto moment = [](const std::optional<Moment>& at) {
        return at ? Duration(at->seconds) : std::string("not reached");
    };
    std::vector<Figure> figures;
    figures.push_back({"first production level", moment(m_firstProduction)});
    figures.push_back({"first new floor", moment(m_firstFloor)});
    figures.push_back({"first franchise", moment(m_firstFranchise)});
    figures.push_back({"first reset", m_resets.empty() ? std::string("not reached")
                                                       : Duration(m_resets.front().seconds)});
    figures.push_back({"resets", ResetsLine()});
    // Diamonds are set against all the time in the run, away time included. A run without rows or
    // with no length gives 0 hours and so a dash.
    const double hours = m_first ? (m_last->seconds - m_first->seconds) / kHour : 0.0;
    figures.push_back({"diamonds per hour", hours > 0 ? Fixed(DiamondsEarned() / hours, 2) + " (" +
                                                            Fixed(DiamondsEarned(), 0) + " earned)"
                                                      : std::string("-")});
    const std::optional<Wait>& longest = m_longestWait;
    figures.push_back({"longest wait with nothing affordable",
                       longest
                           ? Duration(longest->seconds) + " (from " + Duration(longest->from) + ")"
                           : std::string("none as long as the rows' interval")});
    figures.push_back({"taps", TapsLine()});
    figures.push_back({"played", Duration(m_played)});
    figures.push_back({"away", Duration(m_away)});
    figures.push_back({"income by source", Shares()});
    // This figure is added last and only when there are rows, so the ones before it keep their
    // positions in every report, which WriteComparison relies on.
    if (m_last) {
        figures.push_back({"at the end", "money " + m_last->money.ToString() + ", office level " +
                                             std::to_string(m_last->officeLevel) + " (highest " +
                                             std::to_string(m_highestLevel) + "), " +
                                             std::to_string(m_last->resets) + " resets, " +
                                             std::to_string(m_last->diamonds) +
                                             " diamonds, floors open " +
                                             std::to_string(m_last->floors)});
    }
    return figures;
}

std::vector<std::string> RunReport::Findings() const {
    std::vector<std::string> findings;
    // Without rows there is no total time to speak of, and the lines below read both the first and
    // the last row.
    if (!m_last) {
        return findings;
    }
    const double total = m_last->seconds - m_first->seconds;
    if (m_firstFloor) {
        findings.push_back("The first new floor opened at " + Duration(m_firstFloor->seconds) +
                           ", after " + Duration(m_firstFloor->played) + " at the game.");
    } else {
        // How far the office level got is told here to show how near the run came; it is the
        // highest seen, since the level at the end may be lower.
        findings.push_back("No new floor opened in " + Duration(total) + " (" + Duration(m_played) +
                           " at the game); the office level reached " +
                           std::to_string(m_highestLevel) + ".");
    }
    if (m_firstFranchise) {
        findings.push_back("The first franchise opened at " + Duration(m_firstFranchise->seconds) +
                           ".");
    } else {
        findings.push_back("No franchise opened in " + Duration(total) + ".");
    }
    if (m_resets.empty()) {
        findings.push_back("No company reset in " + Duration(total) + ".");
    } else {
        // The first reset is skipped when there are others, because its gap runs from the start of
        // the run and not from a reset. With resets at 1000, 1300 and 1900 s the range is 300 to
        // 600 s. With a single reset both results point at it and go unread.
        const auto [shortest, longest] = std::minmax_element(
            m_resets.begin() + (m_resets.size() > 1 ? 1 : 0), m_resets.end(),
            [](const Reset& a, const Reset& b) { return a.sinceBefore < b.sinceBefore; });
        findings.push_back("The first company reset came at " + Duration(m_resets.front().seconds) +
                           "; " + std::to_string(m_resets.size()) + " in all, " +
                           (m_resets.size() > 1
                                ? "the later ones " + Duration(shortest->sinceBefore) + " to " +
                                      Duration(longest->sinceBefore) + " apart."
                                : std::string("none after it.")));
    }
    if (const std::optional<Wait>& wait = m_longestWait) {
        findings.push_back("The longest stretch at the game with nothing on sale affordable "
                           "lasted " +
                           Duration(wait->seconds) + ", from " + Duration(wait->from) + ".");
    }
    findings.push_back("Of the money earned: " + Shares() + ".");
    return findings;
}

// --- writing ----------------------------------------------------------------------

void RunReport::Write(std::ostream& out, const std::string& title, const std::string& setting,
                      bool withResets) const {
    out << "# " << title << "\n\n" << setting << "\n\n| figure | value |\n|---|---|\n";
    for (const Figure& figure : Figures()) {
        out << "| " << figure.name << " | " << figure.value << " |\n";
    }
    out << "\n## Findings\n\n";
    for (const std::string& finding : Findings()) {
        out << "- " << finding << '\n';
    }
    // The table can be long, one line a reset, so the caller chooses it, and with no resets its
    // heading is left out as well.
    if (withResets && !m_resets.empty()) {
        out << "\n## Company resets\n\n| # | at | since the one before | of it at the game | "
               "taps |\n|---|---|---|---|---|\n";
        for (std::size_t i = 0; i < m_resets.size(); ++i) {
            const Reset& reset = m_resets[i];
            out << "| " << i + 1 << " | " << Duration(reset.seconds) << " | "
                << Duration(reset.sinceBefore) << " | " << Duration(reset.played) << " | "
                << reset.taps << " |\n";
        }
    }
}

void RunReport::WriteCollected(std::ostream& out,
                               const std::map<std::string, BigInt, std::less<>>& collected) {
    // The text below names the largest source, so there must be at least one.
    if (collected.empty()) {
        return;
    }
    // The amount stands first in the pair so that sorting goes by it; the name only decides
    // between equal amounts.
    std::vector<std::pair<double, std::string>> sources;
    double whole = 0;
    for (const auto& [control, amount] : collected) {
        sources.emplace_back(Amount(amount), control);
        whole += Amount(amount);
    }
    // Sorting through reverse iterators puts the largest amount in front.
    std::sort(sources.rbegin(), sources.rend());
    out << "\n## Collected, by control\n\nThe most came from " << sources.front().second << " ("
        << Share(sources.front().first, whole)
        << " of all collected). A press of a control brings what it collects; the game's own "
           "payouts that land in the same frame count with it.\n\n| control | money | share "
           "|\n|---|---|---|\n";
    for (const auto& [amount, control] : sources) {
        // The money is looked up again in the map to print it exactly, as the sorted pairs hold
        // only an approximate double. The lookup finds its entry because the names came from this
        // same map.
        out << "| " << control << " | " << collected.find(control)->second.ToString() << " | "
            << Share(amount, whole) << " |\n";
    }
}

void RunReport::WriteComparison(std::ostream& out,
                                const std::vector<std::pair<std::string, const RunReport*>>& runs) {
    // The first column is read below for the names and the number of rows, so an empty list ends
    // here.
    if (runs.empty()) {
        return;
    }
    out << "| figure |";
    for (const auto& run : runs) {
        out << ' ' << run.first << " |";
    }
    out << "\n|---|";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        out << "---|";
    }
    out << '\n';
    std::vector<std::vector<Figure>> columns;
    columns.reserve(runs.size());
    for (const auto& run : runs) {
        // The pointers are followed without a check, so each run must point to a live report. Its
        // figures are worked out once here and not again for each table row.
        columns.push_back(run.second->Figures());
    }
    // Rows are matched by position and named after the first run, so Figures must keep the same
    // order whatever a run reached.
    for (std::size_t row = 0; row < columns.front().size(); ++row) {
        out << "| " << columns.front()[row].name << " |";
        for (const auto& column : columns) {
            // A run without rows has one figure fewer and gets an empty cell, which keeps the
            // table's columns even.
            out << ' ' << (row < column.size() ? column[row].value : std::string()) << " |";
        }
        out << '\n';
    }
}

} // namespace tessivane
