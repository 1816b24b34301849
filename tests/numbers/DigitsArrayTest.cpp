// DigitsArray: allocation, sign extension, the canonical used count and the
// word-buffer shifts that long division relies on.

#include "numbers/DigitsArray.hpp"

#include "base/IndexOutOfRangeException.hpp"
#include "base/OverflowException.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace tessivane {
namespace {

using Words = std::vector<uint32_t>;
// A word with all 32 bits set. It is the sign word of a negative number, and what the indexer
// gives above the used words when the stored top word is negative.
constexpr uint32_t F = DigitsArray::AllBits;

// Sets both fields directly, so a test can pair stored words with a used count that the
// constructors would not produce. No spare word is added here: the words given are the whole
// storage.
DigitsArray Of(Words words, int32_t used) {
    DigitsArray digits;
    digits.m_data = std::move(words);
    digits.m_dataUsed = used;
    return digits;
}

TEST(DigitsArrayTest, AllocatesOneWordMoreThanAsked) {
    const DigitsArray digits(3);
    EXPECT_EQ(digits.m_data, Words({0, 0, 0, 0}));
    EXPECT_EQ(digits.DataUsed(), 0);
    EXPECT_EQ(DigitsArray(2, 2).DataUsed(), 2);
    EXPECT_EQ(DigitsArray(Words{5, 6}).m_data, Words({5, 6, 0}));
    EXPECT_EQ(DigitsArray(Words{5, 6}).DataUsed(), 2);
    // Duplicate adds a spare zero word to the two stored ones and keeps the used count of 1,
    // although the second word is not zero.
    const DigitsArray copy = Of({1, 2}, 1).Duplicate();
    EXPECT_EQ(copy.m_data, Words({1, 2, 0}));
    EXPECT_EQ(copy.DataUsed(), 1);
}

TEST(DigitsArrayTest, SignComesFromTheTopStoredWord) {
    // The used word has its top bit set, but the stored top word decides.
    EXPECT_FALSE(Of({0x80000000u, 0}, 1).IsNegative());
    // The top bit is in word 1, above the used count of 1, and it still makes the number negative.
    EXPECT_TRUE(Of({5, 0x80000000u}, 1).IsNegative());
    EXPECT_EQ(Of({5, 0x80000000u}, 1).SignWord(), F);
}

TEST(DigitsArrayTest, IndexerSignExtendsAboveTheUsedWords) {
    const DigitsArray negative = Of({1, 2, F}, 1);
    EXPECT_EQ(negative[0], 1u);
    EXPECT_EQ(negative[1], F); // stored 2, but above the used words
    EXPECT_EQ(negative[100], F);
    const DigitsArray positive = Of({1, 2, 0}, 2);
    EXPECT_EQ(positive[1], 2u);
    EXPECT_EQ(positive[2], 0u);
    EXPECT_EQ(positive[7], 0u);
    EXPECT_THROW((void)positive[-1], IndexOutOfRangeException);
    // Asking for one word stores two, so index 1 can be written although the used count starts at
    // 0. Index 2 lies past the storage and throws. Reading is more lenient: a high index gives the
    // sign word, and the negative index throws.
    DigitsArray writable(1);
    writable.Set(1, 9);
    EXPECT_EQ(writable.m_data[1], 9u);
    EXPECT_THROW(writable.Set(2, 9), IndexOutOfRangeException);
}

TEST(DigitsArrayTest, IsZero) {
    EXPECT_TRUE(Of({0, 0}, 1).IsZero());
    // With no used words the number is zero, whatever is stored: the 7 is not looked at.
    EXPECT_TRUE(Of({7, 0}, 0).IsZero());
    EXPECT_FALSE(Of({7, 0}, 1).IsZero());
    EXPECT_FALSE(Of({0, 1, 0}, 2).IsZero());
}

TEST(DigitsArrayTest, ResetDataUsedGivesTheCanonicalCount) {
    struct Case {
        Words words;
        int32_t used;
    };
    // For positive storage the count drops zero words from the top but keeps at least one. For
    // negative storage it drops all-ones words the same way, then adds one: {0, 0x7FFFFFFF, F}
    // drops to 2 and gives 3, while {F, F, F} stops at 1 and gives 2.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 1},             // zero uses one word
        {{5, 0, 0}, 1},             //
        {{5, 7, 0, 0}, 2},          //
        {{0x80000000u, 0}, 1},      // top bit of a used word, positive storage
        {{F, F, F}, 2},             // -1 uses two words
        {{0xFFFFFFFEu, F, F}, 2},   // -2
        {{0, F, F}, 2},             // -2^32
        {{0, 0x7FFFFFFFu, F}, 3},   // a used word that is not all ones, plus one
        {{0x80000000u, F, F, F}, 2} // -2^31
    };
    for (const Case& c : cases) {
        // The count starts at 0, so the result has to come from the stored words and not from an
        // earlier count.
        DigitsArray digits = Of(c.words, 0);
        digits.ResetDataUsed();
        EXPECT_EQ(digits.DataUsed(), c.used) << ::testing::PrintToString(c.words);
    }
}

