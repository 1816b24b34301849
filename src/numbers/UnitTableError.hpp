#pragma once

// UnitTableError: the notation's unit table file is missing, malformed, or
// holds a unit the formatter cannot use. The message names the file, the
// entry (index and unit), the field and the value; ParamName() is the
// field's path ("Definitions[3].DigitsToShow").

#include "base/Exception.hpp"

#include <string>

namespace tessivane {

class UnitTableError : public Exception {
public:
    UnitTableError(const std::string& file, const std::string& field, const std::string& problem)
        : Exception(file + ": " + (field.empty() ? std::string{} : field + ": ") + problem, field) {
    }
};

} // namespace tessivane
