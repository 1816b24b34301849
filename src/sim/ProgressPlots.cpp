/*
 * Draws four PNG charts of a run with PLplot. The public drawing methods turn the series' points
 * into curves, and the shared Draw maps time to x, chooses the y range and paints from back to
 * front: time away, the balance's band, axes, resets, curves, legend. Amounts arrive as log10
 * values in which minus infinity stands for zero; they stay so until the range is known and are
 * then moved to its bottom. The stream must close before the file is checked.
 */
#include "sim/ProgressPlots.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <plstream.h>
#include <string>

namespace tessivane {

namespace {

constexpr const char* kDevice = "pngcairo";
constexpr int kWidth = 1200;
constexpr int kHeight = 700;

// The colour map's entries.
enum Colour : int {
    // The numbers are indices into PLplot's colour map 0. Entry 0 is its background, and the last
    // name is the count Open asks for, so a new colour goes before it and needs its own scol0
    // call.
    kBackground = 0,
    kInk = 1,       // axes and labels
    kBlue = 2,      // production, the balance, the office level
    kOrange = 3,    // the company resets
    kGreen = 4,     // taps
    kShade = 5,     // time away
    kDarkGrey = 6,  // all income
    kLightBlue = 7, // the balance's range within a point
    kPurple = 8,    // diamonds
    kColours = 9,
};

// Where a moment of the run goes on the time axis. A run mostly away is
// shown along the time at the game, each stretch away a narrow band with
// its length on top; any other along the time since the start, the time
// away shaded. Up to three hours is shown in minutes, up to three days in
// hours, longer in days.
class TimeMap {
public:
    // Keeps a reference to the series' stretches away, so the series must outlive the map. A 10
    // hour run with 7 hours away has 3 hours played; as 7 is more than 3, the axis shows time at
    // the game, in minutes, and ends at 180.
    explicit TimeMap(const PlotSeries& series) : m_away(series.away()) {
        const double away = series.lastSeconds() - series.played();
        m_atTheGame = away > series.played();
        const double length = m_atTheGame ? series.played() : series.lastSeconds();
        constexpr double kHour = 3600;
        const char* unit = "days";
        m_scale = 24 * kHour;
        if (length <= 3 * kHour) {
            unit = "minutes";
            m_scale = 60;
        } else if (length <= 72 * kHour) {
            unit = "hours";
            m_scale = kHour;
        }
        m_label = m_atTheGame ? std::string("time at the game (") + unit +
                                    "; a grey band: time away, its length on top)"
                              : std::string("time since the start (") + unit + ")";
        // The small floor keeps the axis from having zero width when the run has no length yet, as
        // with a single sample.
        m_right = std::max(length / m_scale, 1e-9);
    }

    double X(double seconds) const {
        if (!m_atTheGame) {
            return seconds / m_scale;
        }
        // Takes off the time away before this moment. With one stretch from 100 to 400, second 500
        // becomes 200, and any second inside the stretch becomes 100, so both its ends share one
        // x. The loop stops at the first stretch that has not ended, which needs them in order of
        // time.
        double played = seconds;
        for (const PlotSeries::Away& away : m_away) {
            if (seconds >= away.to) {
                played -= away.to - away.from;
            } else {
                played -= std::max(0.0, seconds - away.from);
                break;
            }
        }
        return played / m_scale;
    }
    std::vector<double> X(const std::vector<double>& seconds) const {
        std::vector<double> x;
        x.reserve(seconds.size());
        for (const double second : seconds) {
            x.push_back(X(second));
        }
        return x;
    }

