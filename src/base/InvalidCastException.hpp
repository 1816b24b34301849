#pragma once

// InvalidCastException: an object is not of the type the call needs.

#include "base/Exception.hpp"

namespace tessivane {

class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(const std::string& message = "Specified cast is not valid.",
                                  const std::string& paramName = {})
        : Exception(message, paramName) {}
};

} // namespace tessivane
