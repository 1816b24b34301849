#pragma once

// SaveJsonError: a JSON text that does not describe a save record.
//
// The message starts with the member's path in the record, e.g.
// "gameInfo.missionList[1].cashReward: expected a decimal integer text, found 12.5".

#include "base/Exception.hpp"

#include <string>

namespace tessivane {

class SaveJsonError : public Exception {
public:
    explicit SaveJsonError(const std::string& message) : Exception(message) {}
};

} // namespace tessivane
