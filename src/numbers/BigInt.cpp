/*
 * Implements signed integers of unlimited size as two's complement words, lowest word first, held
 * behind a shared pointer to a const Value; a new result gets new storage instead of editing an
 * operand's. An operation refuses null operands, reads their words through View (sign-extended) or
 * Magnitude (absolute value), and fills a Builder or a DigitsArray with at least one word to spare
 * for the sign. Finish and the storage constructor then settle m_dataUsed, on which comparison,
 * equality and hashing rely. Multiplication and division run on magnitudes and get their sign back
 * through Negate. Text and byte input build magnitude words first, and the narrowing conversions
 * go through decimal text.
 */
#include "numbers/BigInt.hpp"

#include "base/ArgumentNullException.hpp"
#include "base/ArgumentOutOfRangeException.hpp"
#include "base/DivideByZeroException.hpp"
#include "base/IndexOutOfRangeException.hpp"
#include "base/InvalidCastException.hpp"
#include "base/OverflowException.hpp"
#include "numbers/BigIntLimbs.hpp"
#include "numbers/BigIntWords.hpp"
#include "numbers/Carry.hpp"
#include "numbers/Scratch.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace tessivane {

namespace words = bigint_words;

namespace {

// Wrapper text given to values that the storage constructor or the Builder makes. It is a fixed
// word and not the number's digits, so the digits of such a value have to come from ToString.
constexpr std::string_view StorageTypeName = "DigitsArray";

// Out of line and cold, so that the checks before every operation stay a
// compare and a branch.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowAbsent(const char* name) {
    throw ArgumentNullException(name);
}

// Call this before touching an operand: GetDigitsArray and IsNegative go through Get, which would
// name "this" in the exception instead of the parameter at fault.
void RequirePresent(const BigInt& value, const char* name) {
    if (value.IsNull()) {
        ThrowAbsent(name);
    }
}

// Needed by the divisions with output parameters, which have no step that puts a sign back.
// SingleDivide and MultiDivide call it after their zero test, so a zero divisor is reported ahead
// of a negative dividend.
void RequireNonNegative(const BigInt& value, const char* name) {
    if (value.IsNegative()) {
        throw ArgumentOutOfRangeException(name, "The value must not be negative.");
    }
}

// Sign-extended reading of a storage: words at or above m_dataUsed read as
// the sign word. m_dataUsed never exceeds Count (FromStorage checks it).
struct View {
    // Borrowed from the DigitsArray: the view must not outlive it, nor be used after its words are
    // resized.
    const uint32_t* data;
    int32_t used;
    uint32_t sign;

    explicit View(const DigitsArray& digits)
        : data(digits.m_data.data()), used(std::clamp(digits.m_dataUsed, 0, digits.Count())),
          sign(digits.SignWord()) {}
    // The index is 64 bits wide because RightShift adds a word shift to it and may ask far beyond
    // the storage, where the sign word answers. It must not be negative: that would pass the
    // comparison and read before the data.
    uint32_t operator[](int64_t index) const {
        return index < used ? data[static_cast<std::size_t>(index)] : sign;
    }
};

// For counts and indices already known to be non-negative; a negative one would turn into a huge
// size.
std::size_t Size(int32_t count) {
    return static_cast<std::size_t>(count);
}

// Two words as one 64-bit limb (low word first) and back.
uint64_t LoadPair(const uint32_t* words) {
    // Put together by shifts, so the result does not depend on the machine's byte order or on
    // alignment: the words 1, 2 give 0x0000000200000001.
    return static_cast<uint64_t>(words[0]) | (static_cast<uint64_t>(words[1]) << 32);
}
void StorePair(uint32_t* words, uint64_t pair) {
    words[0] = static_cast<uint32_t>(pair);
    words[1] = static_cast<uint32_t>(pair >> 32);
}

// out[0 .. both) = a op b over the words both operands have, two words
// (one 64-bit limb) at a time and four limbs a step, so that the carry or
// borrow stays in the machine's flags from one limb to the next. Step is
// carry::AddCarry or carry::SubtractBorrow; returns its last carry.
template <unsigned char (*Step)(unsigned char, uint64_t, uint64_t, uint64_t*)>
unsigned char CombinePairs(const View& a, const View& b, uint32_t* out, int32_t both) {
    // `both` must be even and no larger than either used count, because the words are read
    // straight from data, without the sign extension of View's operator[].
    unsigned char carry = 0;
    int32_t i = 0;
    for (; i + 8 <= both; i += 8) {
        // The four results wait here until the chain is through, so that no store comes between
        // two links of the carry.
        std::array<uint64_t, 4> limbs{};
        for (int32_t k = 0; k < 4; ++k) {
            carry = Step(carry, LoadPair(a.data + i + 2 * k), LoadPair(b.data + i + 2 * k),
                         &limbs[static_cast<std::size_t>(k)]);
        }
        for (int32_t k = 0; k < 4; ++k) {
            StorePair(out + i + 2 * k, limbs[static_cast<std::size_t>(k)]);
        }
    }
    // Up to three limbs remain. With both = 14 the loop above takes words 0 to 7 and this one the
    // pairs at 8, 10 and 12.
    for (; i < both; i += 2) {
        uint64_t limb = 0;
        carry = Step(carry, LoadPair(a.data + i), LoadPair(b.data + i), &limb);
        StorePair(out + i, limb);
    }
    return carry;
}

// out[0 .. count) = a + b, sign-extended: by limbs while both operands have
// them, then word by word.
void AddWords(const View& a, const View& b, uint32_t* out, int32_t count) {
    // Rounded down to an even count for CombinePairs. With 5 and 8 used words it is 4; from word 4
    // on, the loop below reads through the sign extension.
    const int32_t both = std::min(a.used, b.used) & ~1;
    uint64_t wide = CombinePairs<carry::AddCarry>(a, b, out, both);
    for (int32_t i = both; i < count; ++i) {
        // At most 2 * (2^32 - 1) + 1, which 64 bits hold easily, so the carry left after the shift
        // is 0 or 1. The carry out of the last word is dropped, as two's complement wants: -1 + 1
        // leaves zeros everywhere.
        wide += static_cast<uint64_t>(a[i]) + b[i];
        out[i] = static_cast<uint32_t>(wide);
        wide >>= DigitsArray::DataSizeBits;
    }
}

