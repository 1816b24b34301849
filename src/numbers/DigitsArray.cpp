/*
 * Stores the words of a two's complement number, shifts raw word buffers and keeps the count of
 * significant words. The shifts treat a buffer as an unsigned magnitude and return its new length,
 * leaving m_dataUsed as it was. Set and CopyFrom leave it alone too, so after a series of writes
 * the caller runs ResetDataUsed or SetDataUsed before reading through operator[].
 */
#include "numbers/DigitsArray.hpp"

#include "base/ArgumentOutOfRangeException.hpp"
#include "base/IndexOutOfRangeException.hpp"
#include "base/OverflowException.hpp"

#include <algorithm>

namespace tessivane {

namespace {

// Allocation is one word longer than asked; a negative size cannot be met.
std::size_t AllocationFor(int32_t size) {
    if (size < 0) {
        throw ArgumentOutOfRangeException("size");
    }
    return static_cast<std::size_t>(size) + 1;
}

// Significant length of a buffer: zero words trimmed from the top, at least one.
template <typename Buffer>
int32_t TrimmedLength(const Buffer& buffer, int32_t length) {
    while (length > 1 && buffer[static_cast<std::size_t>(length - 1)] == 0) {
        --length;
    }
    return length;
}

template <typename Buffer>
int32_t ShiftBufferLeft(Buffer& buffer, int32_t shiftCount) {
    int32_t shiftAmount = DigitsArray::DataSizeBits;
    int32_t bufLen = TrimmedLength(buffer, static_cast<int32_t>(buffer.size()));
    // The last step takes the remainder: a shift by 40 runs as 32 and then 8. A count of zero or
    // less changes nothing and returns the trimmed length.
    for (int32_t count = shiftCount; count > 0; count -= shiftAmount) {
        shiftAmount = std::min(count, shiftAmount);
        uint64_t carry = 0;
        for (int32_t i = 0; i < bufLen; ++i) {
            // Widening to 64 bits keeps a shift by 32 defined and holds the bits pushed out. The
            // OR cannot collide, since the shift clears the low shiftAmount bits and the carry
            // fits in them.
            const uint64_t val =
                (static_cast<uint64_t>(buffer[static_cast<std::size_t>(i)]) << shiftAmount) | carry;
            buffer[static_cast<std::size_t>(i)] = static_cast<uint32_t>(val);
            carry = val >> DigitsArray::DataSizeBits;
        }
        // The word above bufLen was trimmed as zero, so the carry overwrites no digit. On a throw
        // the words below are already shifted.
        if (carry != 0) {
            if (bufLen >= static_cast<int32_t>(buffer.size())) {
                throw OverflowException();
            }
            buffer[static_cast<std::size_t>(bufLen)] = static_cast<uint32_t>(carry);
            ++bufLen;
        }
    }
    return bufLen;
}

template <typename Buffer>
int32_t ShiftBufferRight(Buffer& buffer, int32_t shiftCount) {
    int32_t shiftAmount = DigitsArray::DataSizeBits;
    int32_t bufLen = TrimmedLength(buffer, static_cast<int32_t>(buffer.size()));
    for (int32_t count = shiftCount; count > 0; count -= shiftAmount) {
        shiftAmount = std::min(count, shiftAmount);
        const int32_t invShift = DigitsArray::DataSizeBits - shiftAmount;
        uint64_t carry = 0;
        for (int32_t i = bufLen - 1; i >= 0; --i) {
            const uint64_t word = buffer[static_cast<std::size_t>(i)];
            buffer[static_cast<std::size_t>(i)] =
                static_cast<uint32_t>((word >> shiftAmount) | carry);
            // The bits that fall out of this word become the top bits of the next lower one:
            // shifting 0x12 right by 4 leaves 1 and carries 0x20000000. For a full step of 32,
            // invShift is 0 and the whole word moves down.
            carry = (word << invShift) & DigitsArray::AllBits;
        }
    }
    return TrimmedLength(buffer, bufLen);
}

} // namespace

DigitsArray::DigitsArray(int32_t size) : DigitsArray(size, 0) {}

DigitsArray::DigitsArray(int32_t size, int32_t used)
    : m_data(AllocationFor(size), 0u), m_dataUsed(used) {}

// The added zero word becomes the last stored one, so the value reads as non-negative even if the
// top bit of copyFrom is set: {0x80000000} gives two words, one used.
DigitsArray::DigitsArray(const std::vector<uint32_t>& copyFrom) : m_data(copyFrom.size() + 1, 0u) {
    std::copy(copyFrom.begin(), copyFrom.end(), m_data.begin());
    ResetDataUsed();
}

DigitsArray DigitsArray::Duplicate() const {
    DigitsArray copy(Count(), m_dataUsed);
    std::copy(m_data.begin(), m_data.end(), copy.m_data.begin());
    return copy;
}

uint32_t DigitsArray::operator[](int32_t index) const {
    if (index < 0) {
        throw IndexOutOfRangeException();
    }
    if (index < m_dataUsed) {
        // m_dataUsed can be set to more than Count(), so an index below it may still have no
        // stored word.
        if (index >= Count()) {
            throw IndexOutOfRangeException();
        }
        return m_data[static_cast<std::size_t>(index)];
    }
    return SignWord();
}

// A word stored at or above m_dataUsed still reads as the sign word until the count is raised.
// Writing the last stored word can change the sign.
void DigitsArray::Set(int32_t index, uint32_t value) {
    if (index < 0 || index >= Count()) {
        throw IndexOutOfRangeException();
    }
    m_data[static_cast<std::size_t>(index)] = value;
}

void DigitsArray::ResetDataUsed() {
    m_dataUsed = Count();
    // Three words holding -2 (0xFFFFFFFE, then two of all ones) trim to 1, and the increment keeps
    // one sign word, giving 2.
    if (IsNegative()) {
        while (m_dataUsed > 1 && m_data[static_cast<std::size_t>(m_dataUsed - 1)] == AllBits) {
            --m_dataUsed;
        }
        ++m_dataUsed;
    } else {
        while (m_dataUsed > 1 && m_data[static_cast<std::size_t>(m_dataUsed - 1)] == 0) {
            --m_dataUsed;
        }
        // Reached only with empty storage, where Count() is 0.
        if (m_dataUsed == 0) {
            m_dataUsed = 1;
        }
    }
}

int32_t DigitsArray::ShiftLeft(std::vector<uint32_t>& buffer, int32_t shiftCount) {
    return ShiftBufferLeft(buffer, shiftCount);
}
int32_t DigitsArray::ShiftLeft(WordVector& buffer, int32_t shiftCount) {
    return ShiftBufferLeft(buffer, shiftCount);
}
int32_t DigitsArray::ShiftRight(std::vector<uint32_t>& buffer, int32_t shiftCount) {
    return ShiftBufferRight(buffer, shiftCount);
}
int32_t DigitsArray::ShiftRight(WordVector& buffer, int32_t shiftCount) {
    return ShiftBufferRight(buffer, shiftCount);
}

void DigitsArray::CopyFrom(const std::vector<uint32_t>& source, int32_t sourceOffset,
                           int32_t offset, int32_t length) {
    // The negative tests come first because a negative value cast to size_t would turn huge.
    if (sourceOffset < 0 || offset < 0 || length < 0 ||
        static_cast<std::size_t>(sourceOffset) + static_cast<std::size_t>(length) > source.size() ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > m_data.size()) {
        throw ArgumentOutOfRangeException("length");
    }
    std::copy_n(source.begin() + sourceOffset, length, m_data.begin() + offset);
}

void DigitsArray::CopyTo(std::vector<uint32_t>& array, int32_t offset, int32_t length) const {
    if (offset < 0 || length < 0 || static_cast<std::size_t>(length) > m_data.size() ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > array.size()) {
        throw ArgumentOutOfRangeException("length");
    }
    std::copy_n(m_data.begin(), length, array.begin() + offset);
}

} // namespace tessivane
