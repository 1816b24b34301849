#pragma once

// IndexOutOfRangeException: an index lies outside its array or text.

#include "base/Exception.hpp"

namespace tessivane {

class IndexOutOfRangeException : public Exception {
public:
    explicit IndexOutOfRangeException(
        const std::string& message = "Index was outside the bounds of the array.",
        const std::string& paramName = {})
        : Exception(message, paramName) {}
};

} // namespace tessivane