TEST(DigitsArrayTest, ShiftLeftCarriesIntoTheNextWordOrOverflows) {
    Words buffer = {0x80000001u, 0, 0};
    // 0x80000001 shifted by 1 leaves 2 in the low word and carries its top bit as 1 into the next,
    // so two words are used.
    EXPECT_EQ(DigitsArray::ShiftLeft(buffer, 1), 2);
    EXPECT_EQ(buffer, Words({2, 1, 0}));
    EXPECT_EQ(DigitsArray::ShiftLeft(buffer, 32), 3);
    EXPECT_EQ(buffer, Words({0, 2, 1}));
    Words full = {1, 0x80000000u};
    // The top bit of the last word has no word to move into, so the shift throws instead of losing
    // it.
    EXPECT_THROW(DigitsArray::ShiftLeft(full, 1), OverflowException);
    Words zero = {0, 0};
    EXPECT_EQ(DigitsArray::ShiftLeft(zero, 40), 1);
}

TEST(DigitsArrayTest, ShiftRightFillsZerosAndTrims) {
    Words buffer = {0, 3, 1, 0}; // 2^64 + 3 * 2^32
    // Shifting by 31 turns 3 * 2^32 into 6 and 2^64 into 2^33, which is a 2 in word 1.
    EXPECT_EQ(DigitsArray::ShiftRight(buffer, 31), 2);
    EXPECT_EQ(buffer, Words({6, 2, 0, 0}));
    // 2^33 + 6 divided by 4 is 2^31 + 1 with the remainder dropped, so the value now fits one
    // word.
    EXPECT_EQ(DigitsArray::ShiftRight(buffer, 2), 1);
    EXPECT_EQ(buffer, Words({0x80000001u, 0, 0, 0}));
    EXPECT_EQ(DigitsArray::ShiftRight(buffer, 64), 1);
    EXPECT_EQ(buffer, Words({0, 0, 0, 0}));
    DigitsArray digits = Of({0, 4, 0}, 2);
    EXPECT_EQ(digits.ShiftRight(2), 2);
    EXPECT_EQ(digits.m_data, Words({0, 1, 0}));
    // The 1 in word 1 moves up to that word's top bit. The zero word above it keeps the number
    // positive, and the used count stays at 2.
    EXPECT_EQ(digits.ShiftLeft(31), 2);
    EXPECT_EQ(digits.m_data, Words({0, 0x80000000u, 0}));
}

TEST(DigitsArrayTest, CopyHelpers) {
    DigitsArray digits(3);
    digits.CopyFrom(Words{9, 8, 7}, 1, 1, 2);
    EXPECT_EQ(digits.m_data, Words({0, 8, 7, 0}));
    Words out(5, 0);
    // Copies three words from the start of the digits to index 2 of the output, so the leading 0
    // is copied as well.
    digits.CopyTo(out, 2, 3);
    EXPECT_EQ(out, Words({0, 0, 0, 8, 7}));
}

} // namespace
} // namespace tessivane