    bool atTheGame() const { return m_atTheGame; }
    double right() const { return m_right; }
    const std::string& label() const { return m_label; }

private:
    const std::vector<PlotSeries::Away>& m_away;
    bool m_atTheGame = false;
    double m_scale = 60;
    double m_right = 1;
    std::string m_label;
};

// The length of a stretch away as its band's label: "8 h", "45 min", "2 d".
std::string AwayLabel(double seconds) {
    constexpr double kMinute = 60;
    constexpr double kHour = 3600;
    constexpr double kDay = 24 * kHour;
    char text[32];
    // Hours run on to two days, so 36 hours reads "36 h" and 48 hours "2 d".
    if (seconds >= 2 * kDay) {
        std::snprintf(text, sizeof text, "%.0f d", seconds / kDay);
    } else if (seconds >= kHour) {
        std::snprintf(text, sizeof text, "%.0f h", seconds / kHour);
    } else {
        std::snprintf(text, sizeof text, "%.0f min", seconds / kMinute);
    }
    return text;
}

// The y range of a log plot: whole decades around the values, and one more
// below the lowest for zero when a value is zero.
struct LogRange {
    // Powers of ten on a log plot, plain values on a linear one. A linear plot sets just the top
    // and keeps the bottom at 0.
    double bottom = 0;
    double top = 1;
    bool zeroRow = false;
};

// Values from 2.3 to 7.8 and a zero, with a tick at each decade, give a bottom of 1 and a top of
// 8. With ticks three decades apart the bottom drops to 0, the next multiple of 3 below. Empty
// vectors, such as those of a missing band, change nothing.
LogRange RangeOf(const std::vector<const std::vector<double>*>& series, double decadesATick) {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    bool zero = false;
    for (const std::vector<double>* values : series) {
        for (const double value : *values) {
            if (std::isfinite(value)) {
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            } else {
                zero = true;
            }
        }
    }
    // With no finite value the infinities would spread into the range; starting from 0 gives a
    // window from -1 to 1 when there are zeros.
    if (!std::isfinite(lowest)) {
        lowest = 0;
        highest = 0;
    }
    LogRange range;
    range.zeroRow = zero;
    // The bottom on a tick, so that the zero row is labelled.
    range.bottom = std::floor((std::floor(lowest) - (zero ? 1 : 0)) / decadesATick) * decadesATick;
    // The added 0.05 keeps a value on a whole decade off the upper edge: a highest of 8 gives a
    // top of 9.
    range.top = std::max(range.bottom + 1, std::ceil(highest + 0.05));
    return range;
}

// Decades between labels: a dozen labels at most.
double DecadesATick(const std::vector<const std::vector<double>*>& series) {
    // Starting from 0 measures the span from an amount of 1, even if the values lie far above it.
    // The 2 allows for the zero row and for rounding up: a highest of 40 gives 42 / 12, so a label
    // every 4 decades.
    double lowest = 0;
    double highest = 0;
    for (const std::vector<double>* values : series) {
        for (const double value : *values) {
            if (std::isfinite(value)) {
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
    }
    constexpr double kMostLabels = 12;
    return std::max(1.0, std::ceil((highest - lowest + 2) / kMostLabels));
}

// The y labels of a log plot: powers of ten above the zero row.
void DecadeLabel(PLINT axis, PLFLT value, char* label, PLINT length, PLPointer data) {
    // PLplot hands back the pointer given to slabelfunc, here Draw's range, which must live until
    // the function is unset.
    const auto* range = static_cast<const LogRange*>(data);
    if (axis != PL_Y_AXIS) {
        label[0] = '\0';
        return;
    }
    // Half a decade of tolerance, as a tick's position is a double and need not equal the bottom
    // exactly.
    if (range->zeroRow && value < range->bottom + 0.5) {
        std::snprintf(label, static_cast<std::size_t>(length), "0");
        return;
    }
    // "#u" and "#d" are PLplot's escapes for going up to a superscript and back down.
    std::snprintf(label, static_cast<std::size_t>(length), "10#u%d#d",
                  static_cast<int>(std::lround(value)));
}

double Highest(const std::vector<double>& values) {
    double highest = 0;
    for (const double value : values) {
        if (std::isfinite(value)) {
            highest = std::max(highest, value);
        }
    }
    return highest;
}

// Values as drawn: zero on the zero row.
std::vector<double> OnRange(const std::vector<double>& values, const LogRange& range) {
    // An infinite coordinate has no place in the window, so it is replaced in a copy and the
    // curve's own values stay as they were.
    std::vector<double> drawn = values;
    for (double& value : drawn) {
        if (!std::isfinite(value)) {
            value = range.bottom;
        }
    }
    return drawn;
}

// The device, the file and the page size must be given before init, which opens the output with
// them. The advance then starts the page that the viewport calls need.
void Open(plstream& pls, const std::filesystem::path& file) {
    pls.sdev(kDevice);
    pls.sfnam(file.c_str());
    pls.spage(0, 0, kWidth, kHeight, 0, 0);
    pls.scmap0n(kColours);
    pls.scolbg(255, 255, 255);
    pls.scol0(kInk, 0, 0, 0);
    pls.scol0(kBlue, 25, 100, 190);
    pls.scol0(kOrange, 220, 110, 20);
    pls.scol0(kGreen, 30, 150, 60);
    pls.scol0(kShade, 225, 225, 225);
    pls.scol0(kDarkGrey, 70, 70, 70);
    pls.scol0(kLightBlue, 190, 215, 240);
    pls.scol0(kPurple, 140, 50, 170);
    pls.init();
    pls.adv(0);
}

// The drawing calls report no result to Draw, so a file that is missing or empty is what tells of
// a failure. Must run after the stream is closed, when the output is complete.
void Check(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) || std::filesystem::file_size(file, error) == 0) {
        throw ProgressPlots::Error("the plot " + file.string() + " could not be written");
    }
}

// The legend's entries, outside the plot on its right.
class Legend {
public:
    // Entries are gathered while the chart is drawn and appear in the order they were added.
    void Line(const char* text, int colour, int style) {
        Entry(text, PL_LEGEND_LINE, colour, style);
    }
    void Box(const char* text, int colour) { Entry(text, PL_LEGEND_COLOR_BOX, colour, 1); }