// out[0 .. count) = a - b, sign-extended, as AddWords.
void SubtractWords(const View& a, const View& b, uint32_t* out, int32_t count) {
    const int32_t both = std::min(a.used, b.used) & ~1;
    uint64_t owed = CombinePairs<carry::SubtractBorrow>(a, b, out, both);
    for (int32_t i = both; i < count; ++i) {
        const uint64_t x = a[i];
        // Kept in 64 bits because b[i] plus the borrow can reach 2^32. With a[i] = 0, b[i] =
        // 0xFFFFFFFF and a borrow of 1, the word written is 0 and a borrow of 1 goes on.
        const uint64_t y = static_cast<uint64_t>(b[i]) + owed;
        out[i] = static_cast<uint32_t>(x - y);
        owed = x < y ? 1 : 0;
    }
}

// The magnitude of a value as Abs gives it: the value itself when it is
// non-negative, otherwise its negation (kept alive in `holder`).
struct Magnitude {
    BigInt holder = BigInt::Null();
    const DigitsArray* digits = nullptr;

    // For a non-negative value `digits` points into the caller's BigInt, which must stay alive and
    // unchanged while the magnitude is in use. For a negative one it points into `holder`.
    explicit Magnitude(const BigInt& value) {
        if (value.IsNegative()) {
            holder = BigInt::Negate(value);
            digits = &holder.GetDigitsArray();
        } else {
            digits = &value.GetDigitsArray();
        }
    }
    // A storage that uses no words (only a stored record can say so) reads
    // as one zero word.
    const uint32_t* Words() const { return RawUsed() == 0 ? &ZeroWord : digits->m_data.data(); }
    int32_t Used() const { return std::max(RawUsed(), 1); }
    int32_t RawUsed() const { return std::clamp(digits->m_dataUsed, 0, digits->Count()); }
    static constexpr uint32_t ZeroWord = 0;
    // Used words with zero words above the value trimmed (at least one).
    int32_t Significant() const { return words::SignificantLength(Words(), Used()); }
};

// Three-way comparison exactly as the ordering operators define it: sign,
// then used word count, then words from the top.
int CompareStorage(const DigitsArray& a, const DigitsArray& b) {
    const bool aNegative = a.IsNegative();
    if (aNegative != b.IsNegative()) {
        return aNegative ? -1 : 1;
    }
    if (a.m_dataUsed != b.m_dataUsed) {
        const bool aLonger = a.m_dataUsed > b.m_dataUsed;
        // More used words mean a larger magnitude, so among negative values the longer one is the
        // smaller. With both negative and a longer, the two flags are equal and the answer is -1.
        return (aLonger != aNegative) ? 1 : -1;
    }
    const View va(a);
    const View vb(b);
    // With equal sign and length, unsigned word order is also the order of negative values: -2
    // ends in 0xFFFFFFFE and -1 in 0xFFFFFFFF, so -2 compares as less.
    for (int32_t i = a.m_dataUsed - 1; i >= 0; --i) {
        if (va[i] != vb[i]) {
            return va[i] < vb[i] ? -1 : 1;
        }
    }
    return 0;
}

// The DigitsArray constructor adds a word to the size it is given, hence the one less here.
DigitsArray ZeroStorage(int32_t words) {
    return DigitsArray(words - 1);
}

// Storage of `count` words holding the first `count` words of `source`.
DigitsArray StorageOf(const std::vector<uint32_t>& source, int32_t count) {
    DigitsArray digits = ZeroStorage(count);
    // When `count` exceeds the source, the words above stay zero. Callers that ask for spare words
    // count on this to get a non-negative value even if the source's top bit is set.
    std::copy_n(source.begin(), std::min<std::size_t>(source.size(), Size(count)),
                digits.m_data.begin());
    return digits;
}

// Shared body of BitwiseAnd, BitwiseOr and Xor. Operands of different length need no padding,
// since the shorter one reads as its sign: -1 AND a longer positive value meets ones all the way
// up and leaves that value.
template <typename Op>
BigInt Bitwise(const BigInt& leftSide, const BigInt& rightSide, Op op) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    const DigitsArray& a = leftSide.GetDigitsArray();
    const DigitsArray& b = rightSide.GetDigitsArray();
    const int32_t size = std::max(a.m_dataUsed, b.m_dataUsed);
    DigitsArray result(size, size);
    const View va(a);
    const View vb(b);
    // The word above the used ones is combined too, so that the sign of the
    // stored result is the sign of the two's complement result.
    for (int32_t i = 0; i < result.Count(); ++i) {
        result.m_data[Size(i)] = op(va[i], vb[i]);
    }
    return BigInt(std::move(result));
}

// --- text ---

constexpr std::string_view Alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

// ASCII white space, independent of the locale. A space between digits is not trimmed and is
// refused later by DigitValues.
bool IsTrimmedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// FromText keeps this result as the value's wrapper, so " ff " is remembered as "FF". Text of
// nothing but white space comes back empty, which FromText refuses.
std::string UpperTrimmed(std::string_view digits) {
    std::size_t begin = 0;
    std::size_t end = digits.size();
    while (begin < end && IsTrimmedSpace(digits[begin])) {
        ++begin;
    }
    while (end > begin && IsTrimmedSpace(digits[end - 1])) {
        --end;
    }
    std::string text(digits.substr(begin, end - begin));
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Digit values of the text after the optional sign; refuses bad characters
// and digits not below the radix.
std::vector<uint32_t> DigitValues(std::string_view text, int32_t radix) {
    std::vector<uint32_t> values(text.size());
    const auto limit = static_cast<uint32_t>(radix);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Letters first become values from 10 up; anything else wraps to a
        // value no radix reaches.
        const uint32_t digit =
            c <= '9' ? static_cast<uint32_t>(c - '0') : static_cast<uint32_t>(c - 'A') + 10u;
        // The second test is needed for the characters between '9' and 'A': ':' would come out as
        // 58 - 65 + 10 = 3 and pass as a digit. Characters below '0' need no such test, as '/'
        // wraps to 4294967295.
        if (digit >= limit || (c > '9' && c < 'A')) {
            throw ArgumentOutOfRangeException("digits");
        }
        values[i] = digit;
    }
    return values;
}

