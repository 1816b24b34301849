// WordVector against std::vector: the same contents after every step of a
// sequence of operations, for sequences that stay inside the object, that
// move to the heap, and that copy or move storages of both kinds.

#include "numbers/WordVector.hpp"

#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace tessivane {
namespace {

using Words = std::vector<uint32_t>;
// Drives a WordVector and a std::vector through the same operations and compares the two after
// each one. The first test applies a seeded random mix of pushes, pops, resizes and element
// writes; the second follows one set of words through copies, moves and assignments. Sizes are
// picked around the inline capacity so that both storages, and the change between them, are met.
constexpr std::size_t Inline = WordVector::InlineCapacity;

// The size check returns at once on a mismatch, but only from this helper, so a caller that wants
// to stop has to ask for the failure itself.
void ExpectSame(const WordVector& actual, const Words& expected, const char* step) {
    ASSERT_EQ(actual.size(), expected.size()) << step;
    EXPECT_TRUE(actual == expected) << step;
    EXPECT_EQ(actual.ToVector(), expected) << step;
    EXPECT_EQ(actual.empty(), expected.empty()) << step;
}

TEST(WordVectorTest, GrowsAndShrinksAsAVectorDoes) {
    for (const std::size_t start : {std::size_t{0}, Inline - 1, Inline, Inline + 1, 3 * Inline}) {
        Words expected(start, 7u);
        WordVector actual(start, 7u);
        ExpectSame(actual, expected, "construct");
        // Each starting size gets its own sequence, and that sequence repeats on every run.
        std::mt19937 random(static_cast<uint32_t>(start));
        for (int step = 0; step < 200; ++step) {
            const auto word = static_cast<uint32_t>(random());
            switch (random() % 5) {
            // Two of the five choices push and one pops, so the size tends to climb between
            // resizes.
            case 0:
            case 1:
                expected.push_back(word);
                actual.push_back(word);
                break;
            case 2: {
                // Sizes run from 0 to 2 * Inline + 1, so a resize can cross the inline capacity in
                // either direction.
                const std::size_t size = random() % (2 * Inline + 2);
                expected.resize(size, word);
                actual.resize(size, word);
                break;
            }
            case 3:
                // Popping an empty std::vector is undefined, so an empty pair skips the step.
                if (!expected.empty()) {
                    expected.pop_back();
                    actual.pop_back();
                }
                break;
            default:
                if (!expected.empty()) {
                    const std::size_t at = random() % expected.size();
                    expected[at] = word;
                    actual[at] = word;
                }
                break;
            }
            ExpectSame(actual, expected, "step");
            // Once the two differ, later steps would only repeat the failure.
            if (testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

TEST(WordVectorTest, CopiesAndMovesKeepTheWordsOfEitherStorage) {
    for (const std::size_t size : {std::size_t{1}, Inline, Inline + 1, 4 * Inline}) {
        Words expected(size);
        for (std::size_t i = 0; i < size; ++i) {
            // The product is cut to 32 bits: 0, 2654435761, then 1013904226 for i = 2, so
            // neighbouring words differ and a misplaced one shows.
            expected[i] = static_cast<uint32_t>(i * 2654435761u);
        }
        const WordVector original(expected);

        WordVector copy(original);
        ExpectSame(copy, expected, "copy");
        copy[0] ^= 1u; // a copy owns its words
        ExpectSame(original, expected, "original after the copy changed");

        WordVector moved(std::move(copy));
        // The copy's first word was flipped from 0 to 1 before the move, so the expected words
        // must follow.
        expected[0] ^= 1u;
        ExpectSame(moved, expected, "moved");
        ExpectSame(copy, {}, "moved from"); // NOLINT(bugprone-use-after-move)
        copy.push_back(5u);                 // a moved-from vector is usable again
        ExpectSame(copy, {5u}, "reused");

        WordVector assigned(3, 1u);
        assigned = moved;
        ExpectSame(assigned, expected, "copy-assigned");
        WordVector target(2 * Inline, 9u);
        target = std::move(moved);
        ExpectSame(target, expected, "move-assigned over a heap storage");
        target = target; // NOLINT(misc-redundant-expression): self-assignment keeps the words
        ExpectSame(target, expected, "self-assigned");
        target = {1u, 2u};
        ExpectSame(target, {1u, 2u}, "assigned a list");
    }
}

} // namespace
} // namespace tessivane
