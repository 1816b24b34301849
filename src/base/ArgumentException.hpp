#pragma once

// ArgumentException: an argument has a value the call cannot take.

#include "base/Exception.hpp"

namespace tessivane {

class ArgumentException : public Exception {
public:
    explicit ArgumentException(
        const std::string& message = "Value does not fall within the expected range.",
        const std::string& paramName = {})
        : Exception(message, paramName) {}
};

} // namespace tessivane