// Used words of the leading digit's term d * radix^(n-1) of a parsed text
// whose value uses totalUsed words. The lower digits add less than
// radix^(n-1) <= d * radix^(n-1), so the term uses totalUsed or one word
// fewer: its logarithm decides, and the exact term settles the values too
// near a word boundary for the logarithm.
int32_t LeadTermUsed(const std::vector<uint32_t>& values, uint32_t radix, int32_t totalUsed) {
    if (values[0] == 0) {
        return 1;
    }
    // Example: "4294967296" in radix 10 has totalUsed 2 and a boundary of 32. Its leading term 4 *
    // 10^9 has 2 + 9 * 3.3219 = 31.897 bits, so it uses one word, and the lower digits alone carry
    // the value into the second.
    const double bits =
        std::log2(static_cast<double>(values[0])) +
        static_cast<double>(values.size() - 1) * std::log2(static_cast<double>(radix));
    const double boundary = 32.0 * static_cast<double>(totalUsed - 1);
    constexpr double Margin = 1e-6;
    if (bits < boundary - Margin) {
        return totalUsed - 1;
    }
    if (bits > boundary + Margin) {
        return totalUsed;
    }
    // Reached by exact powers on a boundary, such as "100000000" in radix 16: 0 + 8 * 4 = 32 bits
    // against a boundary of 32. The real product is 2^32, which uses two words.
    std::vector<uint32_t> leadTerm = words::Power(radix, values.size() - 1);
    words::MultiplySmall(leadTerm, values[0]);
    return words::SignificantLength(leadTerm.data(), static_cast<int32_t>(leadTerm.size()));
}

// The storage that the digit-by-digit sum leaves: the last step adds the
// leading digit's term to the sum of the lower digits, so the result has the
// larger of their used word counts plus one asked for (the term's, unless
// the leading digit is zero); a negative text is then negated.
DigitsArray ParsedStorage(const std::vector<uint32_t>& values, int32_t radix, bool negative) {
    if (values.empty()) {
        // Only a sign: the negation of zero is a fresh zero.
        DigitsArray zero(3);
        zero.ResetDataUsed();
        return zero;
    }
    const auto base = static_cast<uint32_t>(radix);
    const std::vector<uint32_t> total = words::FromDigits(values.data(), values.size(), base);
    const int32_t totalUsed =
        words::SignificantLength(total.data(), static_cast<int32_t>(total.size()));

    DigitsArray result;
    if (!negative) {
        const int32_t leadUsed = LeadTermUsed(values, base, totalUsed);
        // leadUsed is totalUsed or one less, so adding 2 leaves at least one zero word above the
        // value, and it reads as non-negative even when its top bit is set. For "4294967296" this
        // gives 1 + 2 = 3 words, of which the value needs two.
        result = StorageOf(total, (values[0] == 0 ? totalUsed : leadUsed) + 2);
    } else if (words::IsZero(total)) {
        // Text such as "-0" or "-000" ends here and gets the same fresh zero as a lone sign.
        result = DigitsArray(3);
    } else {
        // The two spare words are zero before the negation and all ones after it, which makes the
        // sign: "-1" goes from the words 1, 0, 0 to three times 0xFFFFFFFF.
        result = StorageOf(total, totalUsed + 2);
        words::NegateInPlace(result.m_data.data(), result.m_data.size());
    }
    result.ResetDataUsed();
    return result;
}

// Magnitude words of a value (trimmed), for conversion to text.
std::vector<uint32_t> MagnitudeWords(const BigInt& value) {
    const Magnitude magnitude(value);
    return {magnitude.Words(), magnitude.Words() + magnitude.Significant()};
}

// Appends digits lowest first and uses up `mag`; a zero `mag` appends nothing. The radix must be
// at least 2, which ToString checks, because with 1 the first loop would not end. That loop finds
// the largest power of the radix that fits a word, so one long division yields several digits:
// 16^7, or 7 digits, for radix 16.
void AppendChunks(std::vector<uint32_t>& mag, std::string& reversed, uint32_t radix) {
    uint32_t chunkBase = radix;
    int chunkDigits = 1;
    while (static_cast<uint64_t>(chunkBase) * radix <= std::numeric_limits<uint32_t>::max()) {
        chunkBase *= radix;
        ++chunkDigits;
    }
    while (!words::IsZero(mag)) {
        uint32_t chunk = words::DivideSmall(mag, chunkBase);
        const bool last = words::IsZero(mag);
        // Lower chunks keep their leading zeros while the top one drops them. 0x10000000 in radix
        // 16 splits into a chunk of 0, written as seven zeros, and a last chunk of 1, written as a
        // single digit.
        for (int i = 0; i < chunkDigits && (!last || chunk != 0); ++i) {
            reversed.push_back(Alphabet[chunk % radix]);
            chunk /= radix;
        }
    }
}

// The whole text must be consumed. from_chars accepts a minus sign for signed types alone, so a
// negative value asked for as unsigned fails here and surfaces as an OverflowException.
template <typename T>
T ParseDecimal(const std::string& text, const char* typeName) {
    T result{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw OverflowException(std::string("Value was either too large or too small for ") +
                                typeName + ".");
    }
    return result;
}

// Converts by way of the decimal text, in two range checks: the parse catches what exceeds Wide,
// the comparison what exceeds Narrow. 40000 as an Int16 parses as int64_t and is then refused for
// being above 32767.
template <typename Narrow, typename Wide>
Wide ParseNarrow(const BigInt& value, const char* typeName) {
    RequirePresent(value, "value");
    const Wide wide = ParseDecimal<Wide>(value.ToString(10), typeName);
    if constexpr (!std::is_same_v<Narrow, Wide>) {
        if (wide < std::numeric_limits<Narrow>::min() ||
            wide > std::numeric_limits<Narrow>::max()) {
            throw OverflowException(std::string("Value was either too large or too small for ") +
                                    typeName + ".");
        }
    }
    return wide;
}

// --- division ---

// Quotient and remainder of non-negative magnitudes, each built in the
// storage that the one-word and the long division give it. Either output
// may be left out (nullptr) when the caller needs only the other.
void DivideSingleWord(const Magnitude& dividend, uint32_t divisor, BigInt* quotient,
                      BigInt* remainder) {
    const uint32_t* u = dividend.Words();
    const int32_t used = dividend.Significant();
    uint64_t rest = 0;
    if (quotient != nullptr) {
        // The top quotient word is zero when the dividend's top word is below the divisor. The
        // words 0, 5 divided by 7 start with 5 < 7, so the quotient has one word; the two added
        // words still leave room for the zero the loop writes at used - 1.
        const int32_t quotientWords = used - 1 + (u[used - 1] >= divisor ? 1 : 0);
        BigInt::Builder q(quotientWords + 2);
        uint32_t* out = q.Words();
        for (int32_t i = used; i-- > 0;) {
            // `rest` is below the divisor at each step, so n / divisor is below 2^32 and the cast
            // loses nothing.
            const uint64_t n = (rest << 32) | u[i];
            out[i] = static_cast<uint32_t>(n / divisor);
            rest = n % divisor;
        }
        *quotient = q.Finish();
    } else {
        for (int32_t i = used; i-- > 0;) {
            rest = ((rest << 32) | u[i]) % divisor;
        }
    }
    if (remainder != nullptr) {
        // At least two words, so that a remainder with its top bit set, such as 0xFFFFFFF0, has a
        // word above it to show that it is not negative.
        BigInt::Builder r(dividend.digits->Count() + 1);
        r.Words()[0] = static_cast<uint32_t>(rest);
        *remainder = r.Finish();
    }
}

