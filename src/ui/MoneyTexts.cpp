/*
 * Caches formatted money texts in two layers: a quick lookup by object identity, then one by hash
 * and numeric value, which formats on a miss. Both layers belong to one notation and are emptied
 * when another is passed.
 */
#include "ui/MoneyTexts.hpp"

#include "numbers/IBigIntParse.hpp"

namespace tessivane {

const std::string& MoneyTexts::Format(const IBigIntParse& notation, const BigInt& value) {
    if (m_notation != &notation) {
        m_entries.clear();
        m_seen.clear();
        m_notation = &notation;
    }
    if (const auto seen = m_seen.find(value.Identity()); seen != m_seen.end()) {
        return *seen->second.text;
    }
    const std::string& text = Lookup(notation, value);
    if (m_seen.size() >= MostSeen) {
        m_seen.clear();
    }
    if (value.Identity() != nullptr) {
        // The pointer survives later inserts, since rehashing does not move the map's elements;
        // clearing m_entries ends it, and also any reference returned earlier.
        m_seen.emplace(value.Identity(), Seen{value, &text});
    }
    return text;
}

const std::string& MoneyTexts::Lookup(const IBigIntParse& notation, const BigInt& value) {
    const std::int32_t hash = value.GetHashCode();
    const auto [first, last] = m_entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second.value == value) {
            return it->second.text;
        }
    }
    if (m_entries.size() >= MostKept) {
        m_entries.clear();
        m_seen.clear(); // they point into the entries
    }
    return m_entries.emplace(hash, Entry{value, notation.Parse(value)})->second.text;
}

} // namespace tessivane
