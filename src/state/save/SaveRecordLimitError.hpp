#pragma once

// SaveRecordLimitError: a record that decodes but holds a value larger than
// any game can produce (a BigInt of too many words, an over-long text or
// array). Such a record is refused as unreadable, as a malformed one is.
//
// The message names the member, its size and the limit, e.g.
// "GameInformation.totalCash: 100000 words, more than the 256 a record may hold".

#include "state/save/SaveRecordError.hpp"

#include <string>

namespace tessivane {

class SaveRecordLimitError : public SaveRecordError {
public:
    explicit SaveRecordLimitError(const std::string& message) : SaveRecordError(message) {}
};

} // namespace tessivane