// A dividend of two to four words by a divisor of two (top word not zero),
// read as machine integers: the quotient of a 128-bit value by a 64-bit
// one, in two division steps. q gets nu - 1 words, r two.
void DivideByOneLimb(const uint32_t* u, int32_t nu, const uint32_t* v, uint32_t* q, uint32_t* r) {
    // Words the dividend lacks read as zero; with two words the whole upper limb is 0 and only the
    // second division step does any work.
    std::array<uint32_t, 4> padded{};
    std::copy_n(u, nu, padded.begin());
    const uint64_t d = LoadPair(v);
    const uint64_t high = LoadPair(padded.data() + 2);
    uint64_t rest = 0;
    // Schoolbook division in 64-bit digits: the upper limb is reduced first, and high % d < d
    // guarantees that the second quotient fits into one limb.
    const uint64_t low = bigint_limbs::DivideWide(high % d, LoadPair(padded.data()), d, &rest);
    if (q != nullptr) {
        // The quotient is below 2^(32 (nu - 1)) as the divisor is at least 2^32.
        std::array<uint32_t, 4> words{};
        StorePair(words.data(), low);
        StorePair(words.data() + 2, high / d);
        std::copy_n(words.begin(), nu - 1, q);
    }
    if (r != nullptr) {
        StorePair(r, rest);
    }
}

void DivideLong(const Magnitude& dividend, const Magnitude& divisor, BigInt* quotient,
                BigInt* remainder) {
    const int32_t nu = dividend.Significant();
    const int32_t nv = divisor.Significant();
    std::optional<BigInt::Builder> q;
    if (quotient != nullptr) {
        q.emplace(dividend.digits->Count() + 2);
    }
    // A dividend shorter than the divisor fills just nu of the nv words, so the remaining ones
    // have to be zero from the start.
    Scratch<uint32_t, 64> r(remainder != nullptr ? Size(nv) : 0u, true);
    uint32_t* qWords = q ? q->Words() : nullptr;
    uint32_t* rWords = remainder != nullptr ? r.data() : nullptr;
    if (nu < nv) {
        if (rWords != nullptr) {
            std::copy_n(dividend.Words(), nu, rWords);
        }
    } else if (nv == 1) {
        // MultiDivide sends one-word divisors here as well, and a divisor can use more words than
        // are significant. DivideSmall works in place, hence the copy of the dividend.
        std::vector<uint32_t> words(dividend.Words(), dividend.Words() + nu);
        const uint32_t rest = words::DivideSmall(words, divisor.Words()[0]);
        if (qWords != nullptr) {
            std::copy(words.begin(), words.end(), qWords);
        }
        if (rWords != nullptr) {
            rWords[0] = rest;
        }
    } else if (nv == 2 && nu <= 4) {
        DivideByOneLimb(dividend.Words(), nu, divisor.Words(), qWords, rWords);
    } else {
        // What remains is a divisor of three or more words, or one of two words under a dividend
        // of more than four.
        words::DivideLong(dividend.Words(), nu, divisor.Words(), nv, qWords, rWords);
    }
    if (q) {
        *quotient = q->Finish();
    }
    if (remainder != nullptr) {
        // The remainder is often shorter than the divisor. One word is added above it, as
        // otherwise a remainder of 0x80000000 would read as negative.
        const int32_t used = words::SignificantLength(rWords, nv);
        BigInt::Builder rest(used + 1);
        std::copy_n(rWords, used, rest.Words());
        *remainder = rest.Finish();
    }
}

// The four-operand division on magnitudes: a zero dividend gives two fresh
// zeros, a one-word divisor takes the one-word route.
void DivideMagnitudes(const Magnitude& dividend, const Magnitude& divisor, BigInt* quotient,
                      BigInt* remainder) {
    // Tested before the divisor, so zero by zero returns two zeros from here. The two-operand
    // Divide and Modulus throw in that case because they test the divisor themselves.
    if (dividend.digits->IsZero()) {
        if (quotient != nullptr) {
            *quotient = BigInt();
        }
        if (remainder != nullptr) {
            *remainder = BigInt();
        }
        return;
    }
    if (divisor.digits->m_dataUsed == 1) {
        if (divisor.Words()[0] == 0) {
            throw DivideByZeroException();
        }
        DivideSingleWord(dividend, divisor.Words()[0], quotient, remainder);
    } else {
        // The word scan finds a divisor whose used words are zero although its used count is not
        // 1. Such a storage can come in through FromStorage, which takes the count as given.
        if (divisor.digits->IsZero() || words::IsZero(divisor.Words(), divisor.Used())) {
            throw DivideByZeroException();
        }
        DivideLong(dividend, divisor, quotient, remainder);
    }
}

} // namespace

// --- construction ---

std::shared_ptr<const BigInt::Value> BigInt::MakeValue(DigitsArray digits,
                                                       std::optional<std::string> stringWrapper) {
    return std::make_shared<const Value>(std::move(digits), std::move(stringWrapper));
}

std::shared_ptr<const BigInt::Value> BigInt::MakeSigned(int64_t number) {
    DigitsArray digits(3, 0);
    const bool negative = number < 0;
    // A negative number never shifts down to 0, since the sign bit moves in from above; the bound
    // on Count() ends the loop. -5 fills the storage with 0xFFFFFFFB and then 0xFFFFFFFF up to the
    // top, a complete sign extension.
    while (number != 0 && digits.m_dataUsed < digits.Count()) {
        digits.m_data[Size(digits.m_dataUsed)] = static_cast<uint32_t>(number);
        number >>= DigitsArray::DataSizeBits;
        ++digits.m_dataUsed;
    }
    digits.ResetDataUsed();
    // The wrapper records the sign and not the number: 42 gets "0" and -42 gets "-1".
    return MakeValue(std::move(digits), std::string(negative ? "-1" : "0"));
}

