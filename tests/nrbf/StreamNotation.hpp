#pragma once

// StreamNotation: byte streams written as text in tests.
//
// Hex digit pairs are bytes, "..." inserts the quoted text's bytes, and
// anything else (spaces, line breaks) separates. The notation of the
// format's documentation can be pasted as it is: 04"Root" is the length
// byte 04 followed by the four letters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane::nrbf::test {

std::vector<std::uint8_t> FromNotation(std::string_view text);
std::string ToHex(const std::vector<std::uint8_t>& bytes);

} // namespace tessivane::nrbf::test