    void Draw(plstream& pls, double offset) {
        PLFLT width = 0;
        PLFLT height = 0;
        // The pointers reach into m_texts, so they are collected here, once no more entries can be
        // added and move the strings.
        std::vector<const char*> texts;
        for (const std::string& text : m_texts) {
            texts.push_back(text.c_str());
        }
        // PLplot reads this many elements from every array it is given, so Entry must keep its
        // four vectors the same length. The symbol arrays can be null because no entry asks for a
        // symbol.
        const auto count = static_cast<PLINT>(m_options.size());
        const std::vector<PLINT> inks(m_options.size(), kInk);
        const std::vector<PLINT> patterns(m_options.size(), 0);
        const std::vector<PLFLT> scales(m_options.size(), 0.8);
        const std::vector<PLFLT> widths(m_options.size(), 2.0);
        pls.legend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
                   PL_POSITION_SUBPAGE | PL_POSITION_RIGHT | PL_POSITION_TOP | PL_POSITION_INSIDE,
                   offset, 0.08, 0.05, kBackground, kInk, 1, 0, 0, count, m_options.data(), 1.0,
                   0.8, 2.0, 0.0, inks.data(), texts.data(), m_colours.data(), patterns.data(),
                   scales.data(), widths.data(), m_colours.data(), m_styles.data(), widths.data(),
                   nullptr, nullptr, nullptr, nullptr);
    }

private:
    void Entry(const char* text, PLINT option, int colour, int style) {
        m_texts.emplace_back(text);
        m_options.push_back(option);
        m_colours.push_back(colour);
        m_styles.push_back(style);
    }

    std::vector<std::string> m_texts;
    std::vector<PLINT> m_options;
    std::vector<PLINT> m_colours;
    std::vector<PLINT> m_styles;
};

} // namespace

