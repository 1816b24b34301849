#pragma once

// DivideByZeroException: an integer division by zero.

#include "base/Exception.hpp"

namespace tessivane {

class DivideByZeroException : public Exception {
public:
    explicit DivideByZeroException(const std::string& message = "Attempted to divide by zero.",
                                   const std::string& paramName = {})
        : Exception(message, paramName) {}
};

} // namespace tessivane
