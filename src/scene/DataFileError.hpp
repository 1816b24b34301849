#pragma once

// DataFileError: a file under data/ is missing, malformed or holds a value
// the game cannot use. The message names the file, the field and the value;
// ParamName() is the field's path ("floorTimeTable.timeRef[3]").

#include "base/Exception.hpp"

#include <string>

namespace tessivane {

class DataFileError : public Exception {
public:
    DataFileError(const std::string& file, const std::string& field, const std::string& problem)
        : Exception(file + ": " + (field.empty() ? std::string{} : "field '" + field + "' ") +
                        problem,
                    field) {}
};

} // namespace tessivane
