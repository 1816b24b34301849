#pragma once

// LogLine: one captured diagnostic line.

#include "engine/LogLevel.hpp"

#include <string>

namespace tessivane {

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

} // namespace tessivane
