#pragma once

// ArgumentNullException: an argument that must be present is absent.

#include "base/ArgumentException.hpp"

namespace tessivane {

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName,
                                   const std::string& message = "Value cannot be null.")
        : ArgumentException(message + " (Parameter '" + paramName + "')", paramName) {}
};

} // namespace tessivane
