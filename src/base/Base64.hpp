#pragma once

// Base64: the standard encoding of bytes as text (RFC 4648 alphabet with "+"
// and "/", "=" padding, no line breaks), as the local save stores its record.
//
// Decoding is strict: the text must be a whole number of four-character
// groups of the alphabet, "=" may only pad the last group (one or two of
// them), and the bits that padding leaves over must be zero. White space or
// any other character is refused; a FormatException says what and where.
// Callers that accept surrounding white space trim it first.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Decode(std::string_view text);
    // The same into `out`, whose storage is reused (a caller that decodes
    // often keeps one buffer). On a FormatException `out` is unspecified.
    static void DecodeInto(std::string_view text, std::vector<std::uint8_t>& out);
};

} // namespace tessivane
