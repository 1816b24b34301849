#pragma once

// OverflowException: a value does not fit the type or buffer it must go into.

#include "base/Exception.hpp"

namespace tessivane {

class OverflowException : public Exception {
public:
    explicit OverflowException(
        const std::string& message = "Arithmetic operation resulted in an overflow.",
        const std::string& paramName = {})
        : Exception(message, paramName) {}
};

} // namespace tessivane
