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
    struct Entry {
        BigInt value;
        std::string text;
    };
    static constexpr std::size_t MostKept = 64;

    const IBigIntParse* m_notation = nullptr;
    std::unordered_multimap<std::int32_t, Entry> m_entries; // by the value's hash
};

} // namespace tessivane