bool ProgressPlots::CanDraw() {
    // PLplot fills arrays the caller gives, up to the count asked for.
    constexpr int kMostDevices = 128;
    std::vector<const char*> menus(kMostDevices, nullptr);
    std::vector<const char*> names(kMostDevices, nullptr);
    const char** menuList = menus.data();
    const char** nameList = names.data();
    // Goes in as the room in the arrays and comes back as the number of devices found.
    int count = kMostDevices;
    plgDevs(&menuList, &nameList, &count);
    for (int i = 0; i < count && i < kMostDevices; ++i) {
        if (nameList[i] != nullptr && std::strcmp(nameList[i], kDevice) == 0) {
            return true;
        }
    }
    return false;
}

// --- the four plots -----------------------------------------------------------

void ProgressPlots::DrawIncome(const std::filesystem::path& file) const {
    Curve all{"all income", kDarkGrey, 1, {}, {}};
    Curve production{"production", kBlue, 1, {}, {}};
    Curve taps{"taps", kGreen, 1, {}, {}};
    // Each point's average holds over its span: drawn as a step, so that
    // a long point (time away) stays flat instead of sloping across.
    auto add = [](Curve& curve, double seconds, double money, double span) {
        // 5000 earned over 50 seconds is 100 a second, drawn at 2. No money becomes minus
        // infinity, which Draw puts on the zero row.
        const double value =
            money > 0 ? std::log10(money / span) : -std::numeric_limits<double>::infinity();
        curve.seconds.push_back(seconds - span);
        curve.values.push_back(value);
        curve.seconds.push_back(seconds);
        curve.values.push_back(value);
    };
    for (const PlotSeries::Point& point : m_series.Points()) {
        if (point.span <= 0) {
            // The run's first sample covers no time, so a point made of it alone has no average
            // and would divide by zero.
            continue;
        }
        add(all, point.seconds, point.income, point.span);
        add(production, point.seconds, point.production, point.span);
        add(taps, point.seconds, point.taps, point.span);
    }
    Draw(file,
         {"income (money a second, log scale)",
          "Income a second, by source (the average over each point)", true},
         {all, production, taps});
}

void ProgressPlots::DrawEarnings(const std::filesystem::path& file) const {
    Curve earned{"all-time earnings", kBlue, 1, {}, {}};
    for (const PlotSeries::Point& point : m_series.Points()) {
        earned.seconds.push_back(point.seconds);
        // Already a logarithm, so it goes in unchanged; the line runs along the zero row until
        // something is earned.
        earned.values.push_back(point.earnedLog);
    }
    Draw(file, {"earned (money, log scale)", "All-time earnings", true}, {earned});
}

void ProgressPlots::DrawBalance(const std::filesystem::path& file) const {
    Curve balance{"balance", kBlue, 1, {}, {}};
    Band range;
    bool thinned = false;
    for (const PlotSeries::Point& point : m_series.Points()) {
        balance.seconds.push_back(point.seconds);
        balance.values.push_back(point.balanceLog);
        range.seconds.push_back(point.seconds);
        range.low.push_back(point.lowestBalanceLog);
        range.high.push_back(point.highestBalanceLog);
        // One merged point is enough to show the band for the whole run.
        thinned = thinned || point.rows > 1;
    }
    if (!thinned) {
        range = Band(); // each point is one row: the line is the whole of it
    }
    Labels labels{"balance (money, log scale)", "Balance: money to spend", true};
    labels.bandName = "lowest to highest";
    Draw(file, labels, {balance}, range);
}

void ProgressPlots::DrawLevel(const std::filesystem::path& file) const {
    Curve level{"office level", kBlue, 1, {}, {}};
    // The last value puts the curve on the right axis, which has its own scale from 0, so diamonds
    // and levels do not flatten each other.
    Curve diamonds{"diamonds (right)", kPurple, 1, {}, {}, true};
    for (const PlotSeries::Point& point : m_series.Points()) {
        level.seconds.push_back(point.seconds);
        level.values.push_back(point.officeLevel);
        diamonds.seconds.push_back(point.seconds);
        diamonds.values.push_back(point.diamonds);
    }
    Labels labels{"office level", "Office level and diamonds", false};
    labels.rightY = "diamonds";
    Draw(file, labels, {level, diamonds});
}

