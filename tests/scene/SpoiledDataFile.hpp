#pragma once

// SpoiledDataFile: an authored data file of data/ with one value replaced,
// for the tests of the errors a loader gives: the error must name the field
// and the file.

#include "scene/DataFile.hpp"
#include "scene/DataFileError.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tessivane::test {

struct SpoiledValue {
    const char* name;    // the test case
    const char* pointer; // JSON pointer of the value to replace
    nlohmann::json value;
    const char* field; // the field the error must name
};

// Loads data/`file` with `spoilt` applied through `load(const DataFile&)`.
template <typename Load>
void ExpectRefused(const std::string& file, const SpoiledValue& spoilt, Load load) {
    std::ifstream in(std::filesystem::path(TESSIVANE_DATA_DIR) / file);
    nlohmann::json document = nlohmann::json::parse(in);
    document[nlohmann::json::json_pointer(spoilt.pointer)] = spoilt.value;
    try {
        (void)load(DataFile(file, document));
        ADD_FAILURE() << "accepted " << spoilt.value.dump() << " at " << spoilt.pointer;
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.ParamName(), spoilt.field);
        EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
}

} // namespace tessivane::test
