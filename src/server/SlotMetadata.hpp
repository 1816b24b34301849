#pragma once

// SlotMetadata: what the server tells about one version of a saved-game
// slot. The summary fields (player, company, office level, money) are read
// from the record itself when it is written, so a client can show two
// versions side by side without downloading either.

#include <cstdint>
#include <string>

namespace tessivane::server {

struct SlotMetadata {
    std::string name;
    std::int64_t version = 0; // 1 for the first write, +1 for every later one
    std::string description;
    std::int64_t playedTimeTicks = 0; // 100-nanosecond ticks
    std::int64_t savedAtMs = 0;       // server time of the write, ms since 1970 (UTC)
    std::string device;               // the device name of the session that wrote it
    std::int64_t recordBytes = 0;
    std::int64_t coverBytes = 0;
    std::string writeId; // the client's id of the write (retries of it are not new writes)
    std::string player;
    std::string company;
    std::int32_t officeLevel = 0;
    std::string money; // decimal digits
};

} // namespace tessivane::server