std::shared_ptr<const BigInt::Value> BigInt::MakeUnsigned(uint64_t number) {
    DigitsArray digits(3, 0);
    // Ends after at most two words, so the words above stay zero and a number with bit 63 set
    // remains positive.
    while (number != 0 && digits.m_dataUsed < digits.Count()) {
        digits.m_data[Size(digits.m_dataUsed)] = static_cast<uint32_t>(number);
        number >>= DigitsArray::DataSizeBits;
        ++digits.m_dataUsed;
    }
    digits.ResetDataUsed();
    return MakeValue(std::move(digits), std::string("0"));
}

BigInt::BigInt() : m_value(MakeValue(DigitsArray(1, 1), std::string("0"))) {}

BigInt::BigInt(std::string_view digits, int32_t radix) : BigInt(FromText(digits, radix)) {}

// FromBytes counts in int32_t, so the length is capped there; a longer array is read from its
// start up to that many bytes.
BigInt::BigInt(const std::vector<uint8_t>& array)
    : BigInt(FromBytes(&array, 0,
                       static_cast<int32_t>(std::min<std::size_t>(
                           array.size(), std::numeric_limits<int32_t>::max())))) {}

BigInt::BigInt(const std::vector<uint8_t>& array, int32_t length)
    : BigInt(FromBytes(&array, 0, length)) {}

BigInt::BigInt(const std::vector<uint8_t>& array, int32_t offset, int32_t length)
    : BigInt(FromBytes(&array, offset, length)) {}

// The caller need not set m_dataUsed correctly, since it is counted anew here. What matters is
// that the top word already carries the sign.
BigInt::BigInt(DigitsArray digits) {
    if (digits.m_data.empty()) {
        throw ArgumentException("The storage holds no words.", "digits");
    }
    digits.ResetDataUsed();
    auto value = std::make_shared<Value>();
    value->m_digits = std::move(digits);
    value->m_StringWrapper.emplace(StorageTypeName.data(), StorageTypeName.size());
    m_value = std::move(value);
}

// The words are written directly into the Value that Finish publishes, which saves a copy. With
// Contents::Overwritten they start out undefined, so the caller has to write each one, as AddWords
// and SubtractWords do.
BigInt::Builder::Builder(int32_t words, Contents contents) : m_value(std::make_shared<Value>()) {
    if (contents == Contents::Zeroed) {
        m_value->m_digits.m_data.resize(Size(words), 0u);
    } else {
        m_value->m_digits.m_data.resize_for_overwrite(Size(words));
    }
}

// Ends the building: m_value moves into the result, so the builder and any pointer obtained from
// Words() must not be used for writing afterwards.
BigInt BigInt::Builder::Finish() {
    m_value->m_digits.ResetDataUsed();
    m_value->m_StringWrapper.emplace(StorageTypeName.data(), StorageTypeName.size());
    return BigInt(std::shared_ptr<const Value>(std::move(m_value)));
}

BigInt BigInt::FromText(const std::optional<std::string_view>& digits, int32_t radix) {
    const std::string_view given = digits.value_or(std::string_view());
    // Absent and empty text count as "0". This is decided before trimming, so text made of spaces
    // alone does not get the default and throws below.
    std::string text = UpperTrimmed(given.empty() ? std::string_view("0") : given);
    if (text.empty()) {
        throw IndexOutOfRangeException();
    }
    // A minus is the one sign understood; a '+' goes on to DigitValues and is refused there. A
    // lone "-" leaves no digits, which ParsedStorage turns into zero.
    const bool negative = text[0] == '-';
    const std::vector<uint32_t> values =
        DigitValues(std::string_view(text).substr(negative ? 1 : 0), radix);
    DigitsArray storage = ParsedStorage(values, radix, negative);
    return BigInt(MakeValue(std::move(storage), std::move(text)));
}

BigInt BigInt::FromBytes(const std::vector<uint8_t>* array, int32_t offset, int32_t length) {
    if (array == nullptr) {
        throw ArgumentNullException("array");
    }
    const auto size = static_cast<int64_t>(array->size());
    if (offset < 0 || offset > size || length > size) {
        throw ArgumentOutOfRangeException("offset");
    }
    // The subtraction is done in 64 bits; offset + length in int32_t could overflow before it was
    // compared.
    if (length < 0 || length > size - offset) {
        throw ArgumentOutOfRangeException("length");
    }
    const auto byteAt = [&](int32_t i) { return static_cast<uint32_t>((*array)[Size(i)]); };
    const int32_t leftOver = length & 3;
    const int32_t estSize = length / 4 + (leftOver != 0 ? 1 : 0);
    DigitsArray digits(estSize + 1, 0);
    // The bytes are an unsigned number, highest byte first, so words are gathered from the end.
    // For 01 02 03 04 05 this loop stores 0x02030405 as word 0, and the one byte left over becomes
    // word 1.
    for (int32_t i = offset + length - 1; i - offset >= 3; i -= 4) {
        digits.m_data[Size(digits.m_dataUsed)] =
            (byteAt(i - 3) << 24) | (byteAt(i - 2) << 16) | (byteAt(i - 1) << 8) | byteAt(i);
        ++digits.m_dataUsed;
    }
    uint32_t accumulator = 0;
    for (int32_t i = 0; i < leftOver; ++i) {
        accumulator = (accumulator << 8) | byteAt(offset + i);
    }
    // Without left-over bytes this writes 0 into the extra word that the storage has above its
    // estSize words. That spare word is also what keeps bytes such as FF FF FF FF positive.
    digits.m_data[Size(digits.m_dataUsed)] = accumulator;
    digits.ResetDataUsed();
    return BigInt(MakeValue(std::move(digits), std::nullopt));
}

// Unlike the other ways in, this one keeps m_dataUsed as stored and checks just its bounds. A
// count of 0 or one that includes surplus words is therefore possible, and code reading a storage
// has to cope with it.
BigInt BigInt::FromStorage(DigitsArray digits, std::optional<std::string> stringWrapper) {
    if (digits.m_data.empty()) {
        throw ArgumentOutOfRangeException("m_data", "The stored word array is empty.");
    }
    if (digits.m_dataUsed < 0 || digits.m_dataUsed > digits.Count()) {
        throw ArgumentOutOfRangeException(
            "m_dataUsed", "The stored m_dataUsed " + std::to_string(digits.m_dataUsed) +
                              " lies outside 0.." + std::to_string(digits.Count()) + ".");
    }
    return BigInt(MakeValue(std::move(digits), std::move(stringWrapper)));
}

