/*
 * Reads the price, multiplier and payout tables of the franchises, checks them, and later copies
 * them into a FranchiseManager. From fills a fresh object and returns it only after the last
 * check, so ApplyTo works on complete tables when it is called on that result.
 */
#include "scene/FranchiseData.hpp"

#include <algorithm>
#include <string>

namespace tessivane {

namespace {

// The exact length is settled before the copy, which would otherwise run past the end of the array
// or leave zeros in it.
template <std::size_t N>
std::array<std::int32_t, N> ReadExactly(const DataFile& file, const std::string& field) {
    const std::vector<std::int32_t> values = file.IntArray(field);
    if (values.size() != N) {
        file.Fail(field, file.At(field), std::to_string(N) + " entries");
    }
    std::array<std::int32_t, N> result{};
    std::copy(values.begin(), values.end(), result.begin());
    return result;
}

std::string Item(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

} // namespace

FranchiseData FranchiseData::From(const DataFile& file) {
    FranchiseData data;
    for (std::size_t f = 0; f < FranchiseManager::kFranchises; ++f) {
        // The file counts franchises from 1 and the arrays from 0: f = 0 reads "franchise1".
        const std::string entry = "franchises.franchise" + std::to_string(f + 1);

        const std::string priceField = entry + ".ticketPrice";
        data.prices.at(f) = ReadExactly<FranchiseManager::kMaxLevel>(file, priceField);
        for (std::size_t level = 0; level < data.prices.at(f).size(); ++level) {
            if (data.prices.at(f).at(level) < 0) {
                file.Fail(Item(priceField, level), file.At(priceField)[level],
                          "a ticket price of at least 0");
            }
        }

        const std::string multiplierField = entry + ".multiplier";
        data.multipliers.at(f) =
            ReadExactly<FranchiseManager::kMaxLevel + 1>(file, multiplierField);
        const FranchiseManager::Multipliers& multipliers = data.multipliers.at(f);
        if (multipliers[0] != 1) {
            file.Fail(Item(multiplierField, 0), file.At(multiplierField)[0], "1 at level 0");
        }
        for (std::size_t level = 1; level < multipliers.size(); ++level) {
            // Equal neighbours are refused as well: 1, 2, 2 fails at level 2.
            if (multipliers.at(level) <= multipliers.at(level - 1)) {
                file.Fail(Item(multiplierField, level), file.At(multiplierField)[level],
                          "a multiplier above the one of level " + std::to_string(level - 1));
            }
        }

        const std::string payOutField = entry + ".basePayOut";
        const std::string digits = file.String(payOutField);
        // The amount is a text so that it can exceed the built-in integer types. "0050" passes; an
        // empty text, "-5", "1.5" and "000" do not.
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            digits.find_first_not_of('0') == std::string::npos) {
            file.Fail(payOutField, file.At(payOutField), "decimal digits of an amount above 0");
        }
        // Payouts are stored at the franchise's own number, one place further than prices and
        // multipliers, so element 0 keeps its default.
        data.basePayOut.at(f + 1) = BigInt(digits);
    }
    return data;
}

void FranchiseData::ApplyTo(FranchiseManager& franchises) const {
    franchises._franchisePrice = prices;
    franchises._franchiseMultiplier = multipliers;
    franchises.basePayOut = basePayOut;
}

} // namespace tessivane
