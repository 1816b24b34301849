/*
 * Turns a data file into the milestone tables and stops at the first value that breaks a rule,
 * passing its field to Fail. From reads both ladders before the letter list, because ReadLadder
 * adds the letter bonuses it meets to one shared total that the list must match. ReadLadder hands
 * each bonus to ReadBonus, and ReadLetter reads the prizes. The checks sit beside the reads, so
 * tables are returned only once all have passed.
 */
#include "scene/MilestoneData.hpp"

#include "scene/DataChecks.hpp"

#include <array>
#include <limits>
#include <utility>

namespace tessivane {

namespace {

// Held as 64 bits to serve as a WholeNumber bound; thresholds checked against it fit the narrowing
// cast in ReadLadder.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kFranchises = 5;

// The object's single key picks the kind and its value gives the amount: {"multiply": 3} becomes
// {Multiply, 3}, while {"rows": true} becomes {Rows, 0}.
MilestoneBonus ReadBonus(const DataFile& file, const std::string& field) {
    const nlohmann::json& node = file.At(field);
    // The size test also guards node.begin() below, which has no element to refer to in an empty
    // object.
    if (!node.is_object() || node.size() != 1) {
        file.Fail(field, node, "an object with one bonus");
    }
    const std::string kind = node.begin().key();
    const std::string member = field + "." + kind;
    using Kind = MilestoneBonus::Kind;
    static const std::array<std::pair<const char*, Kind>, 4> flags = {{
        {"letter", Kind::Letter},
        {"achievement", Kind::Achievement},
        {"rows", Kind::Rows},
        {"rate", Kind::Rate},
    }};
    for (const auto& [name, flagKind] : flags) {
        if (kind == name) {
            // A flag is switched off by leaving it out, so {"rows": false} fails instead of being
            // read as no bonus.
            if (!node.begin()->is_boolean() || !node.begin()->get<bool>()) {
                file.Fail(member, *node.begin(), "true");
            }
            return {flagKind, 0};
        }
    }
    if (kind == "multiply") {
        return {Kind::Multiply, WholeNumber(file, member, 1, kInt32Max)};
    }
    if (kind == "coins") {
        return {Kind::Coins,
                WholeNumber(file, member, 0, std::numeric_limits<std::int64_t>::max())};
    }
    if (kind == "franchise") {
        return {Kind::Franchise, WholeNumber(file, member, 1, kFranchises)};
    }
    file.Fail(field, node, "one of multiply, coins, franchise, letter, achievement, rows, rate");
}

std::vector<MilestoneStep> ReadLadder(const DataFile& file, const std::string& field,
                                      const std::string& countName, std::size_t& letters) {
    std::vector<MilestoneStep> ladder;
    for (std::size_t i = 0; i < file.Count(field); ++i) {
        const std::string step = Element(field, i);
        MilestoneStep read;
        read.threshold =
            static_cast<std::int32_t>(WholeNumber(file, step + "." + countName, 1, kInt32Max));
        // Thresholds must rise strictly: 10, 25, 25 fails at the third step. The empty test comes
        // first because back() needs an element.
        if (!ladder.empty() && read.threshold <= ladder.back().threshold) {
            file.Fail(step + "." + countName, file.At(step + "." + countName),
                      "more than the step before (" + std::to_string(ladder.back().threshold) +
                          ")");
        }
        read.title = file.String(step + ".title");
        read.bonusText = file.String(step + ".bonusText");
        for (std::size_t b = 0; b < file.Count(step + ".bonus"); ++b) {
            read.bonuses.push_back(ReadBonus(file, Element(step + ".bonus", b)));
            if (read.bonuses.back().kind == MilestoneBonus::Kind::Letter) {
                ++letters;
            }
        }
        ladder.push_back(std::move(read));
    }
    return ladder;
}

LetterPrize ReadLetter(const DataFile& file, const std::string& field) {
    using Kind = LetterPrize::Kind;
    static const std::array<std::pair<const char*, Kind>, 3> kinds = {{
        {"diamonds", Kind::Diamonds},
        {"tickets", Kind::Tickets},
        {"coins", Kind::Coins},
    }};
    LetterPrize prize;
    bool found = false;
    // The loop goes on after a match so that a second prize is noticed: with tickets and coins
    // both present, it fails on coins.
    for (const auto& [name, kind] : kinds) {
        if (file.Has(field + "." + name)) {
            if (found) {
                file.Fail(field, file.At(field), "one prize");
            }
            found = true;
            prize.kind = kind;
            const std::int64_t most =
                kind == Kind::Coins ? std::numeric_limits<std::int64_t>::max() : kInt32Max;
            prize.amount = WholeNumber(file, field + "." + name, 0, most);
        }
    }
    if (!found) {
        file.Fail(field, file.At(field), "one of diamonds, tickets, coins");
    }
    // Optional, and no prize in itself: an object with only franchiseHint has already failed
    // above.
    if (file.Has(field + ".franchiseHint")) {
        const nlohmann::json& hint = file.At(field + ".franchiseHint");
        if (!hint.is_boolean()) {
            file.Fail(field + ".franchiseHint", hint, "true or false");
        }
        prize.franchiseHint = hint.get<bool>();
    }
    return prize;
}

bool IsPackageId(const std::string& id) {
    // The empty test is needed because find_first_not_of returns npos for an empty string too.
    return !id.empty() &&
           id.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.") == std::string::npos;
}

} // namespace

MilestoneTables MilestoneData::From(const DataFile& file) {
    MilestoneTables tables;
    std::size_t letters = 0;
    tables.tapLadder = ReadLadder(file, "tapLadder", "taps", letters);
    tables.officeLadder = ReadLadder(file, "officeLadder", "level", letters);
    for (std::size_t i = 0; i < file.Count("letters"); ++i) {
        tables.letters.push_back(ReadLetter(file, Element("letters", i)));
    }
    // With two letter bonuses on the tap ladder and three on the office ladder, the list needs
    // exactly five entries.
    if (tables.letters.size() != letters) {
        file.Fail("letters", file.At("letters"),
                  std::to_string(letters) + " letters, one for each the ladders deliver");
    }
    tables.franchiseHintSeconds = file.Float("franchiseHintSeconds");
    // Written as a negated >= so that NaN, which is never >= anything, fails too.
    if (!(tables.franchiseHintSeconds >= 0.0f)) {
        file.Fail("franchiseHintSeconds", file.At("franchiseHintSeconds"), "0 seconds or more");
    }
    // The id goes into the store link: only the characters a package name has.
    tables.packageId = file.String("ratingPackageId");
    if (!IsPackageId(tables.packageId)) {
        file.Fail("ratingPackageId", file.At("ratingPackageId"),
                  "a package name of letters, digits, '_' and '.'");
    }
    return tables;
}

} // namespace tessivane
