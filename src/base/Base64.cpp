/*
 * Converts bytes to padded Base64 text and back, accepting only the one canonical spelling of each
 * byte sequence. Decoding settles length and padding first, then takes whole groups of four
 * characters through a fast table path on little-endian machines, and gives the last whole group,
 * or the first bad one, to a slower loop that can name the fault. A padded final group is handled
 * on its own. The lookup tables are built at compile time from the alphabet, and bad text is
 * reported by throwing FormatException.
 */
#include "base/Base64.hpp"

#include "base/FormatException.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace tessivane {
namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Real values are 0 to 63, so the two top bits of this marker can never come from a character of
// the alphabet. The decoder's group check depends on that.
constexpr std::uint8_t Invalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(Invalid);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> DecodeTable = MakeDecodeTable();

// The three bytes of a group of four characters, each table giving one
// character's bits already in place in the little-endian word whose low
// three bytes are the group's bytes in order. A character outside the
// alphabet sets a bit of the top byte, so one test checks all four.
constexpr std::uint32_t OutsideAlphabet = 0x01000000u;

// `position` is the character's place in its group, 0 to 3. For "TWFu" the four entries are 0x4C,
// 0x6001, 0x400100 and 0x2E0000; together they make 0x6E614D, which a little-endian machine stores
// as 4D 61 6E, the bytes of "Man".
constexpr std::array<std::uint32_t, 256> MakePlacedTable(int position) {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t c = 0; c < 256; ++c) {
        const std::uint32_t v = DecodeTable[c];
        if (v == Invalid) {
            table[c] = OutsideAlphabet;
            continue;
        }
        switch (position) {
        case 0:
            table[c] = v << 2;
            break;
        case 1:
            // The top two bits finish the first byte and the low four become the high half of the
            // second.
            table[c] = (v >> 4) | ((v & 0xFu) << 12);
            break;
        case 2:
            // The top four bits finish the second byte and the low two become the top of the
            // third.
            table[c] = ((v >> 2) << 8) | ((v & 0x3u) << 22);
            break;
        default:
            table[c] = v << 16;
            break;
        }
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> Placed0 = MakePlacedTable(0);
constexpr std::array<std::uint32_t, 256> Placed1 = MakePlacedTable(1);
constexpr std::array<std::uint32_t, 256> Placed2 = MakePlacedTable(2);
constexpr std::array<std::uint32_t, 256> Placed3 = MakePlacedTable(3);

// The group of four characters at `chars` as its three bytes in the low
// bytes of a little-endian word; OutsideAlphabet set if any is not Base64.
std::uint32_t PlacedGroup(const char* chars) {
    // The casts matter: where char is signed, a byte from 0x80 up would otherwise be a negative
    // index.
    return Placed0[static_cast<unsigned char>(chars[0])] |
           Placed1[static_cast<unsigned char>(chars[1])] |
           Placed2[static_cast<unsigned char>(chars[2])] |
           Placed3[static_cast<unsigned char>(chars[3])];
}

// Space, control characters and bytes from 0x7F up are shown in hex, as they would be unreadable
// between quotes; a space gives "byte 0x20".
std::string Describe(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x21 && code < 0x7F) {
        return std::string("'") + c + "'";
    }
    constexpr std::string_view hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[code >> 4] + hex[code & 0xF];
}

[[noreturn]] void BadCharacter(std::string_view text, std::size_t pos) {
    throw FormatException("The input is not a valid Base-64 string: bad character " +
                          Describe(text[pos]) + " at position " + std::to_string(pos) + ".");
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Each started group of three bytes takes four characters: 3 bytes give 4, and 4 bytes give 8.
    // Empty input gives an empty string, and `src` is then never read.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* dst = out.data();
    const std::uint8_t* src = bytes.data();
    const std::size_t whole = bytes.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint32_t group =
            (std::uint32_t{src[i]} << 16) | (std::uint32_t{src[i + 1]} << 8) | src[i + 2];
        *dst++ = Alphabet[group >> 18];
        *dst++ = Alphabet[(group >> 12) & 0x3F];
        *dst++ = Alphabet[(group >> 6) & 0x3F];
        *dst++ = Alphabet[group & 0x3F];
    }
    const std::size_t rest = bytes.size() - whole;
    if (rest != 0) {
        // One or two bytes remain and the missing ones count as zero. The single byte of "M" gives
        // "TQ==", while the two of "Ma" give "TWE=".
        const std::uint32_t group = (std::uint32_t{src[whole]} << 16) |
                                    (rest == 2 ? std::uint32_t{src[whole + 1]} << 8 : 0);
        *dst++ = Alphabet[group >> 18];
        *dst++ = Alphabet[(group >> 12) & 0x3F];
        *dst++ = rest == 2 ? Alphabet[(group >> 6) & 0x3F] : '=';
        *dst = '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    DecodeInto(text, out);
    return out;
}

