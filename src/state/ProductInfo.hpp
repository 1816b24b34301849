#pragma once

// ProductInfo: the summary of one run (its product, picture and earnings).
//
// A plain value record; a run that has not happened yet shows picture 6.
// The member order is the stored order.

#include "numbers/BigInt.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tessivane {

struct ProductInfo {
    static constexpr std::int32_t NoRunImage = 6;

    std::optional<std::string> Name = std::string();
    std::int32_t Image = NoRunImage;
    BigInt totalCashEarned = BigInt(0);
};

} // namespace tessivane
