#pragma once

// IBigIntParse: what the text display needs from the money notation, so that
// it holds the formatter by reference without knowing its table.

#include "numbers/BigInt.hpp"

#include <string>

namespace tessivane {

class IBigIntParse {
public:
    virtual ~IBigIntParse() = default;

    // The short notation of `number`.
    virtual std::string Parse(const BigInt& number) const = 0;

protected:
    IBigIntParse() = default;
    IBigIntParse(const IBigIntParse&) = default;
    IBigIntParse& operator=(const IBigIntParse&) = default;
    IBigIntParse(IBigIntParse&&) = default;
    IBigIntParse& operator=(IBigIntParse&&) = default;
};

} // namespace tessivane
