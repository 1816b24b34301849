#pragma once

// DiamondShopData: reads data/diamondshop.json into the shop's tables.
//
//   prizes.diamonds / coinPercent / timeMinutes / tickets   prize tables, >= 0
//   board[]        {prize: diamonds|timeRush|coins|ticketsOrCoins, entry, coinEntry?};
//                  every entry must exist in its table
//   coinPacks[3]   {price, multiplier, divisor >= 1}
//   timeRushes[3]  {price, minutes}
//   specialColours {colours[3] (scheme 0-11), balanceNeeded, price}
//   ticketPrice    diamonds per ticket, >= 1
//   dice           {faces >= 1, rollsPerRefill >= 1, refillSeconds >= 1}

#include "rewards/DiamondShopTables.hpp"
#include "scene/DataFile.hpp"

namespace tessivane {

class DiamondShopData {
public:
    static constexpr std::size_t kButtons = 3;   // packs, rushes and colours per row
    static constexpr std::int32_t kSchemes = 12; // colour schemes 0-11
    static constexpr std::size_t kSquares = 12;  // squares of the board

    // Reads and validates; throws DataFileError naming the field and the value.
    static DiamondShopTables From(const DataFile& file);
};

} // namespace tessivane
