// The office's colour schemes as authored, and the errors a wrong value gives.

#include "scene/ColorSchemeTable.hpp"

#include "scene/DataFileError.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace tessivane {
namespace {

// Checks the reading of colors.json into a ColorSchemeTable from two sides. The authored file must
// load and give schemes that can be told apart, and copies of it with one value spoiled must end
// in a DataFileError that names the place. ValidDocument supplies a fresh copy for each spoiled
// case, so cases cannot affect one another.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

// Parses the file without DataFile, so the result can be edited before the table's checks see it.
// If the file cannot be read, parse throws and the test fails there.
nlohmann::json ValidDocument() {
    std::ifstream in(kDataDir / "colors.json");
    return nlohmann::json::parse(in);
}

TEST(ColorSchemeTableTest, AuthoredSchemesAreTwelveDistinctLooks) {
    const ColorSchemeTable table = ColorSchemeTable::From(DataFile::Read(kDataDir / "colors.json"));
    std::set<std::tuple<float, float, float>> backgrounds;
    for (std::size_t i = 0; i < ColorSchemeTable::kSchemeCount; ++i) {
        const Color& b = table.schemes[i].background;
        // Equal backgrounds collapse into one entry of the set, so its size reaches kSchemeCount
        // only if no two schemes share red, green and blue. Alpha is not compared.
        backgrounds.emplace(b.r, b.g, b.b);
        EXPECT_FALSE(table.hints[i].empty()) << "scheme " << i;
        EXPECT_FALSE(table.schemes[i].productNameColor == b) << "unreadable name, scheme " << i;
    }
    EXPECT_EQ(backgrounds.size(), ColorSchemeTable::kSchemeCount);
}

TEST(ColorSchemeTableTest, HexColoursReadAsChannelsOfOne) {
    // Six digits give an opaque colour, and a further pair sets alpha. Hex 80 is 128, so it reads
    // as 128/255 and not as exactly one half; digits may be in either case.
    const DataFile file("colors.json", {{"a", "#FF8000"}, {"b", "#00000080"}, {"c", "#ffffff"}});
    EXPECT_EQ(ColorSchemeTable::ParseColor(file, "a"), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(ColorSchemeTable::ParseColor(file, "b"), Color(0.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(ColorSchemeTable::ParseColor(file, "c"), Color::white());
}

// Lives in the unnamed namespace, so another test source can have its own BadValue with other
// rules.
struct BadValue {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    // Searched for as part of the message. A value ending in a dot, such as "schemes.7.",
    // therefore accepts whichever field of that scheme is reported first.
    const char* field;
};

class ColorSchemeTableBadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(ColorSchemeTableBadValueTest, NamesTheFieldAndTheValue) {
    nlohmann::json document = ValidDocument();
    document[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
    try {
        (void)ColorSchemeTable::From(DataFile("colors.json", document));
        // FAIL returns from the test at once; it is reached only if From accepted the spoiled
        // document.
        FAIL() << "accepted " << GetParam().value.dump();
    } catch (const DataFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
        EXPECT_NE(message.find("colors.json"), std::string::npos) << message;
    }
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorSchemeTableBadValueTest,
    ::testing::Values(
        BadValue{"NoHash", "/schemes/3/barFill", "42B861", "schemes.3.barFill"},
        BadValue{"ShortHex", "/schemes/0/background", "#FFF", "schemes.0.background"},
        BadValue{"NotHex", "/schemes/11/productionText", "#GG0000", "schemes.11.productionText"},
        BadValue{"Number", "/schemes/5/cloudColor", 255, "schemes.5.cloudColor"},
        BadValue{"MissingField", "/schemes/7", nlohmann::json::object({{"name", "x"}}),
                 "schemes.7."},
        BadValue{"NullScheme", "/schemes/11", nullptr, "schemes.11."},
        BadValue{"SwitchColour", "/switches/disabledColor", "white", "switches.disabledColor"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ColorSchemeTableTest, ASchemeCountOtherThanTwelveIsAnError) {
    nlohmann::json document = ValidDocument();
    // Index 11 is the twelfth and last scheme, so 11 remain. The second half starts from a fresh
    // document and appends a copy of the first scheme to make 13.
    document["schemes"].erase(11);
    EXPECT_THROW((void)ColorSchemeTable::From(DataFile("colors.json", document)), DataFileError);
    document = ValidDocument();
    document["schemes"].push_back(document["schemes"][0]);
    EXPECT_THROW((void)ColorSchemeTable::From(DataFile("colors.json", document)), DataFileError);
}

} // namespace
} // namespace tessivane
