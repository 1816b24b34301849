#pragma once

// SlotWrite: one write of a slot as the store takes it: the version it was
// based on (0: the slot is new), the metadata the client states, the checked
// record and cover, and what the server read from the record.

#include "server/SlotMetadata.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessivane::server {

struct SlotWrite {
    std::int64_t accountId = 0;
    std::int64_t baseVersion = 0;
    SlotMetadata metadata; // name, description, played time, device, summary, writeId
    std::vector<std::uint8_t> record;
    std::vector<std::uint8_t> cover;
    // Keeps the version being replaced as a slot of this name first (a
    // player who chose this device's version over a newer one).
    std::optional<std::string> backupPreviousAs;
};

// What became of a write.
struct WriteOutcome {
    enum class Kind {
        Written,     // stored as `metadata.version`
        Repeated,    // the same write id was stored already: `metadata` is that version
        Conflict,    // the slot is at a newer version than the write's base: `metadata`
        QuotaSlots,  // the account has as many slots as it may
        QuotaBytes,  // the account's slots would hold more bytes than it may
        BackupTaken, // the backup name is a slot already
    };
    Kind kind = Kind::Written;
    SlotMetadata metadata;
};

// The bounds of one account.
struct AccountQuota {
    std::int64_t maxSlots = 0;
    std::int64_t maxBytes = 0;
};

} // namespace tessivane::server
