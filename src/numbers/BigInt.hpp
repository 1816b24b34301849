#pragma once

// BigInt: the arbitrary-precision signed integer of every money value.
//
// A BigInt is a cheap handle to an immutable value (its DigitsArray storage
// and its side text m_StringWrapper). Copying a handle shares the value
// object, which is what the save record sees as "the same object"; every
// operation builds its result in new storage and never touches its
// operands. The handle may be absent (Null()); the operations that name
// their arguments raise ArgumentNullException for an absent one.
//
// The storage size of every result follows fixed rules (sums get two words
// above the wider operand, products the sum of the magnitudes' used words,
// ...) because the save record writes the storage as it stands.

#include "numbers/DigitsArray.hpp"

#include <any>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessivane {

class BigInt {
public:
    // The shared, immutable value behind a handle.
    struct Value {
        DigitsArray m_digits;
        std::optional<std::string> m_StringWrapper;

        // User-provided, so that making a value does not zero its inline words.
        Value() noexcept {} // NOLINT(modernize-use-equals-default)
        Value(DigitsArray digits, std::optional<std::string> stringWrapper)
            : m_digits(std::move(digits)), m_StringWrapper(std::move(stringWrapper)) {}
    };

    // --- construction ---
    // Zero: one word used, "0" as side text.
    BigInt();
    // Machine integers: signed types through the signed 64-bit constructor
    // (side text "0", or "-1" for a negative number), unsigned types through
    // the unsigned one (side text "0"). Implicit, so `BigInt x = 5;` and
    // `x + 1` work for every integer type.
    template <std::integral T>
    requires(!std::same_as<T, bool>)
        BigInt(T number) // NOLINT(google-explicit-constructor): money literals
        : m_value(std::is_signed_v<T> ? MakeSigned(static_cast<int64_t>(number))
                                      : MakeUnsigned(static_cast<uint64_t>(number))) {}
    // Text in the given radix (digits 0-9, then letters); see FromText.
    explicit BigInt(std::string_view digits, int32_t radix = 10);
    // An unsigned big-endian magnitude of bytes; the result is never negative.
    explicit BigInt(const std::vector<uint8_t>& array);
    BigInt(const std::vector<uint8_t>& array, int32_t length);
    BigInt(const std::vector<uint8_t>& array, int32_t offset, int32_t length);
    // Takes the storage as its own and resets m_dataUsed; side text
    // "DigitsArray". Throws ArgumentException("digits") for an empty storage.
    explicit BigInt(DigitsArray digits);

    // Text that may be absent: absent or empty text is "0".
    static BigInt FromText(const std::optional<std::string_view>& digits, int32_t radix = 10);
    // Bytes that may be absent: ArgumentNullException("array") for nullptr.
    static BigInt FromBytes(const std::vector<uint8_t>* array, int32_t offset, int32_t length);
    // A value exactly as a save record stored it: no reset, no parsing.
    // Throws ArgumentOutOfRangeException naming "m_data" for no words or
    // "m_dataUsed" for a used count outside 0..Count.
    static BigInt FromStorage(DigitsArray digits, std::optional<std::string> stringWrapper);

    // A value built in place by an operation: `words` words of storage to
    // fill (zero, or left for the operation to write every one of them),
    // then Finish() sets the canonical m_dataUsed and the side text
    // "DigitsArray", as the storage constructor does, and shares the value.
    class Builder {
    public:
        enum class Contents { Zeroed, Overwritten };
        explicit Builder(int32_t words, Contents contents = Contents::Zeroed);
        uint32_t* Words() { return m_value->m_digits.m_data.data(); }
        BigInt Finish();

    private:
        std::shared_ptr<Value> m_value;
    };

    // The absent value.
    static BigInt Null() { return BigInt(std::shared_ptr<const Value>()); }
    bool IsNull() const { return m_value == nullptr; }
    // Identity of the shared value object (nullptr for the absent value).
    const void* Identity() const { return m_value.get(); }
    bool SameObject(const BigInt& other) const { return m_value == other.m_value; }

    // --- properties ---
    bool IsNegative() const;
    bool IsZero() const;
    const DigitsArray& GetDigitsArray() const;
    const std::optional<std::string>& GetStringWrapper() const;

    // --- arithmetic ---
    static BigInt Add(const BigInt& leftSide, const BigInt& rightSide);
    static BigInt Subtract(const BigInt& leftSide, const BigInt& rightSide);
    static BigInt Increment(const BigInt& leftSide);
    static BigInt Decrement(const BigInt& leftSide);
    static BigInt Negate(const BigInt& leftSide);
    BigInt Negate() const { return Negate(*this); }
    // The same object for a non-negative value.
    static BigInt Abs(const BigInt& leftSide);
    static BigInt Multiply(const BigInt& leftSide, const BigInt& rightSide);
    // Quotient truncated toward zero.
    static BigInt Divide(const BigInt& leftSide, const BigInt& rightSide);
    // Remainder with the sign of the dividend.
    static BigInt Modulus(const BigInt& leftSide, const BigInt& rightSide);
    // Both results for non-negative operands; a zero dividend gives two
    // fresh zeros. Negative operands raise ArgumentOutOfRangeException.
    // Division reads its operands by value: a restored storage whose
    // m_dataUsed counts zero words above the value divides as that value.
    static void Divide(const BigInt& leftSide, const BigInt& rightSide, BigInt& quotient,
                       BigInt& remainder);
    // Division by the one-word divisor word 0 of rightSide.
    static void SingleDivide(const BigInt& leftSide, const BigInt& rightSide, BigInt& quotient,
                             BigInt& remainder);
    // Long division by a divisor of any length.
    static void MultiDivide(const BigInt& leftSide, const BigInt& rightSide, BigInt& quotient,
                            BigInt& remainder);

