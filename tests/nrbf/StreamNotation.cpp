/*
 * Converts between bytes and the tests' text notation; ToHex's output is itself valid input for
 * FromNotation, so expected and actual streams can be compared in one spelling.
 */
#include "nrbf/StreamNotation.hpp"

#include <stdexcept>

namespace tessivane::nrbf::test {

namespace {

// Returns 0 to 15, or -1 for any other character, a sign FromNotation uses to tell digits from
// separators.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::vector<std::uint8_t> FromNotation(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            // Quoted text has no escapes: the next quote ends it, and an empty pair adds no bytes.
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) {
                throw std::invalid_argument("unterminated quote in stream notation");
            }
            bytes.insert(bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                         text.begin() + static_cast<std::ptrdiff_t>(end));
            i = end + 1;
        } else if (HexDigit(c) >= 0) {
            // The two digits of a byte must touch, so "0 A" throws just as a lone final digit
            // does.
            if (i + 1 >= text.size() || HexDigit(text[i + 1]) < 0) {
                throw std::invalid_argument("odd hex digit in stream notation");
            }
            bytes.push_back(static_cast<std::uint8_t>(HexDigit(c) * 16 + HexDigit(text[i + 1])));
            i += 2;
        } else {
            ++i;
        }
    }
    return bytes;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    constexpr const char* digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        // High half first: 0xFE gives digits 15 and 14, "FE".
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace tessivane::nrbf::test
