/*
 * Turns arbitrary bytes into printable text in one forward pass. Printable ASCII is copied byte by
 * byte, bytes from 0x80 up are measured by a strict UTF-8 check, and whatever fails that check is
 * written as hex one byte at a time, so decoding resumes at the very next byte.
 */
#include "base/ForeignText.hpp"

#include <cstdint>

namespace tessivane {

namespace {

// The length of the valid UTF-8 sequence at text[at], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    // Keeps the payload bits of the lead: length 2 masks with 0x1F, length 3 with 0x0F, length 4
    // with 0x07.
    std::uint32_t code = lead & (0xFFU >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3FU);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

void AppendHex(std::string& out, std::uint8_t byte) {
    constexpr const char* digits = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

} // namespace

std::string ForeignText::Escaped(std::string_view text, std::size_t shownBytes) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size() && at < shownBytes) {
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        const std::size_t length = byte >= 0x80 ? SequenceLength(text, at) : 0;
        if (length == 0) {
            AppendHex(out, byte);
            ++at;
        } else {
            // A sequence that starts below the limit is copied whole, so up to three bytes past
            // shownBytes can appear.
            out.append(text.substr(at, length));
            at += length;
        }
    }
    if (at < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

} // namespace tessivane
