/*
 * Sends each message through Write, which formats it once and passes it to whichever outputs are
 * on: standard error, the log file and the capture in memory. The outputs share one process-wide
 * state, created on first use, and are switched separately, so turning off the echo leaves the
 * file and the capture running.
 */
#include "engine/Debug.hpp"

#include "base/WallClock.hpp"
#include "engine/LogFile.hpp"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace tessivane {

namespace {

struct LogState {
    bool echo = true;
    bool capturing = false;
    std::vector<LogLine> captured;
    std::filesystem::path filePath;
    LogFile file;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string Format(LogLevel level, std::string_view message) {
    std::string line;
    // The brackets and the space take 3 of the 12 extra characters, leaving 9 for the level name;
    // a longer name only costs another allocation.
    line.reserve(message.size() + 12);
    line += '[';
    line += LogLevelName(level);
    line += "] ";
    line += message;
    return line;
}

std::string Stamp() {
    const DateTime now = WallClock::Now();
    std::ostringstream text;
    // setfill stays in force but setw covers just the next value, so it is repeated: hour 9 and
    // minute 7 give "09:07".
    text << std::setfill('0') << std::setw(4) << now.Year() << '-' << std::setw(2) << now.Month()
         << '-' << std::setw(2) << now.Day() << ' ' << std::setw(2) << now.Hour() << ':'
         << std::setw(2) << now.Minute() << ':' << std::setw(2) << now.Second() << ' ';
    return text.str();
}

} // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::string line = Format(level, message);
    if (state.echo) {
        std::cerr << line << '\n';
    }
    if (state.file.IsOpen()) {
        state.file.Append(Stamp() + line);
    }
    if (state.capturing) {
        // Keeps the bare message, without level prefix or time stamp, so tests compare the text as
        // it was logged.
        state.captured.push_back({level, std::string(message)});
    }
}

void Debug::SetEchoToStandardError(bool echo) {
    State().echo = echo;
}

void Debug::SetLogFile(const std::filesystem::path& path) {
    LogState& state = State();
    // The old file is let go before the new one is tried, so after a failed open there is no log
    // file and logFile() returns an empty path.
    state.file.Close();
    state.filePath.clear();
    if (path.empty()) {
        return;
    }
    if (!state.file.Open(path)) {
        std::cerr << "[warning] cannot open the log file " << path.string() << '\n';
        return;
    }
    state.filePath = path;
}

std::filesystem::path Debug::logFile() {
    return State().filePath;
}

bool Debug::LogFileWritten() {
    return State().file.Healthy();
}

void Debug::StartCapture() {
    State().capturing = true;
}
void Debug::StopCapture() {
    // Lines captured so far stay readable until ClearCapture or Reset; starting again adds to
    // them.
    State().capturing = false;
}
const std::vector<LogLine>& Debug::CapturedLines() {
    return State().captured;
}
void Debug::ClearCapture() {
    State().captured.clear();
}

bool Debug::Captured(LogLevel level, std::string_view fragment) {
    const auto& captured = State().captured;
    // The match is case-sensitive, and an empty fragment matches any captured line of that level.
    return std::any_of(captured.begin(), captured.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

void Debug::Reset() {
    LogState& state = State();
    state.file.Close();
    state.filePath.clear();
    state.echo = true;
    state.capturing = false;
    state.captured.clear();
}

} // namespace tessivane
