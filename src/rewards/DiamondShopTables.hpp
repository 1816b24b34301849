#pragma once

// DiamondShopTables: the diamond shop's prices and the dice board's prizes,
// as the scene's data file gives them.

#include "rewards/BoardSquare.hpp"

#include <cstdint>
#include <vector>

namespace tessivane {

struct DiamondShopTables {
    // One coin pack: `price` diamonds buy LevelFormulaAssist x multiplier / divisor coins.
    struct CoinPack {
        std::int32_t price = 0;
        std::int32_t multiplier = 1;
        std::int32_t divisor = 1;
    };
    // One time rush: `price` diamonds buy `minutes` of automatic income.
    struct TimeRush {
        std::int32_t price = 0;
        std::int32_t minutes = 0;
    };

    std::vector<std::int32_t> DiamondPrize; // diamonds
    std::vector<std::int32_t> GoldPrize;    // percent of the office-level price
    std::vector<std::int32_t> TimePrize;    // minutes of automatic income
    std::vector<std::int32_t> TicketPrize;  // tickets
    std::vector<BoardSquare> board;         // the ring of squares, in board order

    std::vector<CoinPack> coinPacks;   // buttons 1, 2, 3
    std::vector<TimeRush> timeRushes;  // buttons 1, 2, 3
    std::vector<std::int32_t> colours; // colour scheme bought by buttons 1, 2, 3
    std::int32_t colourBalanceNeeded = 1000;
    std::int32_t colourPrice = 100;
    std::int32_t ticketPrice = 1; // diamonds per ticket

    std::int32_t dieFaces = 5;       // a roll is 1 to dieFaces
    std::int32_t rollsPerRefill = 3; // rolls given back when the countdown ends
    std::int32_t refillSeconds = 3600;
};

} // namespace tessivane
