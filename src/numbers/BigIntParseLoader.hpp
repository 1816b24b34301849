#pragma once

// BigIntParseLoader: reads the notation's unit table (data/units.json) into
// a BigIntParse and checks what the formatter relies on.
//
// The file is {"Definitions": [{"Unit": "K", "Digit": 4, "DigitsToShow": 4}, ...]}.
// Every entry needs a text Unit, a whole Digit >= 1 and a whole DigitsToShow
// between 1 and Digit, and the Digits must strictly ascend (a repeated Digit
// would hide the earlier unit). Unknown fields are refused so that a
// misspelt name cannot silently fall back to a default. Any fault throws
// UnitTableError naming the entry and the value.

#include "numbers/BigIntParse.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace tessivane {

class BigIntParseLoader {
public:
    BigIntParseLoader() = delete;

    static BigIntParse LoadFile(const std::filesystem::path& path);
    // `source` names the text in error messages.
    static BigIntParse LoadText(std::string_view text, const std::string& source);
};

} // namespace tessivane