// Replaces the contents of `out`, whose storage can be reused between calls. A bad length or too
// much padding throws before `out` is touched; a later error leaves it resized and perhaps partly
// filled, so its contents mean nothing after a throw.
void Base64::DecodeInto(std::string_view text, std::vector<std::uint8_t>& out) {
    if (text.size() % 4 != 0) {
        throw FormatException("The input is not a valid Base-64 string: bad length " +
                              std::to_string(text.size()) + ", not a multiple of 4.");
    }
    if (text.empty()) {
        out.clear();
        return;
    }
    // Padding: at most two "=" and only at the very end.
    std::size_t padding = 0;
    // Text that gets here has at least four characters, so looking at the last two stays inside
    // it.
    while (padding < 2 && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    const std::size_t dataEnd = text.size() - padding;
    // A third '=' stands before the two already counted. For "A===" the reported position is 1;
    // for "====" find_last_not_of returns npos, and adding 1 wraps to 0, the right position.
    if (text[dataEnd - 1] == '=') {
        throw FormatException("The input is not a valid Base-64 string: bad padding, more than "
                              "two '=' at position " +
                              std::to_string(text.find_last_not_of('=') + 1) + ".");
    }

    // Eight characters with one '=' give 8 / 4 * 3 - 1 = 5 bytes. This exact size is what the
    // writes below rely on.
    out.resize(text.size() / 4 * 3 - padding);
    std::uint8_t* dst = out.data();
    // A padded last group is left out here, because '=' has no value in the decode table.
    const std::size_t wholeEnd = padding == 0 ? text.size() : text.size() - 4;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Whole groups but the last: each stores a word of four bytes whose
        // fourth is overwritten by the next group. A group with a character
        // outside the alphabet is left to the checked loop below.
        for (; i + 4 < wholeEnd; i += 4) {
            const std::uint32_t word = PlacedGroup(text.data() + i);
            if ((word & OutsideAlphabet) != 0) {
                break;
            }
            // Four bytes are written but `dst` moves by three. The loop condition keeps one whole
            // group back, so the extra byte still falls inside `out`.
            std::memcpy(dst, &word, sizeof word);
            dst += 3;
        }
    }
    // Takes up where the fast path stopped, or starts at 0 on a big-endian machine.
    for (; i < wholeEnd; i += 4) {
        const std::uint8_t a = DecodeTable[static_cast<unsigned char>(text[i])];
        const std::uint8_t b = DecodeTable[static_cast<unsigned char>(text[i + 1])];
        const std::uint8_t c = DecodeTable[static_cast<unsigned char>(text[i + 2])];
        const std::uint8_t d = DecodeTable[static_cast<unsigned char>(text[i + 3])];
        if (((a | b | c | d) & 0xC0) != 0) { // some character is outside the alphabet
            // Searches the group from the left so that the error names the first bad character. An
            // '=' here is misplaced padding, as the permitted padding lies beyond wholeEnd.
            for (std::size_t j = i; j < i + 4; ++j) {
                if (DecodeTable[static_cast<unsigned char>(text[j])] == Invalid) {
                    if (text[j] == '=') {
                        throw FormatException(
                            "The input is not a valid Base-64 string: bad padding, '=' at "
                            "position " +
                            std::to_string(j) + " before the end.");
                    }
                    BadCharacter(text, j);
                }
            }
        }
        const std::uint32_t group =
            (std::uint32_t{a} << 18) | (std::uint32_t{b} << 12) | (std::uint32_t{c} << 6) | d;
        *dst++ = static_cast<std::uint8_t>(group >> 16);
        *dst++ = static_cast<std::uint8_t>(group >> 8);
        *dst++ = static_cast<std::uint8_t>(group);
    }
    if (padding != 0) {
        const std::size_t at = wholeEnd;
        const std::size_t used = 4 - padding; // 2 or 3 characters carry data
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < used; ++j) {
            const std::uint8_t value = DecodeTable[static_cast<unsigned char>(text[at + j])];
            if (value == Invalid) {
                BadCharacter(text, at + j);
            }
            // The shifts are 18, 12 and 6, the same places the characters have in a full group.
            group |= std::uint32_t{value} << (18 - 6 * j);
        }
        // Two characters carry 12 bits for one byte and three carry 18 for two, so the spare low
        // bits must be zero. "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000 and is
        // refused, since it would decode to the same byte.
        const std::uint32_t leftoverMask = padding == 2 ? 0xFFFFu : 0xFFu;
        if ((group & leftoverMask) != 0) {
            throw FormatException("The input is not a valid Base-64 string: non-zero padding "
                                  "bits in character " +
                                  Describe(text[at + used - 1]) + " at position " +
                                  std::to_string(at + used - 1) + ".");
        }
        *dst++ = static_cast<std::uint8_t>(group >> 16);
        // With two '=' the group holds a single byte and `dst` already stands at the end of `out`.
        if (padding == 1) {
            *dst = static_cast<std::uint8_t>(group >> 8);
        }
    }
}

} // namespace tessivane
