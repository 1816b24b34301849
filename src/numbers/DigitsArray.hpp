#pragma once

// DigitsArray: the word storage of a BigInt.
//
// The value is held in two's complement over 32-bit words, least significant
// first. The sign is the top bit of the last stored word (not of the last
// used one); words at or above m_dataUsed read as the sign word. Every
// storage is allocated one word longer than the size asked for, so a freshly
// computed non-negative value always has a zero word above its digits.
//
// The fields are public because the save record writes them as they stand:
// the length of m_data and the value of m_dataUsed are part of the format.
// m_data keeps short storages inside the object (see WordVector).

#include "numbers/WordVector.hpp"

#include <cstdint>
#include <vector>

namespace tessivane {

class DigitsArray {
public:
    static constexpr uint32_t AllBits = 0xFFFFFFFFu;  // the all-ones word
    static constexpr uint32_t HiBitSet = 0x80000000u; // the top bit of a word
    static constexpr int32_t DataSizeOf = 4;          // bytes per word
    static constexpr int32_t DataSizeBits = 32;       // bits per word

    WordVector m_data;      // the words, least significant first
    int32_t m_dataUsed = 0; // how many low words are significant

    // --- construction ---
    // An empty storage, for readers that fill the fields themselves.
    // User-provided, so that value-initialising one does not zero the
    // inline words of m_data.
    DigitsArray() noexcept {} // NOLINT(modernize-use-equals-default)
    // size + 1 zero words, none used.
    explicit DigitsArray(int32_t size);
    // size + 1 zero words, `used` of them counted as used.
    DigitsArray(int32_t size, int32_t used);
    // The words of `copyFrom` in a storage one word longer, then reset.
    explicit DigitsArray(const std::vector<uint32_t>& copyFrom);
    // A copy of this storage as the algorithms take it: Count words asked
    // for (so one word longer), every stored word copied, m_dataUsed kept.
    DigitsArray Duplicate() const;

    // --- properties ---
    int32_t Count() const { return static_cast<int32_t>(m_data.size()); }
    int32_t DataUsed() const { return m_dataUsed; }
    void SetDataUsed(int32_t used) { m_dataUsed = used; }
    bool IsNegative() const { return !m_data.empty() && (m_data.back() & HiBitSet) != 0; }
    bool IsZero() const { return m_dataUsed == 0 || (m_dataUsed == 1 && m_data[0] == 0); }
    // The word that every position at or above m_dataUsed reads as.
    uint32_t SignWord() const { return IsNegative() ? AllBits : 0u; }

    // --- words ---
    // Word `index`, sign-extended at and above m_dataUsed. Throws
    // IndexOutOfRangeException for a negative index, or for an index below
    // m_dataUsed that lies outside the stored words.
    uint32_t operator[](int32_t index) const;
    // Stores into m_data[index]; throws IndexOutOfRangeException outside it.
    void Set(int32_t index, uint32_t value);

    // Sets the canonical m_dataUsed: non-negative values use the words up to
    // the highest non-zero one (at least one); negative values use the words
    // up to the highest one that is not all ones, plus one all-ones word.
    void ResetDataUsed();

    // --- word-buffer helpers ---
    // Shift a buffer left by `shiftCount` bits in steps of at most 32; a
    // carry out of the significant words goes into the next word, and
    // OverflowException is raised when there is none. Returns the new
    // significant length.
    static int32_t ShiftLeft(std::vector<uint32_t>& buffer, int32_t shiftCount);
    static int32_t ShiftLeft(WordVector& buffer, int32_t shiftCount);
    // Shift a buffer right by `shiftCount` bits over its significant words,
    // filling zeros from the top. Returns the new significant length.
    static int32_t ShiftRight(std::vector<uint32_t>& buffer, int32_t shiftCount);
    static int32_t ShiftRight(WordVector& buffer, int32_t shiftCount);
    int32_t ShiftLeft(int32_t shiftCount) { return ShiftLeft(m_data, shiftCount); }
    int32_t ShiftRight(int32_t shiftCount) { return ShiftRight(m_data, shiftCount); }

    // Copy `length` words from source[sourceOffset] into m_data[offset].
    void CopyFrom(const std::vector<uint32_t>& source, int32_t sourceOffset, int32_t offset,
                  int32_t length);
    // Copy the first `length` words of m_data into array[offset].
    void CopyTo(std::vector<uint32_t>& array, int32_t offset, int32_t length) const;

    friend bool operator==(const DigitsArray&, const DigitsArray&) = default;
};

} // namespace tessivane
