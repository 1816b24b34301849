#pragma once

// BoardSquare: what one square of the dice board pays: a kind of prize and
// the entry of that kind's prize table it reads. A square that pays tickets
// once a franchise is unlocked pays coins from `coinEntry` before that.

#include <cstddef>

namespace tessivane {

struct BoardSquare {
    enum class Prize {
        Diamonds,       // DiamondPrize[entry]
        TimeRush,       // TimePrize[entry] minutes of automatic income
        Coins,          // GoldPrize[entry] percent of the office-level price
        TicketsOrCoins, // TicketPrize[entry], else GoldPrize[coinEntry]
    };

    Prize prize = Prize::Diamonds;
    std::size_t entry = 0;
    std::size_t coinEntry = 0;
};

} // namespace tessivane
