/*
 * Holds a fixed table of cultures and one process-wide pointer to the entry in use. Lookups by
 * name scan the table and return references into it, and switching the current culture just stores
 * the address of the entry found. This works because the table is built once, on first use, and is
 * never changed afterwards.
 */
#include "base/Culture.hpp"

#include "base/ArgumentException.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

namespace tessivane {
namespace {

// Names of different length never match. The casts are needed because std::tolower is undefined
// for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The culture in use; points into the table of known cultures, which lives
// for the whole process.
std::atomic<const Culture*>& CurrentSlot() {
    // Being a local static, the slot is set up on first use, and its call to Get builds the table
    // first, so start-up order between source files does not matter.
    static std::atomic<const Culture*> slot{&Culture::Get("en-US")};
    return slot;
}

} // namespace

// The general pattern is joined from the members, since the parameters have been moved from by
// then; the two patterns must therefore stay declared before it.
Culture::Culture(std::string name, std::string shortDatePattern, std::string longTimePattern,
                 std::string amDesignator, std::string pmDesignator, std::string decimalSeparator)
    : m_name(std::move(name)), m_shortDatePattern(std::move(shortDatePattern)),
      m_longTimePattern(std::move(longTimePattern)),
      m_generalPattern(m_shortDatePattern + " " + m_longTimePattern),
      m_amDesignator(std::move(amDesignator)), m_pmDesignator(std::move(pmDesignator)),
      m_decimalSeparator(std::move(decimalSeparator)) {}

const std::vector<Culture>& Culture::Known() {
    // The invariant culture must stay first, because Invariant() returns the front entry.
    static const std::vector<Culture> known = {
        Culture("", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM", "."),
        Culture("en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", "."),
        Culture("en-GB", "dd/MM/yyyy", "HH:mm:ss", "am", "pm", "."),
        Culture("de-DE", "dd.MM.yyyy", "HH:mm:ss", "", "", ","),
        Culture("ja-JP", "yyyy/MM/dd", "H:mm:ss", "\u5348\u524D", "\u5348\u5F8C", "."),
    };
    return known;
}

const Culture& Culture::Invariant() {
    return Known().front();
}

const Culture& Culture::Get(std::string_view name) {
    // This alias is not in the table; the empty name is, and is found by the loop.
    if (SameName(name, "invariant")) {
        return Invariant();
    }
    for (const Culture& culture : Known()) {
        if (SameName(culture.Name(), name)) {
            return culture;
        }
    }
    std::string known;
    for (const std::string& available : AvailableNames()) {
        // The quotes keep the invariant culture's empty name visible in the list.
        known += (known.empty() ? "" : ", ") + ("\"" + available + "\"");
    }
    throw ArgumentException("Culture \"" + std::string(name) +
                                "\" is not supported; known cultures: " + known + ".",
                            "name");
}

std::vector<std::string> Culture::AvailableNames() {
    std::vector<std::string> names;
    for (const Culture& culture : Known()) {
        names.push_back(culture.Name());
    }
    return names;
}

const Culture& Culture::Current() {
    return *CurrentSlot().load();
}

void Culture::SetCurrent(std::string_view name) {
    // Get throws on an unknown name before the store happens, so the current culture is then
    // unchanged. References taken earlier from Current() keep naming the old culture.
    CurrentSlot().store(&Get(name));
}

} // namespace tessivane
