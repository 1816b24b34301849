/*
 * Fills the shop's tables from a data file and stops with an exception at the first value that
 * breaks a rule, so the caller gets complete tables or none. The prize tables have to be read
 * first, because each board square names an entry in one of them and is checked against that
 * table's size. Lists of fixed length have their count checked before their entries are read by
 * index.
 */
#include "scene/DiamondShopData.hpp"

#include "scene/DataChecks.hpp"

#include <limits>

namespace tessivane {

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The cast keeps the value as long as the caller's bounds fit 32 bits, which the default upper
// bound sees to at the top end.
std::int32_t Whole(const DataFile& file, const std::string& field, std::int64_t least,
                   std::int64_t most = kInt32Max) {
    return static_cast<std::int32_t>(WholeNumber(file, field, least, most));
}

// An empty array gives an empty table without an error; it is refused later, in EntryOf, if a
// square refers to it.
std::vector<std::int32_t> Table(const DataFile& file, const std::string& field) {
    std::vector<std::int32_t> table;
    for (std::size_t i = 0; i < file.Count(field); ++i) {
        table.push_back(Whole(file, Element(field, i), 0));
    }
    return table;
}

void RequireCount(const DataFile& file, const std::string& field, std::size_t count) {
    if (file.Count(field) != count) {
        file.Fail(field, file.At(field), std::to_string(count) + " entries");
    }
}

std::size_t EntryOf(const DataFile& file, const std::string& field,
                    const std::vector<std::int32_t>& table) {
    // Without this case the range below would be 0 to -1, which no number can meet, and the
    // message would not tell why. A table of 4 entries accepts 0 to 3.
    if (table.empty()) {
        file.Fail(field, file.At(field), "an entry of a prize table that has entries");
    }
    return static_cast<std::size_t>(
        WholeNumber(file, field, 0, static_cast<std::int64_t>(table.size()) - 1));
}

// The four prize tables in `tables` must already be filled. `field` is a path such as "board.3",
// to which the member names are added.
BoardSquare ReadSquare(const DataFile& file, const std::string& field,
                       const DiamondShopTables& tables) {
    BoardSquare square;
    const std::string prize = file.String(field + ".prize");
    if (prize == "diamonds") {
        square.prize = BoardSquare::Prize::Diamonds;
        square.entry = EntryOf(file, field + ".entry", tables.DiamondPrize);
    } else if (prize == "timeRush") {
        square.prize = BoardSquare::Prize::TimeRush;
        square.entry = EntryOf(file, field + ".entry", tables.TimePrize);
    } else if (prize == "coins") {
        square.prize = BoardSquare::Prize::Coins;
        square.entry = EntryOf(file, field + ".entry", tables.GoldPrize);
    } else if (prize == "ticketsOrCoins") {
        square.prize = BoardSquare::Prize::TicketsOrCoins;
        square.entry = EntryOf(file, field + ".entry", tables.TicketPrize);
        // This kind alone needs two indexes, one into the tickets and one into the coins; a
        // coinEntry on another kind of square is not looked at.
        square.coinEntry = EntryOf(file, field + ".coinEntry", tables.GoldPrize);
    } else {
        file.Fail(field + ".prize", file.At(field + ".prize"),
                  "one of diamonds, timeRush, coins, ticketsOrCoins");
    }
    return square;
}

} // namespace

DiamondShopTables DiamondShopData::From(const DataFile& file) {
    DiamondShopTables tables;
    tables.DiamondPrize = Table(file, "prizes.diamonds");
    tables.GoldPrize = Table(file, "prizes.coinPercent");
    tables.TimePrize = Table(file, "prizes.timeMinutes");
    tables.TicketPrize = Table(file, "prizes.tickets");

    RequireCount(file, "board", kSquares);
    for (std::size_t i = 0; i < kSquares; ++i) {
        tables.board.push_back(ReadSquare(file, Element("board", i), tables));
    }

    RequireCount(file, "coinPacks", kButtons);
    for (std::size_t i = 0; i < kButtons; ++i) {
        const std::string pack = Element("coinPacks", i);
        // The divisor starts at 1 so that zero is refused before anything can divide by it.
        tables.coinPacks.push_back({Whole(file, pack + ".price", 0),
                                    Whole(file, pack + ".multiplier", 0),
                                    Whole(file, pack + ".divisor", 1)});
    }
    RequireCount(file, "timeRushes", kButtons);
    for (std::size_t i = 0; i < kButtons; ++i) {
        const std::string rush = Element("timeRushes", i);
        tables.timeRushes.push_back(
            {Whole(file, rush + ".price", 0), Whole(file, rush + ".minutes", 0)});
    }

    RequireCount(file, "specialColours.colours", kButtons);
    for (std::size_t i = 0; i < kButtons; ++i) {
        tables.colours.push_back(
            Whole(file, Element("specialColours.colours", i), 0, kSchemes - 1));
    }
    tables.colourBalanceNeeded = Whole(file, "specialColours.balanceNeeded", 0);
    tables.colourPrice = Whole(file, "specialColours.price", 0);
    // Equal amounts pass: with balanceNeeded 50 a price of 50 is accepted and 51 refused. A
    // balance that reaches the needed amount therefore covers the price.
    if (tables.colourPrice > tables.colourBalanceNeeded) {
        file.Fail("specialColours.price", file.At("specialColours.price"),
                  "no more than specialColours.balanceNeeded");
    }
    tables.ticketPrice = Whole(file, "ticketPrice", 1);
    // The upper bound stops one short of the 32-bit maximum, so faces + 1 still fits.
    tables.dieFaces = Whole(file, "dice.faces", 1, kInt32Max - 1);
    tables.rollsPerRefill = Whole(file, "dice.rollsPerRefill", 1);
    tables.refillSeconds = Whole(file, "dice.refillSeconds", 1);
    return tables;
}

} // namespace tessivane
