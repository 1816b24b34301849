#pragma once

// Debug: the diagnostic log. Every line goes to standard error (unless
// turned off), to the log file in the data folder once one is set, and to
// the capture that tests read. Platform failures become lines here; the
// game raises nothing to the player.

#include "engine/LogLevel.hpp"
#include "engine/LogLine.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace tessivane {

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // --- where lines go ---
    static void SetEchoToStandardError(bool echo);
    // Appends lines to this file from now on, each stamped with the wall
    // clock's local time, kept to a few capped files (LogFile); an empty
    // path stops that. A file that cannot be opened is reported on
    // standard error.
    static void SetLogFile(const std::filesystem::path& path);
    // The log file of a data folder.
    static std::filesystem::path LogFileIn(const std::filesystem::path& folder) {
        return folder / "tessivane.log";
    }
    static std::filesystem::path logFile();
    // The log file is open and every line reached it.
    static bool LogFileWritten();

    // --- capture (tests) ---
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& CapturedLines();
    static void ClearCapture();
    // True when a captured line of this level contains `fragment`.
    static bool Captured(LogLevel level, std::string_view fragment);

    // Back to the state at process start (tests).
    static void Reset();
};

} // namespace tessivane
