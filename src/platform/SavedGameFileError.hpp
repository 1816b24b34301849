#pragma once

// SavedGameFileError: a slot file that is not a saved game we can read
// (damaged, too large, of another format). The message names the file.

#include <stdexcept>
#include <string>

namespace tessivane {

class SavedGameFileError : public std::runtime_error {
public:
    explicit SavedGameFileError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tessivane