// --- properties ---

const BigInt::Value& BigInt::Get() const {
    // The accessors below go through here, so using a null value throws instead of dereferencing
    // an empty pointer.
    if (m_value == nullptr) {
        ThrowAbsent("this");
    }
    return *m_value;
}

bool BigInt::IsNegative() const {
    return Get().m_digits.IsNegative();
}
bool BigInt::IsZero() const {
    return Get().m_digits.IsZero();
}
const DigitsArray& BigInt::GetDigitsArray() const {
    return Get().m_digits;
}
const std::optional<std::string>& BigInt::GetStringWrapper() const {
    return Get().m_StringWrapper;
}

// --- arithmetic ---

BigInt BigInt::Add(const BigInt& leftSide, const BigInt& rightSide) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    const View a(leftSide.GetDigitsArray());
    const View b(rightSide.GetDigitsArray());
    // Two words beyond the longer operand: one can take a carry, the one above it the sign.
    // 0xFFFFFFFF + 1 ends as the words 0 and 1 with zero above them.
    const int32_t count =
        std::max(leftSide.GetDigitsArray().m_dataUsed, rightSide.GetDigitsArray().m_dataUsed) + 2;
    // The words may start undefined because AddWords writes all `count` of them.
    Builder result(count, Builder::Contents::Overwritten);
    AddWords(a, b, result.Words(), count);
    return result.Finish();
}

BigInt BigInt::Subtract(const BigInt& leftSide, const BigInt& rightSide) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    const View a(leftSide.GetDigitsArray());
    const View b(rightSide.GetDigitsArray());
    const int32_t count =
        std::max(leftSide.GetDigitsArray().m_dataUsed, rightSide.GetDigitsArray().m_dataUsed) + 2;
    Builder result(count, Builder::Contents::Overwritten);
    // A negative difference needs no extra step: in 0 - 1 the borrow runs through to the top word
    // and leaves ones throughout, which is -1.
    SubtractWords(a, b, result.Words(), count);
    return result.Finish();
}

BigInt BigInt::Increment(const BigInt& leftSide) {
    RequirePresent(leftSide, "leftSide");
    return Add(leftSide, BigInt(1));
}

BigInt BigInt::Decrement(const BigInt& leftSide) {
    RequirePresent(leftSide, "leftSide");
    return Subtract(leftSide, BigInt(1));
}

BigInt BigInt::Negate(const BigInt& leftSide) {
    RequirePresent(leftSide, "leftSide");
    const DigitsArray& operand = leftSide.GetDigitsArray();
    if (operand.IsZero()) {
        return {0};
    }
    const View view(operand);
    // Longer than the operand so that the negated value has room for its new sign. Negating -2^31
    // turns 0x80000000 with ones above into 0x80000000 with zeros above, which reads as positive
    // only thanks to those words.
    DigitsArray result(operand.m_dataUsed + 1, operand.m_dataUsed + 1);
    for (int32_t i = 0; i < result.Count(); ++i) {
        result.m_data[Size(i)] = ~view[i];
    }
    words::IncrementInPlace(result.m_data.data(), result.m_data.size());
    return BigInt(std::move(result));
}

BigInt BigInt::Abs(const BigInt& leftSide) {
    RequirePresent(leftSide, "leftSide");
    return leftSide.IsNegative() ? Negate(leftSide) : leftSide;
}

BigInt BigInt::Multiply(const BigInt& leftSide, const BigInt& rightSide) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    const bool negative = leftSide.IsNegative() != rightSide.IsNegative();
    const Magnitude a(leftSide);
    const Magnitude b(rightSide);
    // A product needs at most as many words as both factors together; the one added holds the
    // sign. 0xFFFFFFFF squared is 0xFFFFFFFE00000001, whose top bit would otherwise make it
    // negative.
    Builder result(a.digits->m_dataUsed + b.digits->m_dataUsed + 1);
    words::Multiply(a.Words(), a.Used(), b.Words(), b.Used(), result.Words());
    BigInt product = result.Finish();
    // Zero times a negative number comes here too; Negate returns zero for it.
    if (negative) {
        return Negate(product);
    }
    return product;
}

BigInt BigInt::Divide(const BigInt& leftSide, const BigInt& rightSide) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    if (rightSide.IsZero()) {
        throw DivideByZeroException();
    }
    const bool negative = leftSide.IsNegative() != rightSide.IsNegative();
    const Magnitude a(leftSide);
    const Magnitude b(rightSide);
    // A dividend smaller in magnitude gives 0 at once. Otherwise the magnitudes are divided and
    // the sign follows, which rounds towards zero: -7 / 2 is 7 / 2 = 3, negated to -3.
    if (CompareStorage(*a.digits, *b.digits) < 0) {
        return {0};
    }
    BigInt quotient = Null();
    DivideMagnitudes(a, b, &quotient, nullptr);
    if (negative) {
        return Negate(quotient);
    }
    return quotient;
}

BigInt BigInt::Modulus(const BigInt& leftSide, const BigInt& rightSide) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    if (rightSide.IsZero()) {
        throw DivideByZeroException();
    }
    // The remainder takes the dividend's sign and ignores the divisor's: -7 by 3 gives -1, and 7
    // by -3 gives 1. Together with the rounding of Divide, quotient * divisor + remainder is the
    // dividend again.
    const bool negative = leftSide.IsNegative();
    const BigInt dividend = Abs(leftSide);
    const Magnitude a(dividend);
    const Magnitude b(rightSide);
    if (CompareStorage(*a.digits, *b.digits) < 0) {
        return negative ? Negate(dividend) : dividend;
    }
    BigInt remainder = Null();
    DivideMagnitudes(a, b, nullptr, &remainder);
    if (negative) {
        return Negate(remainder);
    }
    return remainder;
}

void BigInt::Divide(const BigInt& leftSide, const BigInt& rightSide, BigInt& quotient,
                    BigInt& remainder) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    RequireNonNegative(leftSide, "leftSide");
    RequireNonNegative(rightSide, "rightSide");
    DivideMagnitudes(Magnitude(leftSide), Magnitude(rightSide), &quotient, &remainder);
}

