// The diamond shop's tables as shipped, and the errors a wrong value gives.

#include "scene/DiamondShopData.hpp"

#include "scene/DataFileError.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

nlohmann::json ValidDocument() {
    std::ifstream in(kDataDir / "diamondshop.json");
    return nlohmann::json::parse(in);
}

TEST(DiamondShopDataTest, ShippedTablesSellAtTheListedPrices) {
    const DiamondShopTables tables =
        DiamondShopData::From(DataFile::Read(kDataDir / "diamondshop.json"));
    ASSERT_EQ(tables.board.size(), 12U);
    ASSERT_EQ(tables.coinPacks.size(), 3U);
    EXPECT_EQ(tables.coinPacks[0].price, 5);
    EXPECT_EQ(tables.coinPacks[2].price, 20);
    EXPECT_EQ(tables.timeRushes[1].minutes, 720);
    EXPECT_EQ(tables.colours, (std::vector<std::int32_t>{9, 10, 11}));
    EXPECT_EQ(tables.colourBalanceNeeded, 1000);
    EXPECT_EQ(tables.colourPrice, 100);
    EXPECT_EQ(tables.dieFaces, 5);
    EXPECT_EQ(tables.refillSeconds, 3600);
    // Square 3 pays the third diamond entry, square 10 the second time rush.
    EXPECT_EQ(tables.board[3].prize, BoardSquare::Prize::Diamonds);
    EXPECT_EQ(tables.board[3].entry, 2U);
    EXPECT_EQ(tables.board[10].prize, BoardSquare::Prize::TimeRush);
    EXPECT_EQ(tables.board[10].entry, 1U);
}

struct BadValue {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* field;
};

class DiamondShopDataBadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(DiamondShopDataBadValueTest, NamesTheFieldAndTheValue) {
    nlohmann::json document = ValidDocument();
    document[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
    try {
        (void)DiamondShopData::From(DataFile("diamondshop.json", document));
        FAIL() << "accepted " << GetParam().value.dump();
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.ParamName(), GetParam().field);
        EXPECT_NE(std::string(error.what()).find("diamondshop.json"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiamondShopDataBadValueTest,
    ::testing::Values(
        BadValue{"NegativePrize", "/prizes/diamonds/1", -2, "prizes.diamonds.1"},
        BadValue{"EntryPastItsTable", "/board/4/entry", 4, "board.4.entry"},
        BadValue{"UnknownPrize", "/board/0/prize", "car", "board.0.prize"},
        BadValue{"ElevenSquares", "/board", nlohmann::json::array(), "board"},
        BadValue{"ZeroDivisor", "/coinPacks/0/divisor", 0, "coinPacks.0.divisor"},
        BadValue{"NoSuchScheme", "/specialColours/colours/2", 12, "specialColours.colours.2"},
        BadValue{"ChargeAboveBalance", "/specialColours/price", 1001, "specialColours.price"},
        BadValue{"FreeTickets", "/ticketPrice", 0, "ticketPrice"},
        BadValue{"NoFaces", "/dice/faces", 0, "dice.faces"},
        BadValue{"FractionSeconds", "/dice/refillSeconds", 0.5, "dice.refillSeconds"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace tessivane
