#pragma once

// Exception: the root of the base library's typed errors.
//
// Every error carries a message and, where the failing call had one, the
// name of the argument that was wrong ("rightSide", "digits", ...), so that
// callers and tests can tell which input was refused.

#include <stdexcept>
#include <string>
#include <utility>

namespace tessivane {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::string paramName = {})
        : std::runtime_error(message), m_paramName(std::move(paramName)) {}

    // The argument the error names; empty when it names none.
    const std::string& ParamName() const noexcept { return m_paramName; }

private:
    std::string m_paramName;
};

} // namespace tessivane