void BigInt::SingleDivide(const BigInt& leftSide, const BigInt& rightSide, BigInt& quotient,
                          BigInt& remainder) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    // Just the lowest word serves as divisor, so the caller must pass a value that fits into one
    // word. 2^32 has a lowest word of 0 and is refused like zero.
    const uint32_t divisor = View(rightSide.GetDigitsArray())[0];
    if (rightSide.IsZero() || divisor == 0) {
        throw DivideByZeroException();
    }
    RequireNonNegative(leftSide, "leftSide");
    RequireNonNegative(rightSide, "rightSide");
    DivideSingleWord(Magnitude(leftSide), divisor, &quotient, &remainder);
}

void BigInt::MultiDivide(const BigInt& leftSide, const BigInt& rightSide, BigInt& quotient,
                         BigInt& remainder) {
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    const Magnitude divisor(rightSide);
    if (rightSide.IsZero() || words::IsZero(divisor.Words(), divisor.Used())) {
        throw DivideByZeroException();
    }
    RequireNonNegative(leftSide, "leftSide");
    RequireNonNegative(rightSide, "rightSide");
    // Goes to DivideLong without the shortcuts of DivideMagnitudes; that function copes with a
    // one-word divisor and with a zero dividend.
    DivideLong(Magnitude(leftSide), divisor, &quotient, &remainder);
}

// --- bits ---

BigInt BigInt::BitwiseAnd(const BigInt& leftSide, const BigInt& rightSide) {
    return Bitwise(leftSide, rightSide, [](uint32_t a, uint32_t b) { return a & b; });
}

BigInt BigInt::BitwiseOr(const BigInt& leftSide, const BigInt& rightSide) {
    return Bitwise(leftSide, rightSide, [](uint32_t a, uint32_t b) { return a | b; });
}

BigInt BigInt::Xor(const BigInt& leftSide, const BigInt& rightSide) {
    return Bitwise(leftSide, rightSide, [](uint32_t a, uint32_t b) { return a ^ b; });
}

BigInt BigInt::OnesComplement(const BigInt& leftSide) {
    RequirePresent(leftSide, "leftSide");
    const DigitsArray& operand = leftSide.GetDigitsArray();
    const View view(operand);
    // One word longer than the operand's storage. The words above the used ones read as the sign
    // and are inverted with the rest, so the result has the opposite sign: the complement of 5 is
    // -6.
    DigitsArray result(operand.Count());
    for (int32_t i = 0; i < result.Count(); ++i) {
        result.m_data[Size(i)] = ~view[i];
    }
    return BigInt(std::move(result));
}

BigInt BigInt::LeftShift(const BigInt& leftSide, int32_t shiftCount) {
    RequirePresent(leftSide, "leftSide");
    const DigitsArray& operand = leftSide.GetDigitsArray();
    // The operand's storage is copied (one word longer) and shifted whole;
    // it grows by the words the shifted value needs beyond it, keeping the
    // value's sign in its top word.
    const int32_t copyCount = operand.Count() + 1;
    const View view(operand);
    // A count of zero or less shifts nothing and gives an equal value in storage of its own. It
    // must not reach the code below, where a negative bitShift would make the shift distance
    // exceed 32.
    if (shiftCount <= 0 || operand.IsZero()) {
        DigitsArray copy = ZeroStorage(copyCount);
        for (int32_t i = 0; i < copyCount; ++i) {
            copy.m_data[Size(i)] = view[i];
        }
        return BigInt(std::move(copy));
    }
    const int64_t wordShift = shiftCount / DigitsArray::DataSizeBits;
    const int bitShift = shiftCount % DigitsArray::DataSizeBits;
    std::vector<uint32_t> shifted(Size(copyCount) + static_cast<std::size_t>(wordShift) + 1, 0u);
    // Runs one word past the copy so that bits pushed out of its top word are kept; the last
    // index, copyCount + wordShift, is the last word of `shifted`.
    for (int64_t i = 0; i < copyCount + 1; ++i) {
        // Each result word joins a word with the top bits of the one below it. For 0x01000000
        // shifted by 40, wordShift is 1 and bitShift 8: word 1 becomes 0 and word 2 becomes
        // 0x01000000 >> 24 = 1, which is 2^64. With bitShift 0 the pair moves by 32, which is
        // defined for 64 bits and yields the word itself.
        const uint64_t pair = (static_cast<uint64_t>(view[i]) << 32) | (i > 0 ? view[i - 1] : 0u);
        shifted[static_cast<std::size_t>(i + wordShift)] =
            static_cast<uint32_t>(pair >> (DigitsArray::DataSizeBits - bitShift));
    }
    const int32_t needed = words::TwosComplementLength(shifted, view.sign);
    const int32_t count = std::max(copyCount, needed);
    DigitsArray result = StorageOf(shifted, count);
    return BigInt(std::move(result));
}

BigInt BigInt::RightShift(const BigInt& leftSide, int32_t shiftCount) {
    RequirePresent(leftSide, "leftSide");
    const DigitsArray& operand = leftSide.GetDigitsArray();
    const int32_t copyCount = operand.Count() + 1;
    const View view(operand);
    const int64_t wordShift = shiftCount > 0 ? shiftCount / DigitsArray::DataSizeBits : 0;
    const int bitShift = shiftCount > 0 ? shiftCount % DigitsArray::DataSizeBits : 0;
    DigitsArray result = ZeroStorage(copyCount);
    for (int32_t i = 0; i < copyCount; ++i) {
        // Words above the value read as its sign, so negative values round down: -5 by 1 gives -3,
        // where Divide by 2 gives -2. A shift beyond the whole value leaves 0 or -1.
        const uint64_t pair =
            (static_cast<uint64_t>(view[i + wordShift + 1]) << 32) | view[i + wordShift];
        result.m_data[Size(i)] = static_cast<uint32_t>(pair >> bitShift);
    }
    return BigInt(std::move(result));
}

// --- comparison ---

bool operator==(const BigInt& l, const BigInt& r) {
    if (l.SameObject(r)) {
        return true;
    }
    // One null operand makes the values unequal instead of throwing, unlike the ordering operators
    // below.
    if (l.IsNull() || r.IsNull()) {
        return false;
    }
    // Equals looks at the used words and not at the sign, so the sign has to be settled here
    // first.
    if (l.IsNegative() != r.IsNegative()) {
        return false;
    }
    return l.Equals(r);
}

bool operator<(const BigInt& l, const BigInt& r) {
    RequirePresent(l, "leftSide");
    RequirePresent(r, "rightSide");
    return CompareStorage(l.GetDigitsArray(), r.GetDigitsArray()) < 0;
}

