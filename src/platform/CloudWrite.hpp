#pragma once

// CloudWrite: one cloud save waiting in the outbox for the server: the
// slot, the record and its metadata, the id that makes a resent write the
// same write, and -- when the server refused it as stale -- the newer
// version the server holds, until the player chooses between them.

#include "platform/CloudSlotInfo.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

struct CloudWrite {
    std::uint64_t id = 0;         // the outbox's number for it (its file name)
    std::uint64_t generation = 0; // in memory: bumped when a newer save replaces the record
    std::string slot;
    std::string writeId; // random; the server stores a write id once
    std::string description;
    std::int64_t playedTimeTicks = 0;
    std::vector<std::uint8_t> record;
    std::vector<std::uint8_t> cover;
    std::optional<std::string> backupPreviousAs;
    std::optional<CloudSlotInfo> conflict;
};

} // namespace tessivane