    // --- bits ---
    // Word by word over the larger used count plus the word above it, so a
    // negative operand acts as its infinite two's complement.
    static BigInt BitwiseAnd(const BigInt& leftSide, const BigInt& rightSide);
    static BigInt BitwiseOr(const BigInt& leftSide, const BigInt& rightSide);
    static BigInt Xor(const BigInt& leftSide, const BigInt& rightSide);
    // -value - 1.
    static BigInt OnesComplement(const BigInt& leftSide);
    // value * 2^shiftCount, for either sign. The result keeps the operand's
    // storage length plus one, grown to the words the shifted value needs
    // (its top word always carries the value's sign). A count <= 0 copies.
    static BigInt LeftShift(const BigInt& leftSide, int32_t shiftCount);
    // value / 2^shiftCount rounded down, for either sign, in a storage one
    // word longer than the operand's. A count <= 0 copies.
    static BigInt RightShift(const BigInt& leftSide, int32_t shiftCount);

    // --- comparison ---
    // 1, 0 or -1; the same object gives 0.
    static int32_t Compare(const BigInt& leftSide, const BigInt& rightSide);
    int32_t CompareTo(const BigInt& rightSide) const { return Compare(*this, rightSide); }
    // Same used words; an absent other is unequal, the same object equal.
    bool Equals(const BigInt& other) const;
    // Equality with an arbitrary object: an empty std::any is absent
    // (unequal), a BigInt compares as Equals, anything else raises
    // InvalidCastException.
    bool EqualsObject(const std::any& obj) const;
    // Consistent with Equals.
    int32_t GetHashCode() const;

    // --- conversion out ---
    std::string ToString(int32_t radix = 10) const;
    std::string ToHexString() const;
    static int32_t ToInt16(const BigInt& value);
    static uint32_t ToUInt16(const BigInt& value);
    static int32_t ToInt32(const BigInt& value);
    static uint32_t ToUInt32(const BigInt& value);
    static int64_t ToInt64(const BigInt& value);
    static uint64_t ToUInt64(const BigInt& value);

    // --- engine serialisation hooks ---
    void OnBeforeSerialize() {}
    void UpdateStringWrapper() {}
    // After the engine's reader filled the fields of an authored value: an
    // empty or missing side text becomes "0", and the value is parsed from
    // it in radix 10 while the side text is kept. This handle then refers
    // to the new value; other copies keep the old one.
    void OnAfterDeserialize();

    // --- operators ---
    friend BigInt operator+(const BigInt& l, const BigInt& r) { return Add(l, r); }
    friend BigInt operator-(const BigInt& l, const BigInt& r) { return Subtract(l, r); }
    friend BigInt operator*(const BigInt& l, const BigInt& r) { return Multiply(l, r); }
    friend BigInt operator/(const BigInt& l, const BigInt& r) { return Divide(l, r); }
    friend BigInt operator%(const BigInt& l, const BigInt& r) { return Modulus(l, r); }
    friend BigInt operator&(const BigInt& l, const BigInt& r) { return BitwiseAnd(l, r); }
    friend BigInt operator|(const BigInt& l, const BigInt& r) { return BitwiseOr(l, r); }
    friend BigInt operator^(const BigInt& l, const BigInt& r) { return Xor(l, r); }
    friend BigInt operator<<(const BigInt& l, int32_t n) { return LeftShift(l, n); }
    friend BigInt operator>>(const BigInt& l, int32_t n) { return RightShift(l, n); }
    BigInt operator-() const { return Negate(*this); }
    BigInt operator~() const { return OnesComplement(*this); }
    BigInt& operator++() { return *this = Increment(*this); }
    BigInt& operator--() { return *this = Decrement(*this); }
    BigInt operator++(int) {
        BigInt old = *this;
        *this = Increment(*this);
        return old;
    }
    BigInt operator--(int) {
        BigInt old = *this;
        *this = Decrement(*this);
        return old;
    }
    BigInt& operator+=(const BigInt& r) { return *this = Add(*this, r); }
    BigInt& operator-=(const BigInt& r) { return *this = Subtract(*this, r); }
    BigInt& operator*=(const BigInt& r) { return *this = Multiply(*this, r); }
    BigInt& operator/=(const BigInt& r) { return *this = Divide(*this, r); }
    BigInt& operator%=(const BigInt& r) { return *this = Modulus(*this, r); }

    // The same object (two absent values included) is equal; one absent
    // operand is unequal; otherwise signs and used words must agree.
    friend bool operator==(const BigInt& l, const BigInt& r);
    friend bool operator!=(const BigInt& l, const BigInt& r) { return !(l == r); }
    friend bool operator<(const BigInt& l, const BigInt& r);
    friend bool operator>(const BigInt& l, const BigInt& r);
    friend bool operator<=(const BigInt& l, const BigInt& r) { return Compare(l, r) <= 0; }
    friend bool operator>=(const BigInt& l, const BigInt& r) { return Compare(l, r) >= 0; }

    // Test output: the decimal value, or "null".
    friend void PrintTo(const BigInt& value, std::ostream* os);

private:
    explicit BigInt(std::shared_ptr<const Value> value) : m_value(std::move(value)) {}
    static std::shared_ptr<const Value> MakeSigned(int64_t number);
    static std::shared_ptr<const Value> MakeUnsigned(uint64_t number);
    static std::shared_ptr<const Value> MakeValue(DigitsArray digits,
                                                  std::optional<std::string> stringWrapper);
    const Value& Get() const; // ArgumentNullException("this") when absent

    std::shared_ptr<const Value> m_value;
};

} // namespace tessivane
