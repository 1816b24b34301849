#pragma once

// SaveRecordError: a well-formed stream that is not a save record of the
// game: the root is not a GameData, a class lacks a member, or a member
// holds another type than the record declares.
//
// The message names the class and member and what was expected and found,
// e.g. "GameInformation.totalCash: expected Class BigInt, found String".

#include "base/Exception.hpp"

#include <string>

namespace tessivane {

class SaveRecordError : public Exception {
public:
    explicit SaveRecordError(const std::string& message) : Exception(message) {}
};

} // namespace tessivane
