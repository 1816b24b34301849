/*
 * Finds a kept text by hash and then by equality, formatting only on a miss; the returned
 * reference lasts until a later call empties the table.
 */
#include "ui/MoneyTexts.hpp"

#include "numbers/IBigIntParse.hpp"

namespace tessivane {

const std::string& MoneyTexts::Format(const IBigIntParse& notation, const BigInt& value) {
    if (m_notation != &notation) {
        m_entries.clear();
        m_notation = &notation;
    }
    const std::int32_t hash = value.GetHashCode();
    const auto [first, last] = m_entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second.value == value) {
            return it->second.text;
        }
    }
    // Emptied before the insertion, so the reference returned below stays valid.
    if (m_entries.size() >= MostKept) {
        m_entries.clear();
    }
    return m_entries.emplace(hash, Entry{value, notation.Parse(value)})->second.text;
}

} // namespace tessivane
