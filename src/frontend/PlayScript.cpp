/*
 * Turns script text into checked commands, and a command back into text. ParseFile opens the file
 * for Parse, which trims each line, skips blank ones and comments, and passes the rest with their
 * line number to ParseLine. ParseLine splits off the verb and first argument and checks them by
 * verb, with ParseNumber holding numbers to their limits. The first bad line throws, so a caller
 * never gets half a script.
 */
#include "frontend/PlayScript.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>

namespace tessivane {

namespace {

// Dropping '\r' too lets scripts with Windows line endings parse. Text of nothing but blanks gives
// an empty string; without that check substr would throw.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

[[noreturn]] void Fail(int line, const std::string& message) {
    throw PlayScript::Error("script line " + std::to_string(line) + ": " + message);
}

// Fixed notation prints a limit in full: 10000000, where the stream's default would give 1e+07.
std::string Shown(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << value;
    return text.str();
}

// Accepts a number only if it fills the whole word, so "5x" is refused, while "1e3" reads as 1000.
// Bad forms and values that are too large get separate messages.
double ParseNumber(const std::string& word, int line, bool whole, const char* what, double most) {
    double value = 0;
    const auto* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // On this error from_chars leaves value untouched, at 0, so the flag must carry the result:
    // 1e999 passes the first check and is refused by the second as too large. NaN needs its own
    // test because each comparison with it is false.
    const bool outOfRange = ec == std::errc::result_out_of_range;
    if ((ec != std::errc() && !outOfRange) || ptr != end || std::isnan(value) ||
        (!outOfRange && value < 0) ||
        (whole && std::isfinite(value) && value != std::floor(value))) {
        Fail(line, std::string(what) + " must be a " + (whole ? "whole number" : "number") +
                       " of 0 or more, not '" + word + "'");
    }
    if (outOfRange || !std::isfinite(value) || value > most) {
        Fail(line, std::string(what) + " must be at most " + Shown(most) + ", not '" + word + "'");
    }
    return value;
}

} // namespace

// Takes two words, then the rest of the line with only its ends trimmed, so spaces inside a typed
// text survive. The caller has already skipped blank lines.
PlayScript::Command PlayScript::ParseLine(const std::string& line, int number) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::string argument;
    words >> argument;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    Command command;
    command.line = number;
    auto requireArgument = [&](const char* what) {
        if (argument.empty()) {
            Fail(number, "'" + verb + "' needs " + what);
        }
    };
    // Refuses anything after the first argument or, when allowArgument is false, the argument as
    // well.
    auto noMore = [&](bool allowArgument) {
        if (!rest.empty() || (!allowArgument && !argument.empty())) {
            Fail(number, "too many words for '" + verb + "'");
        }
    };
    if (verb == "tap") {
        noMore(true);
        command.kind = Kind::Tap;
        // A count of 0 is valid and taps nothing.
        command.number =
            argument.empty() ? 1 : ParseNumber(argument, number, true, "the count", MaxTaps);
    } else if (verb == "click" || verb == "press") {
        requireArgument("an object name");
        noMore(true);
        command.kind = verb == "click" ? Kind::Click : Kind::Press;
        command.name = argument;
    } else if (verb == "type") {
        requireArgument("an object name and a text");
        command.kind = Kind::Type;
        command.name = argument;
        // May be empty, which empties the field.
        command.text = rest;
    } else if (verb == "scroll") {
        requireArgument("a scroll bar's name and a value");
        command.kind = Kind::Scroll;
        command.name = argument;
        // The value sits in `rest`, so noMore cannot be used here; a space inside it means a
        // second value.
        if (rest.empty() || rest.find(' ') != std::string::npos) {
            Fail(number, "'scroll' needs a scroll bar's name and one value");
        }
        command.number =
            ParseNumber(rest, number, false, "the value", std::numeric_limits<double>::max());
        // ParseNumber ran with no practical upper limit, so that 1.5 gets this message naming the
        // range from 0 to 1.
        if (command.number > 1.0) {
            Fail(number, "the value must be from 0 to 1, not '" + rest + "'");
        }
    } else if (verb == "frames" || verb == "wait" || verb == "away") {
        requireArgument(verb == "frames" ? "a count" : "a number of seconds");
        noMore(true);
        command.kind = verb == "frames" ? Kind::Frames : (verb == "wait" ? Kind::Wait : Kind::Away);
        // Each verb has its own limit, and only `frames` insists on a whole number; the two times
        // may be fractions.
        const double most =
            verb == "frames" ? MaxFrames : (verb == "wait" ? MaxWaitSeconds : MaxAwaySeconds);
        command.number = ParseNumber(argument, number, verb == "frames",
                                     verb == "frames" ? "the count" : "the time", most);
    } else if (verb == "away-until") {
        requireArgument("a file name");
        command.kind = Kind::AwayUntil;
        // File names may contain spaces. The gap after the first word is rebuilt as one space,
        // however wide it was; later gaps stay as written.
        command.name = rest.empty() ? argument : argument + " " + rest;
    } else if (verb == "realwait") {
        requireArgument("a number of seconds");
        noMore(true);
        command.kind = Kind::RealWait;
        command.number = ParseNumber(argument, number, false, "the time", MaxRealWaitSeconds);
    } else if (verb == "fps") {
        requireArgument("a number of frames a second");
        noMore(true);
        command.kind = Kind::Fps;
        command.number = ParseNumber(argument, number, true, "the frame rate", MaxFps);
        // ParseNumber lets 0 through, but the runner divides by this rate to get its step. Rates
        // above 60 were already refused there.
        if (command.number < 1) {
            Fail(number, "the frame rate must be from 1 to 60, not '" + argument + "'");
        }
    } else if (verb == "sleep") {
        requireArgument("a number of seconds");
        noMore(true);
        command.kind = Kind::Sleep;
        command.number = ParseNumber(argument, number, false, "the time", MaxSleepSeconds);
    } else if (verb == "screenshot" || verb == "state" || verb == "clipboard" ||
               verb == "setclipboard") {
        requireArgument("a file name");
        command.kind = verb == "screenshot"  ? Kind::Screenshot
                       : verb == "state"     ? Kind::State
                       : verb == "clipboard" ? Kind::Clipboard
                                             : Kind::SetClipboard;
        // Joined as for `away-until`, so these names may contain spaces too.
        command.name = rest.empty() ? argument : argument + " " + rest;
    } else if (verb == "quit") {
        noMore(false);
        command.kind = Kind::Quit;
    } else {
        Fail(number, "unknown command '" + verb + "'");
    }
    return command;
}

