// The diamond shop's tables as shipped, and the errors a wrong value gives.

#include "scene/DiamondShopData.hpp"

#include "scene/DataFileError.hpp"
#include "scene/SpoiledDataFile.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

// Pins the shop's shipped numbers, then spoils them one at a time to see that
// DiamondShopData::From refuses each. The first test reads the real file and compares prices,
// times and board entries, so a deliberate change of the data has to be made here too. The refusal
// cases pass a JSON pointer, a replacement value and the expected field to the shared
// ExpectRefused helper.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

TEST(DiamondShopDataTest, ShippedTablesSellAtTheListedPrices) {
    const DiamondShopTables tables =
        DiamondShopData::From(DataFile::Read(kDataDir / "diamondshop.json"));
    // These two sizes are asserted because the lines below index up to board[10] and coinPacks[2];
    // a shorter table stops the test here instead of being read past its end.
    ASSERT_EQ(tables.board.size(), 12U);
    ASSERT_EQ(tables.coinPacks.size(), 3U);
    EXPECT_EQ(tables.coinPacks[0].price, 5);
    EXPECT_EQ(tables.coinPacks[2].price, 20);
    EXPECT_EQ(tables.timeRushes[1].minutes, 720);
    // Scheme numbers count from 0, so with twelve schemes these are the last three. The case
    // NoSuchScheme uses 12, the first number past them.
    EXPECT_EQ(tables.colours, (std::vector<std::int32_t>{9, 10, 11}));
    EXPECT_EQ(tables.colourBalanceNeeded, 1000);
    EXPECT_EQ(tables.colourPrice, 100);
    EXPECT_EQ(tables.dieFaces, 5);
    EXPECT_EQ(tables.refillSeconds, 3600);
    // Square 3 pays the third diamond entry, square 10 the second time rush.
    EXPECT_EQ(tables.board[3].prize, BoardSquare::Prize::Diamonds);
    // Entries count from 0 within the table of their prize, so 2 is the third.
    EXPECT_EQ(tables.board[3].entry, 2U);
    EXPECT_EQ(tables.board[10].prize, BoardSquare::Prize::TimeRush);
    EXPECT_EQ(tables.board[10].entry, 1U);
}

class DiamondShopDataBadValueTest : public ::testing::TestWithParam<test::SpoiledValue> {};

TEST_P(DiamondShopDataBadValueTest, NamesTheFieldAndTheFile) {
    test::ExpectRefused("diamondshop.json", GetParam(),
                        [](const DataFile& file) { return DiamondShopData::From(file); });
}

// Some cases break a rule between two values: a colour price of 1001 is refused because the
// balance needed is only 1000. Others break a value's own limits, such as a zero divisor or half a
// second where whole seconds are expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiamondShopDataBadValueTest,
    ::testing::Values(
        test::SpoiledValue{"NegativePrize", "/prizes/diamonds/1", -2, "prizes.diamonds.1"},
        test::SpoiledValue{"EntryPastItsTable", "/board/4/entry", 4, "board.4.entry"},
        test::SpoiledValue{"UnknownPrize", "/board/0/prize", "car", "board.0.prize"},
        test::SpoiledValue{"ElevenSquares", "/board", nlohmann::json::array(), "board"},
        test::SpoiledValue{"ZeroDivisor", "/coinPacks/0/divisor", 0, "coinPacks.0.divisor"},
        test::SpoiledValue{"NoSuchScheme", "/specialColours/colours/2", 12,
                           "specialColours.colours.2"},
        test::SpoiledValue{"ChargeAboveBalance", "/specialColours/price", 1001,
                           "specialColours.price"},
        test::SpoiledValue{"FreeTickets", "/ticketPrice", 0, "ticketPrice"},
        test::SpoiledValue{"NoFaces", "/dice/faces", 0, "dice.faces"},
        test::SpoiledValue{"FractionSeconds", "/dice/refillSeconds", 0.5, "dice.refillSeconds"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace tessivane
