#pragma once

// LogLevel: the weight of a diagnostic line.

#include <string_view>

namespace tessivane {

enum class LogLevel { Info, Warning, Error };

constexpr std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

} // namespace tessivane