std::string PlayScript::Command::Line() const {
    std::ostringstream out;
    // 17 significant digits bring any double back exactly: 0.1 is written as 0.10000000000000001
    // and reads as the same value. They also keep large counts out of exponent form.
    out << std::setprecision(17);
    switch (kind) {
    case Kind::Tap:
        // The count is written even when the script left it out, so a bare `tap` comes back as
        // `tap 1`.
        out << "tap " << number;
        break;
    case Kind::Click:
        out << "click " << name;
        break;
    case Kind::Press:
        out << "press " << name;
        break;
    case Kind::Type:
        out << "type " << name << ' ' << text;
        break;
    case Kind::Scroll:
        out << "scroll " << name << ' ' << number;
        break;
    case Kind::Frames:
        out << "frames " << number;
        break;
    case Kind::Wait:
        out << "wait " << number;
        break;
    case Kind::Away:
        out << "away " << number;
        break;
    case Kind::AwayUntil:
        out << "away-until " << name;
        break;
    case Kind::RealWait:
        out << "realwait " << number;
        break;
    case Kind::Fps:
        out << "fps " << number;
        break;
    case Kind::Sleep:
        out << "sleep " << number;
        break;
    case Kind::Screenshot:
        out << "screenshot " << name;
        break;
    case Kind::State:
        out << "state " << name;
        break;
    case Kind::Clipboard:
        out << "clipboard " << name;
        break;
    case Kind::SetClipboard:
        out << "setclipboard " << name;
        break;
    case Kind::Quit:
        out << "quit";
        break;
    }
    return out.str();
}

PlayScript PlayScript::Parse(std::istream& in) {
    PlayScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines as well, so the number in an error matches the line in the file.
        ++number;
        const std::string trimmed = Trim(line);
        // Tested after trimming, so an indented '#' starts a comment too. Further along a line it
        // is ordinary text.
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        script.m_commands.push_back(ParseLine(trimmed, number));
    }
    return script;
}

PlayScript PlayScript::ParseFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        // Names the path and no line, as nothing has been read yet.
        throw Error("cannot read script " + path.string());
    }
    return Parse(in);
}

} // namespace tessivane
