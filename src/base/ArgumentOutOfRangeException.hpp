#pragma once

// ArgumentOutOfRangeException: an argument lies outside the range the call accepts.

#include "base/ArgumentException.hpp"

namespace tessivane {

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        const std::string& paramName,
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message + " (Parameter '" + paramName + "')", paramName) {}
};

} // namespace tessivane
