/*
 * Turns the arguments of `tessivane sim` into one checked set of options, and that set into the
 * runs to play. Parse looks each option up in a table of readers, which write into the options and
 * report trouble through the shared `error` string; the first trouble ends the reading. Rules that
 * involve two options wait until all arguments are read, so their order on the command line
 * doesn't matter. Runs then gives one set of options for each policy to compare, or the options as
 * they are.
 */
#include "sim/SimOptions.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace tessivane {

namespace {

// The whole text has to be a number: "3x" is refused because reading stops before its end. The
// finite check keeps out "nan", which would pass the callers' range tests, as comparisons with NaN
// are false. `value` may have been overwritten even when the result is false.
bool ParseDouble(const std::string& text, double& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The type of `value` sets the range: for the unsigned 32-bit seed, from_chars refuses a minus
// sign and reports 4294967296 as out of range instead of wrapping it.
template <typename Whole>
bool ParseWhole(const std::string& text, Whole& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size();
}

} // namespace

// The defaults and limits in this text are typed by hand, so a change to the fields or constants
// of SimOptions has to be repeated here.
const char* SimOptions::Usage() {
    return R"(usage: tessivane sim [--hours H] [--policy cheapest|greedy-income|taps-only]
                     [--compare P,Q,...] [--tap-rate N] [--seed S] [--from SAVE] [--out DIR]
                     [--sessions "10m on, 8h off, ..."] [--watch-ads] [--fps N] [--no-progress]

Plays the game headless with a bot for H simulated hours (default 1) and
writes to DIR (default sim-out): run.csv, report.md, the plots income.png,
earnings.png, balance.png and level.png, the bot's inputs as a play script
(inputs.txt), the final state (state.json) and the game's data folder
(game/). The report goes to standard output too.

  --policy P      how the bot spends: greedy-income (default), cheapest, taps-only
  --compare P,Q   one run a policy, each into DIR/P, and DIR/report.md with
                  their figures side by side
  --tap-rate N    taps a second while nothing else is to do (0 to the frame rate; default 3)
  --seed S        every random draw follows from S (default 1): same seed, same run
  --from SAVE     start from a stored record (a file as `save export` writes it)
  --sessions PLAN when the player plays and is away, repeated: "10m on, 8h off"
  --watch-ads     watch rewarded ads to the end (default: skip them)
  --fps N         frames a second the game is stepped at (1 to 60; default 5)
  --no-progress   no progress bar (it shows only on a terminal anyway)
)";
}

// `error` must be empty on entry, since most readers judge success by whether it still is. After a
// failure the returned options are partly filled and may hold the refused value, so they are only
// fit for use when `error` is empty. An option given again replaces its earlier value, except
// --compare, which adds to its list.
SimOptions SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    using Reader = std::function<bool(const std::string&)>;
    // The readers capture `options` and `error` by reference and are called only within this
    // function, while both are alive.
    const std::map<std::string, Reader> withValue = {
        {"--hours",
         [&](const std::string& v) {
             if (!ParseDouble(v, options.hours) || options.hours <= 0 ||
                 options.hours > kMaxHours) {
                 // The 8760 is kMaxHours, 24 * 365, written out; the two have to change together.
                 error = "--hours takes a number of hours above 0 and at most 8760, not " + v;
             }
             return error.empty();
         }},
        {"--policy",
         [&](const std::string& v) {
             const auto named = BotPolicyNamed(v);
             if (!named) {
                 error = "--policy takes cheapest, greedy-income or taps-only, not " + v;
             } else {
                 options.policy = *named;
             }
             return error.empty();
         }},
        {"--tap-rate",
         [&](const std::string& v) {
             if (!ParseDouble(v, options.tapRate) || options.tapRate < 0 ||
                 options.tapRate > kMaxTapRate) {
                 error = "--tap-rate takes taps a second from 0 to 60, not " + v;
             }
             return error.empty();
         }},
        {"--seed",
         [&](const std::string& v) {
             if (!ParseWhole(v, options.seed)) {
                 error = "--seed takes a whole number from 0 to 4294967295, not " + v;
             }
             return error.empty();
         }},
        {"--fps",
         [&](const std::string& v) {
             if (!ParseWhole(v, options.fps) || options.fps < 1 || options.fps > 60) {
                 error = "--fps takes a whole number of frames a second from 1 to 60, not " + v;
             }
             return error.empty();
         }},
        {"--compare",
         [&](const std::string& v) {
             std::istringstream names(v);
             std::string name;
             // Stops at the first bad name, so a later one can't overwrite the message.
             while (error.empty() && std::getline(names, name, ',')) {
                 const auto named = BotPolicyNamed(name);
                 if (!named) {
                     error = "--compare takes policies (cheapest, greedy-income, taps-only) "
                             "separated by commas, not " +
                             v;
                 } else if (std::find(options.compare.begin(), options.compare.end(), *named) !=
                            options.compare.end()) {
                     error = "--compare names " + name + " twice";
                 } else {
                     options.compare.push_back(*named);
                 }
             }
             return error.empty();
         }},
        {"--from",
         [&](const std::string& v) {
             options.from = v;
             return true;
         }},
        {"--out",
         [&](const std::string& v) {
             options.out = v;
             return true;
         }},
        {"--sessions",
         [&](const std::string& v) {
             // The plan reports its own trouble through the same `error`; the text is kept beside
             // it as it was given.
             options.sessions = SessionPlan::Parse(v, error);
             options.sessionsText = v;
             return error.empty();
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--watch-ads") {
            options.watchAds = true;
            continue;
        }
        if (arg == "--no-progress") {
            options.progress = false;
            continue;
        }
        const auto reader = withValue.find(arg);
        if (reader == withValue.end()) {
            error = "sim: unknown option " + arg;
            return options;
        }
        // An empty value counts as missing, so the readers never see an empty string.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return options;
        }
        // The increment steps over the value, so the loop goes on with the next option.
        if (!reader->second(args[++i])) {
            return options;
        }
    }
    // Searches the arguments rather than `options.policy`, which holds a default and can't tell
    // whether --policy was given.
    if (!options.compare.empty() && std::find(args.begin(), args.end(), "--policy") != args.end()) {
        error = "give either --policy or --compare, not both";
        return options;
    }
    // Checked with the defaults in place too: --tap-rate 10 alone is refused, as the frame rate
    // stays at 5. The stream prints the rate as "10", where std::to_string would give "10.000000".
    if (options.tapRate > options.fps) {
        std::ostringstream rate;
        rate << options.tapRate;
        error = "--tap-rate " + rate.str() + " is more than one tap a frame at --fps " +
                std::to_string(options.fps);
    }
    return options;
}

std::vector<SimOptions> SimOptions::Runs() const {
    if (compare.empty()) {
        return {*this};
    }
    std::vector<SimOptions> runs;
    for (const BotPolicy each : compare) {
        SimOptions run = *this;
        // With the list cleared, each copy stands for a single run, and calling Runs on it gives
        // back just itself.
        run.compare.clear();
        run.policy = each;
        // Built from the shared `out`, not from the previous run's, so the folders lie side by
        // side; even a single compared policy gets its own.
        run.out = out / std::string(BotPolicyName(each));
        runs.push_back(run);
    }
    return runs;
}

} // namespace tessivane
