#pragma once

// MoneyTexts: the short-notation texts of the money values shown lately, so
// that a value shown again (a price that did not change, the balance
// between two sales) is not formatted again. A value is found by its
// numeric value, whatever object holds it. The notation's unit table must
// not change while texts are kept for it (it is scene data, read at start).

#include "numbers/BigInt.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace tessivane {

class IBigIntParse;

class MoneyTexts {
public:
    // notation.Parse(value), from the texts kept when the value was shown
    // lately with the same notation.
    const std::string& Format(const IBigIntParse& notation, const BigInt& value);

private:
    // By the value's hash and numeric value; formatted when not kept.
    const std::string& Lookup(const IBigIntParse& notation, const BigInt& value);

    struct Entry {
        BigInt value;
        std::string text;
    };
    static constexpr std::size_t MostKept = 64;
    static constexpr std::size_t MostSeen = 256;

    // The text of a value object already looked up (values are immutable):
    // found without hashing or comparing its words. The handle keeps the
    // object, so its address is not reused meanwhile.
    struct Seen {
        BigInt value;
        const std::string* text = nullptr;
    };

    const IBigIntParse* m_notation = nullptr;
    std::unordered_multimap<std::int32_t, Entry> m_entries; // by the value's hash
    std::unordered_map<const void*, Seen> m_seen;           // by the value's identity
};

} // namespace tessivane
