/*
 * Loads the three price tables and checks each one's length before its entries are tested by
 * index. DataFile has already refused values of the wrong kind, so what is left here are the rules
 * between and on the numbers.
 */
#include "scene/EconomyTables.hpp"

#include "scene/DataFileError.hpp"

#include <string>

namespace tessivane {

namespace {

void RequireSize(const DataFile& file, const std::string& field, std::size_t size,
                 std::size_t least) {
    if (size < least) {
        file.Fail(field, file.At(field),
                  "at least " + std::to_string(least) + " entries, found " + std::to_string(size));
    }
}

std::string Item(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

} // namespace

EconomyTables EconomyTables::From(const DataFile& file) {
    EconomyTables tables;

    const std::string timeField = "floorTimeTable.timeRef";
    tables.timeRef = file.FloatArray(timeField);
    RequireSize(file, timeField, tables.timeRef.size(), kTimeSteps);
    for (std::size_t i = 0; i < tables.timeRef.size(); ++i) {
        // A positive number too small for a float, such as 1e-60, has become 0 by now and is
        // refused too.
        if (!(tables.timeRef[i] > 0.0F)) {
            file.Fail(Item(timeField, i), file.At(timeField)[i], "a cycle time above 0 seconds");
        }
        // Starts at 2, so step 1 is not compared with step 0. Times of 5, 9, 8 pass; 5, 9, 9 fail
        // at index 2.
        if (i >= 2 && !(tables.timeRef[i] < tables.timeRef[i - 1])) {
            file.Fail(Item(timeField, i), file.At(timeField)[i],
                      "a cycle time below the one of step " + std::to_string(i - 1));
        }
    }

    const std::string discountField = "discountLevelReference";
    tables.discountLevelReference = file.IntArray(discountField);
    RequireSize(file, discountField, tables.discountLevelReference.size(), kDiscountLevels);
    // Level 0 is left out, so its divisor may be 0 or less.
    for (std::size_t level = 1; level < kDiscountLevels; ++level) {
        if (tables.discountLevelReference[level] <= 0) {
            file.Fail(Item(discountField, level), file.At(discountField)[level],
                      "a divisor above 0");
        }
    }

    const std::string priceField = "LevelPrice";
    tables.levelPrice = file.UnsignedArray(priceField);
    RequireSize(file, priceField, tables.levelPrice.size(), kTabledOfficeLevels);
    return tables;
}

} // namespace tessivane
