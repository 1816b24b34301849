#pragma once

// DateTimeFormat: writes a DateTime by a custom pattern and reads it back.
//
// Patterns use the specifiers of the culture tables: d dd M MM yyyy (date),
// h hh H HH m mm s ss (time, h for 12-hour clocks), tt (AM/PM designator),
// quoted text ('...') and any other character as a literal. Parsing is exact
// to the pattern with two allowances that keep hand-edited or older text
// readable: every numeric field but the year takes one or two digits, and a
// space matches any run of white space; leading and trailing white space is
// ignored. Anything else is refused with a FormatException that says what
// was expected where.

#include "base/DateTime.hpp"

#include <string>
#include <string_view>

namespace tessivane {

class Culture;

class DateTimeFormat {
public:
    DateTimeFormat() = delete;

    static std::string Format(const DateTime& value, std::string_view pattern,
                              const Culture& culture);
    [[nodiscard]] static DateTime Parse(std::string_view text, std::string_view pattern,
                                        const Culture& culture);
};

} // namespace tessivane