// --- drawing ---------------------------------------------------------------------

void ProgressPlots::Draw(const std::filesystem::path& file, const Labels& labels,
                         const std::vector<Curve>& curves, const Band& band) const {
    // Checked before the stream is opened, so an empty series leaves no file behind.
    if (m_series.Points().empty()) {
        throw Error("nothing to plot");
    }
    const TimeMap time(m_series);
    const double right = time.right();
    std::vector<const std::vector<double>*> leftValues;
    double rightTop = 1;
    for (const Curve& curve : curves) {
        if (curve.rightAxis) {
            // Five percent and 1 more than the highest value: 100 gives a top of 106, and a curve
            // of zeros still gets an axis of height 1.
            rightTop = std::max(rightTop, Highest(curve.values) * 1.05 + 1);
        } else {
            leftValues.push_back(&curve.values);
        }
    }
    // The band reaches beyond the balance's line, so its edges must count in the range too.
    // Without a band both are empty.
    leftValues.push_back(&band.low);
    leftValues.push_back(&band.high);
    LogRange range;
    const double decadesATick = DecadesATick(leftValues);
    if (labels.logarithmic) {
        range = RangeOf(leftValues, decadesATick);
    } else {
        double highest = 0;
        for (const std::vector<double>* values : leftValues) {
            highest = std::max(highest, Highest(*values));
        }
        range.top = highest * 1.05 + 1;
    }
    Legend legend;
    {
        // The stream lives in its own block because its destructor ends the plot and finishes the
        // file, which Check relies on.
        plstream pls;
        Open(pls, file);
        pls.schr(0, 0.8);
        // The viewport stops short of the page's right side to leave room for the legend, and
        // shorter still when a right axis needs its labels there.
        pls.vpor(0.1, labels.rightY != nullptr ? 0.68 : 0.73, 0.11, 0.92);
        pls.wind(0, right, range.bottom, range.top);
        // The time away, under everything else.
        pls.col0(kShade);
        pls.psty(0);
        // Bands along the time at the game have a width of their own.
        const double bandWidth = time.atTheGame() ? right * 0.006 : 0.0;
        for (const PlotSeries::Away& away : m_series.away()) {
            const double from = time.X(away.from) - bandWidth / 2;
            const double to = time.X(away.to) + bandWidth / 2;
            std::array<PLFLT, 4> x = {from, to, to, from};
            std::array<PLFLT, 4> y = {range.bottom, range.bottom, range.top, range.top};
            pls.fill(4, x.data(), y.data());
        }
        if (!m_series.away().empty()) {
            legend.Box("away", kShade);
        }
        if (!band.seconds.empty()) {
            const LogRange& r = range;
            std::vector<double> x = time.X(band.seconds);
            std::vector<double> y = OnRange(band.low, r);
            const std::vector<double> high = OnRange(band.high, r);
            // Walks back along the upper edge after the lower one, so that the points form one
            // closed outline: lows 0, 1, 2, then highs 2, 1, 0.
            for (std::size_t i = band.seconds.size(); i-- > 0;) {
                x.push_back(time.X(band.seconds[i]));
                y.push_back(high[i]);
            }
            pls.col0(kLightBlue);
            pls.fill(static_cast<PLINT>(x.size()), x.data(), y.data());
            legend.Box(labels.bandName, kLightBlue);
        }
        pls.col0(kInk);
        pls.width(1);
        // "c" draws the frame's right edge with the left axis's ticks; it is left out when a
        // second axis will draw that edge itself.
        const char* rightSide = labels.rightY != nullptr ? "" : "c";
        const std::string yOptions = std::string("bnstv") + rightSide + "g";
        if (labels.logarithmic) {
            pls.slabelfunc(DecadeLabel, &range);
            // The added "o" makes the y axis use DecadeLabel; the x options lack it and keep their
            // plain numbers.
            pls.box("bcnstg", 0, 0, (yOptions + "o").c_str(), decadesATick, 1);
            pls.slabelfunc(nullptr, nullptr);
            if (range.zeroRow) {
                // The row for zero, apart from the decades above it.
                pls.lsty(3);
                // Halfway up the lowest decade, the same limit below which DecadeLabel writes "0".
                pls.join(0, range.bottom + 0.5, right, range.bottom + 0.5);
                pls.lsty(1);
            }
        } else {
            pls.box("bcnstg", 0, 0, yOptions.c_str(), 0, 0);
        }
        pls.lab(time.label().c_str(), labels.y, labels.title);
        constexpr std::size_t kMostAwayLabels = 24;
        // Only bands along the time at the game are labelled, and with more than 24 of them none
        // is, as the texts would crowd the top edge.
        if (time.atTheGame() && m_series.away().size() <= kMostAwayLabels) {
            for (const PlotSeries::Away& away : m_series.away()) {
                // The position is a share of the axis, hence the division by its right end; 0.5
                // centres the text on the band.
                pls.mtex("t", 0.4, time.X(away.from) / right, 0.5,
                         AwayLabel(away.to - away.from).c_str());
            }
        }
        // Many resets are ticks along the top, so that they hide nothing.
        constexpr std::size_t kMostResetLines = 60;
        const bool resetTicks = m_series.resets().size() > kMostResetLines;
        if (!m_series.resets().empty()) {
            pls.col0(kOrange);
            pls.lsty(resetTicks ? 1 : 2);
            // On a range from 0 to 10 a tick runs from 9.6 to 10, while up to 60 resets get broken
            // lines over the full height.
            const double from =
                resetTicks ? range.top - (range.top - range.bottom) * 0.04 : range.bottom;
            for (const double reset : m_series.resets()) {
                pls.join(time.X(reset), from, time.X(reset), range.top);
            }
            pls.lsty(1);
        }
        pls.width(2);
        for (const Curve& curve : curves) {
            // This window has the left axis's scale, so curves for the right axis wait until it is
            // replaced.
            if (curve.rightAxis) {
                continue;
            }
            std::vector<double> x = time.X(curve.seconds);
            std::vector<double> y = OnRange(curve.values, range);
            pls.col0(curve.colour);
            pls.lsty(curve.style);
            pls.line(static_cast<PLINT>(x.size()), x.data(), y.data());
            legend.Line(curve.name, curve.colour, curve.style);
        }
        if (labels.rightY != nullptr) {
            // A second window over the same viewport: x stays as it was, so both sets of curves
            // line up in time, but y now follows the right axis. Anything measured on the left
            // axis must be drawn before this.
            pls.wind(0, right, 0, rightTop);
            pls.col0(kInk);
            pls.width(1);
            pls.box("", 0, 0, "cmstv", 0, 0);
            pls.mtex("r", 4.0, 0.5, 0.5, labels.rightY);
            pls.width(2);
            for (const Curve& curve : curves) {
                if (!curve.rightAxis) {
                    continue;
                }
                std::vector<double> x = time.X(curve.seconds);
                pls.col0(curve.colour);
                pls.lsty(curve.style);
                pls.line(static_cast<PLINT>(x.size()), x.data(), curve.values.data());
                legend.Line(curve.name, curve.colour, curve.style);
            }
        }
        // Added after the curves so that it closes the list, in the style the resets were drawn
        // in.
        if (!m_series.resets().empty()) {
            legend.Line("company reset", kOrange, resetTicks ? 1 : 2);
        }
        pls.width(1);
        pls.lsty(1);
        // Comes last, as it needs the complete list of entries and must lie on top of the rest.
        legend.Draw(pls, 0.01);
    }
    Check(file);
}

} // namespace tessivane
