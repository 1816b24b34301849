/*
 * Writes and reads dates by first cutting the pattern into tokens, so that both directions share
 * one understanding of it. Format walks the tokens and appends a number, a designator or literal
 * text for each. Parse trims the text and hands it to a Reader, which moves a single position
 * through it token by token, collects the fields, and checks their ranges only at the end, when
 * all of them are known. Errors in the pattern and in the text both surface as FormatException.
 */
#include "base/DateTimeFormat.hpp"

#include "base/Culture.hpp"
#include "base/FormatException.hpp"

#include <cctype>
#include <optional>
#include <vector>

namespace tessivane {
namespace {

// One piece of a pattern: a specifier (letter repeated `count` times) or literal text.
struct Token {
    char letter = 0; // 0 for a literal
    int count = 0;
    std::string literal;
};

bool IsSpecifierLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' ||
           c == 't';
}

// Tokenize asks only about specifier letters, so what is refused in practice is the length of a
// run: ddd, for example, or yy, since a year needs exactly four letters.
bool IsSupported(const Token& token) {
    switch (token.letter) {
    case 'd':
    case 'M':
    case 'h':
    case 'H':
    case 'm':
    case 's':
    case 't':
        return token.count <= 2;
    case 'y':
        return token.count == 4;
    default:
        return false;
    }
}

// Takes the longest run of one letter at a time: "dd.MM.yyyy" becomes the five tokens dd, dot, MM,
// dot and yyyy. Each branch moves i past what it consumed, which is what ends the loop.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (IsSpecifierLetter(c)) {
            std::size_t end = i;
            while (end < pattern.size() && pattern[end] == c) {
                ++end;
            }
            Token token{c, static_cast<int>(end - i), {}};
            if (!IsSupported(token)) {
                throw FormatException("Date-time pattern \"" + std::string(pattern) +
                                      "\" uses the unsupported specifier \"" +
                                      std::string(pattern.substr(i, end - i)) + "\".");
            }
            tokens.push_back(token);
            i = end;
        } else if (c == '\'') {
            // Quoted text is taken as it stands, so letters such as d or h can appear in it
            // without being read as specifiers.
            const std::size_t close = pattern.find('\'', i + 1);
            if (close == std::string_view::npos) {
                throw FormatException("Date-time pattern \"" + std::string(pattern) +
                                      "\" has an unclosed quote.");
            }
            tokens.push_back({0, 0, std::string(pattern.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else {
            tokens.push_back({0, 0, std::string(1, c)});
            ++i;
        }
    }
    return tokens;
}

// Pads on the left and never cuts: with minDigits 2, 7 becomes 07 and 12 stays 12; with minDigits
// 4, the year 5 becomes 0005.
void AppendNumber(std::string& out, int value, int minDigits) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

bool IsSpace(char c) {
    // The cast matters because isspace is undefined for negative values other than EOF, and a
    // plain char holding a byte above 127 may be negative.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // An empty prefix counts as no match; otherwise an empty designator would be found at every
    // position.
    if (prefix.empty() || text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// Reads `text` against the tokens, collecting the fields; every refusal says
// what was expected and where.
class Reader {
public:
    // Keeps views and a reference, not copies, so the text, the pattern and the culture must
    // outlive the reader. The position and the fields are not reset, so one reader serves one call
    // of Read.
    Reader(std::string_view text, std::string_view pattern, const Culture& culture)
        : m_text(text), m_pattern(pattern), m_culture(culture) {}

    DateTime Read(const std::vector<Token>& tokens) {
        for (const Token& token : tokens) {
            if (token.letter == 0) {
                ReadLiteral(token.literal);
            } else {
                ReadField(token);
            }
        }
        // Without this check, a complete date followed by anything at all would be accepted.
        if (m_pos != m_text.size()) {
            Fail("unexpected text \"" + std::string(m_text.substr(m_pos)) + "\" at the end");
        }
        return Build();
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw FormatException("String \"" + std::string(m_text) +
                              "\" was not recognized as a valid DateTime in culture \"" +
                              m_culture.Name() + "\" (pattern \"" + std::string(m_pattern) +
                              "\"): " + problem + ".");
    }

    std::string Where() const { return " at position " + std::to_string(m_pos); }

    void ReadLiteral(const std::string& literal) {
        for (const char expected : literal) {
            if (IsSpace(expected)) {
                if (m_pos >= m_text.size() || !IsSpace(m_text[m_pos])) {
                    Fail("expected white space" + Where());
                }
                while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) {
                    ++m_pos;
                }
            } else {
                // Other literal characters must match exactly, including their case, unlike the
                // designators.
                if (m_pos >= m_text.size() || m_text[m_pos] != expected) {
                    Fail("expected \"" + std::string(1, expected) + "\"" + Where());
                }
                ++m_pos;
            }
        }
    }

    // Takes digits up to maxDigits and then stops, so fields without a separator still come apart:
    // for yyyyMMdd, "20240131" yields 2024, 1 and 31. Callers ask for four digits at most, which
    // keeps value far from overflowing.
    int ReadNumber(const char* what, std::size_t minDigits, std::size_t maxDigits) {
        const std::size_t start = m_pos;
        int value = 0;
        while (m_pos < m_text.size() && m_pos - start < maxDigits &&
               std::isdigit(static_cast<unsigned char>(m_text[m_pos])) != 0) {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
        }
        const std::size_t count = m_pos - start;
        if (count < minDigits) {
            // Moved back so that Where() names the start of the field and not the place where the
            // digits ran out.
            m_pos = start;
            Fail(std::string("expected the ") + what + " (" +
                 (minDigits == maxDigits ? std::to_string(minDigits) : "1 or 2") + " digits)" +
                 Where());
        }
        return value;
    }

    // "tt" is the whole designator, "t" its first character.
    void ReadDesignator(int count) {
        // The position never passes the end of the text, so substr cannot throw; at the end, rest
        // is empty and neither designator matches.
        const std::string_view rest = m_text.substr(m_pos);
        const std::string_view am = std::string_view(m_culture.AmDesignator())
                                        .substr(0, count == 1 ? 1 : std::string_view::npos);
        const std::string_view pm = std::string_view(m_culture.PmDesignator())
                                        .substr(0, count == 1 ? 1 : std::string_view::npos);
        if (StartsWithIgnoringCase(rest, am)) {
            m_pm = false;
            m_pos += am.size();
        } else if (StartsWithIgnoringCase(rest, pm)) {
            m_pm = true;
            m_pos += pm.size();
        } else {
            Fail("expected \"" + m_culture.AmDesignator() + "\" or \"" + m_culture.PmDesignator() +
                 "\"" + Where());
        }
    }

    // The count of a numeric token plays no part in reading: d and dd both take one or two digits.
    // Values are stored as read, and their ranges wait for Build.
    void ReadField(const Token& token) {
        switch (token.letter) {
        case 'd':
            m_day = ReadNumber("day", 1, 2);
            break;
        case 'M':
            m_month = ReadNumber("month", 1, 2);
            break;
        case 'y':
            m_year = ReadNumber("year", 4, 4);
            break;
        case 'h':
            m_hour = ReadNumber("hour", 1, 2);
            // Build needs to know the clock, because it decides both the valid range of the hour
            // and what 12 means.
            m_twelveHour = true;
            break;
        case 'H':
            m_hour = ReadNumber("hour", 1, 2);
            break;
        case 'm':
            m_minute = ReadNumber("minute", 1, 2);
            break;
        case 's':
            m_second = ReadNumber("second", 1, 2);
            break;
        default: // 't'
            ReadDesignator(token.count);
            break;
        }
    }

    void CheckRange(const char* what, int value, int low, int high) const {
        if (value < low || value > high) {
            Fail(std::string(what) + " " + std::to_string(value) + " is out of range (" +
                 std::to_string(low) + "-" + std::to_string(high) + ")");
        }
    }

    // Runs after the whole text has been read, because the last valid day depends on the year and
    // month, and the meaning of the hour on the designator, while the pattern may put these in any
    // order.
    DateTime Build() const {
        CheckRange("year", m_year, 1, 9999);
        CheckRange("month", m_month, 1, 12);
        // Year and month have to pass first: DaysInMonth throws ArgumentOutOfRangeException for
        // bad ones, which would reach the caller in place of the reader's own message.
        CheckRange("day", m_day, 1, DateTime::DaysInMonth(m_year, m_month));
        int hour = m_hour;
        if (m_twelveHour) {
            CheckRange("hour", m_hour, 1, 12);
            // 12 wraps to 0 before the half day is added: 12 AM gives 0, 12 PM gives 12 and 1 PM
            // gives 13. An hour without a designator counts as morning.
            hour = m_hour % 12 + (m_pm.value_or(false) ? 12 : 0);
        } else {
            CheckRange("hour", m_hour, 0, 23);
            // On a 24-hour clock the designator does not change the hour but must agree with it:
            // 15 with PM passes, 15 with AM is refused.
            if (m_pm.has_value() && *m_pm != (m_hour >= 12)) {
                Fail("hour " + std::to_string(m_hour) + " contradicts the designator");
            }
        }
        CheckRange("minute", m_minute, 0, 59);
        CheckRange("second", m_second, 0, 59);
        return {m_year, m_month, m_day, hour, m_minute, m_second};
    }

    std::string_view m_text;
    std::string_view m_pattern;
    const Culture& m_culture;
    std::size_t m_pos = 0;
    // Fields the pattern does not mention keep these values.
    int m_year = 1;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    bool m_twelveHour = false;
    // Stays empty until a designator has been read, so that Build can tell a missing one from AM.
    std::optional<bool> m_pm;
};

// Only narrows the view. Positions in the reader's messages therefore count from 0 at the first
// character that is not white space.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view pattern,
                                   const Culture& culture) {
    std::string out;
    // The size is only an estimate; the string still grows when the output turns out longer.
    out.reserve(pattern.size() + 8);
    for (const Token& token : Tokenize(pattern)) {
        switch (token.letter) {
        case 0:
            out += token.literal;
            break;
        case 'd':
            AppendNumber(out, value.Day(), token.count);
            break;
        case 'M':
            AppendNumber(out, value.Month(), token.count);
            break;
        case 'y':
            AppendNumber(out, value.Year(), token.count);
            break;
        case 'h':
            // Maps 0-23 to the 12-hour clock: 0 gives 11 % 12 + 1 = 12, 12 gives 23 % 12 + 1 = 12,
            // and 13 gives 24 % 12 + 1 = 1. With the designator, Build can reverse this.
            AppendNumber(out, (value.Hour() + 11) % 12 + 1, token.count);
            break;
        case 'H':
            AppendNumber(out, value.Hour(), token.count);
            break;
        case 'm':
            AppendNumber(out, value.Minute(), token.count);
            break;
        case 's':
            // Fractions of a second are dropped, not rounded, so 59.999 seconds is written as 59
            // and no carry into the minute is needed.
            AppendNumber(out, value.Second(), token.count);
            break;
        default: { // 't': "t" is the first character of the designator
            const std::string& designator =
                value.Hour() < 12 ? culture.AmDesignator() : culture.PmDesignator();
            out += token.count == 1 ? designator.substr(0, 1) : designator;
            break;
        }
        }
    }
    return out;
}

DateTime DateTimeFormat::Parse(std::string_view text, std::string_view pattern,
                               const Culture& culture) {
    // The pattern is cut up first, so an invalid one is reported before the text is looked at.
    const std::vector<Token> tokens = Tokenize(pattern);
    return Reader(Trim(text), pattern, culture).Read(tokens);
}

} // namespace tessivane
