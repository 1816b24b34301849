/*
 * Checks Base64 in both directions: fixed and random bytes must survive encoding and decoding, and
 * malformed text must raise a FormatException that names the problem. The refusal tests pin down
 * the wording, the positions and which problem is reported first, so a change to the decoder's
 * order of checks shows up here.
 */
#include "base/Base64.hpp"

#include "base/FormatException.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace tessivane {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, KnownVectors) {
    // The test vectors of RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
    }
    // In groups of six bits the first three bytes are 62, 63, 62, 63, the two values written '+'
    // and '/'. The last two bytes leave a short group, closed by one '='.
    const std::vector<std::uint8_t> high = {0xFB, 0xFF, 0xBF, 0x00, 0x10};
    EXPECT_EQ(Base64::Encode(high), "+/+/ABA=");
    EXPECT_EQ(Base64::Decode("+/+/ABA="), high);
}

TEST(Base64Test, RandomBytesRoundTrip) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (std::size_t length = 0; length <= 100; ++length) {
        for (int repeat = 0; repeat < 5; ++repeat) {
            std::vector<std::uint8_t> bytes(length);
            for (auto& byte : bytes) {
                byte = static_cast<std::uint8_t>(random());
            }
            const std::string text = Base64::Encode(bytes);
            // Every started group of three bytes becomes four characters: 4 bytes give (4 + 2) / 3
            // * 4 = 8, and none give 0.
            ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
            ASSERT_EQ(text.find_first_not_of(
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                      std::string::npos);
            ASSERT_EQ(Base64::Decode(text), bytes) << text;
        }
    }
}

TEST(Base64Test, DecodingIntoABufferReplacesItsContents) {
    std::vector<std::uint8_t> buffer;
    // The lengths fall and rise on one buffer, so it has to shrink, become empty and grow again.
    // The bytes depend on the length as well: the first is 44 for 300 (300 mod 256) but 5 for 5,
    // so leftovers would be noticed.
    for (const std::size_t length : {300u, 5u, 0u, 64u, 1u}) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 37 + length);
        }
        Base64::DecodeInto(Base64::Encode(bytes), buffer);
        EXPECT_EQ(buffer, bytes) << length;
    }
}

TEST(Base64Test, MalformedTextIsRefusedWithTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Positions count from 0 over the whole text. Length is judged first: "Zm9v\n" has 5
    // characters and is refused for that, while "Zm9vYmF\n" has 8 and gets its line break named.
    // In "Zh==" the 'h' is 33, binary 100001, whose low four bits belong to no byte and must be
    // zero; 'g', 32, would pass. In "Zm9=" the '9' is 61, with its low two bits not zero.
    const Case cases[] = {
        {"Zg=", "bad length 3"},
        {"Zm9vY", "bad length 5"},
        {"Zm9v\n", "bad length 5"},
        {" Zm9", "bad character byte 0x20 at position 0"},
        {"Zm9vYmF\n", "bad character byte 0x0A at position 7"},
        {"Zm-v", "bad character '-' at position 2"},
        {"Zm_v", "bad character '_' at position 2"},
        {"Zm9vYm*=", "bad character '*' at position 6"},
        {"Zm9vYmFyZm9vYm-yZm9v", "bad character '-' at position 14"},
        {"Zm9vYmFyZ=9vYmFyZm9v", "bad padding, '=' at position 9 before the end"},
        {"Zg===", "bad length 5"},
        {"Z===", "bad padding, more than two '=' at position 1"},
        {"====", "bad padding, more than two '=' at position 0"},
        {"Zg==Zm9v", "bad padding, '=' at position 2 before the end"},
        {"Z=9v", "bad padding, '=' at position 1 before the end"},
        {"Zh==", "non-zero padding bits in character 'h' at position 1"},
        {"Zm9=", "non-zero padding bits in character '9' at position 2"},
        {"Zm8/Zm9=", "non-zero padding bits in character '9' at position 6"},
    };
    for (const Case& c : cases) {
        // Caught by hand rather than with EXPECT_THROW, because the message is compared too. Only
        // a part of it has to match, so the exception may say more around it.
        try {
            (void)Base64::Decode(c.text);
            ADD_FAILURE() << "accepted \"" << c.text << "\"";
        } catch (const FormatException& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.problem)) << c.text;
        }
    }
}

TEST(Base64Test, EveryNonAlphabetByteIsRefused) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int code = 0; code < 256; ++code) {
        // Codes from 128 up become negative where char is signed, which a decoder's table lookup
        // has to cope with.
        const char c = static_cast<char>(code);
        // '=' is left out because its place decides whether it is valid; the malformed cases above
        // cover it.
        if (alphabet.find(c) != std::string::npos || c == '=') {
            continue;
        }
        // In a last group, and in each group of a longer text (whose groups
        // before the last are decoded four characters at once).
        for (const std::string valid : {"QUJD", "QUJDQUJDQUJD"}) {
            // One byte is replaced at a time, so the length stays a multiple of four and the
            // character itself is the only reason to refuse.
            for (std::size_t pos = 0; pos < valid.size(); ++pos) {
                std::string text = valid;
                text[pos] = c;
                EXPECT_THROW((void)Base64::Decode(text), FormatException) << code << " at " << pos;
            }
        }
    }
}

} // namespace
} // namespace tessivane