bool operator>(const BigInt& l, const BigInt& r) {
    RequirePresent(l, "leftSide");
    RequirePresent(r, "rightSide");
    return CompareStorage(l.GetDigitsArray(), r.GetDigitsArray()) > 0;
}

int32_t BigInt::Compare(const BigInt& leftSide, const BigInt& rightSide) {
    if (leftSide.SameObject(rightSide)) {
        return 0;
    }
    RequirePresent(leftSide, "leftSide");
    RequirePresent(rightSide, "rightSide");
    return CompareStorage(leftSide.GetDigitsArray(), rightSide.GetDigitsArray());
}

bool BigInt::Equals(const BigInt& other) const {
    if (other.IsNull()) {
        return false;
    }
    if (SameObject(other)) {
        return true;
    }
    const DigitsArray& a = GetDigitsArray();
    const DigitsArray& b = other.GetDigitsArray();
    // Spare words above the used ones do not count: 5 made from an int and 5 made from text have
    // storages of different size and are still equal. It is the used counts that have to agree.
    if (a.m_dataUsed != b.m_dataUsed) {
        return false;
    }
    const View va(a);
    const View vb(b);
    for (int32_t i = 0; i < a.m_dataUsed; ++i) {
        if (va[i] != vb[i]) {
            return false;
        }
    }
    return true;
}

bool BigInt::EqualsObject(const std::any& obj) const {
    if (!obj.has_value()) {
        return false;
    }
    // Only a BigInt matches; an int in the any is refused with an exception rather than compared.
    // An empty any is simply unequal.
    const auto* other = std::any_cast<BigInt>(&obj);
    if (other == nullptr) {
        throw InvalidCastException();
    }
    return Equals(*other);
}

// Folds the used words from the lowest up, the same words that Equals compares, so equal values
// get equal hashes. The multiplication is unsigned and wraps at 2^32 by design of the type.
int32_t BigInt::GetHashCode() const {
    const DigitsArray& digits = GetDigitsArray();
    const View view(digits);
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < digits.m_dataUsed; ++i) {
        hash = (hash ^ view[i]) * 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// --- conversion out ---

std::string BigInt::ToString(int32_t radix) const {
    const Value& value = Get();
    if (radix < 2 || radix > 36) {
        throw ArgumentOutOfRangeException("radix");
    }
    if (value.m_digits.IsZero()) {
        return "0";
    }
    const bool negative = value.m_digits.IsNegative();
    // A copy, because AppendChunks divides it down to zero while it takes the digits off.
    std::vector<uint32_t> mag = MagnitudeWords(*this);
    std::string reversed;
    // Room for the longest case: radix 2 needs 32 digits a word, and the extra one covers a sign.
    reversed.reserve(Size(static_cast<int32_t>(mag.size())) * 33);
    if (radix == 10) {
        words::AppendDecimalReversed(mag.data(), static_cast<int32_t>(mag.size()), reversed);
    } else {
        AppendChunks(mag, reversed, static_cast<uint32_t>(radix));
    }
    if (reversed.empty()) {
        reversed.push_back('0');
    }
    // A sign is written for radix 10 alone; in other radices the text is that of the magnitude, so
    // -255 in radix 16 reads "ff".
    if (radix == 10 && negative) {
        reversed.push_back('-');
    }
    return {reversed.rbegin(), reversed.rend()};
}

// Prints the stored two's complement words rather than the magnitude, in upper case, highest used
// word first. A negative value therefore begins with the bits of its own storage, unlike in
// ToString(16).
std::string BigInt::ToHexString() const {
    const DigitsArray& digits = GetDigitsArray();
    const View view(digits);
    if (digits.m_dataUsed <= 0) {
        throw IndexOutOfRangeException();
    }
    constexpr std::string_view HexDigits = "0123456789ABCDEF";
    std::string text;
    text.reserve(Size(digits.m_dataUsed) * 8);
    // Turning `padded` on at the first non-zero nibble keeps the zeros that follow it: 0xA0 prints
    // "A0". The shift == 0 test makes a zero word print one "0" instead of nothing.
    const auto appendWord = [&](uint32_t word, bool padded) {
        for (int shift = 28; shift >= 0; shift -= 4) {
            const uint32_t nibble = (word >> shift) & 0xFu;
            if (padded || nibble != 0 || shift == 0) {
                text.push_back(HexDigits[nibble]);
                padded = true;
            }
        }
    };
    appendWord(view[digits.m_dataUsed - 1], false); // "{0:X}": no leading zeros
    for (int32_t i = digits.m_dataUsed - 2; i >= 0; --i) {
        appendWord(view[i], true); // "{0:X8}"
    }
    return text;
}

int32_t BigInt::ToInt16(const BigInt& value) {
    return static_cast<int32_t>(ParseNarrow<int16_t, int64_t>(value, "an Int16"));
}
uint32_t BigInt::ToUInt16(const BigInt& value) {
    return static_cast<uint32_t>(ParseNarrow<uint16_t, uint64_t>(value, "a UInt16"));
}
int32_t BigInt::ToInt32(const BigInt& value) {
    return static_cast<int32_t>(ParseNarrow<int32_t, int64_t>(value, "an Int32"));
}
uint32_t BigInt::ToUInt32(const BigInt& value) {
    return static_cast<uint32_t>(ParseNarrow<uint32_t, uint64_t>(value, "a UInt32"));
}
int64_t BigInt::ToInt64(const BigInt& value) {
    return ParseNarrow<int64_t, int64_t>(value, "an Int64");
}
uint64_t BigInt::ToUInt64(const BigInt& value) {
    return ParseNarrow<uint64_t, uint64_t>(value, "a UInt64");
}

// --- engine serialisation hooks ---

void BigInt::OnAfterDeserialize() {
    // The stored text decides the value and the stored words are dropped. It is parsed as decimal,
    // with "0" for a missing or empty wrapper. Text that is not a decimal number makes the parse
    // throw, and m_value then stays as it was.
    const Value& value = Get();
    const std::optional<std::string>& stored = value.m_StringWrapper;
    std::string text = stored.has_value() && !stored->empty() ? *stored : std::string("0");
    const BigInt parsed(text, 10);
    m_value = MakeValue(parsed.GetDigitsArray(), std::move(text));
}

// Prints "null" for a null value, for which ToString would throw.
void PrintTo(const BigInt& value, std::ostream* os) {
    *os << (value.IsNull() ? std::string("null") : value.ToString(10));
}

} // namespace tessivane
