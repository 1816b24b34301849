#pragma once

// LetterPrize: what collecting one letter pays.

#include <cstdint>

namespace tessivane {

struct LetterPrize {
    enum class Kind {
        Diamonds, // diamonds, counted into the all-time diamonds as well
        Tickets,
        Coins, // credited like earned money
    };

    Kind kind = Kind::Diamonds;
    std::int64_t amount = 0;
    bool franchiseHint = false; // also shows the franchise hint
};

} // namespace tessivane
