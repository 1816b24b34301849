#pragma once

// UiDataError: a data file of the display (pictures, sound list) is missing,
// malformed or holds a value the game cannot use. The message names the
// file, the field and the value; ParamName() is the field's path
// ("sounds[3].volume").

#include "base/Exception.hpp"

#include <string>

namespace tessivane {

class UiDataError : public Exception {
public:
    UiDataError(const std::string& file, const std::string& field, const std::string& problem)
        : Exception(file + ": " + (field.empty() ? std::string{} : "field '" + field + "' ") +
                        problem,
                    field) {}
};

} // namespace tessivane
