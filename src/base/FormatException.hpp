#pragma once

// FormatException: a text does not have the form the parser expects.

#include "base/Exception.hpp"

namespace tessivane {

class FormatException : public Exception {
public:
    explicit FormatException(
        const std::string& message = "Input string was not in a correct format.",
        const std::string& paramName = {})
        : Exception(message, paramName) {}
};

} // namespace tessivane
