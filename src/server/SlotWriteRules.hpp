#pragma once

// SlotWriteRules: the decision every store makes for a slot write, in one
// place: a retry of a stored write is answered with what it stored, a write
// based on another version than the stored one is a conflict, and the
// account's quota bounds slots and bytes. The stores read the facts inside
// their transaction and apply the write only when this says go.

#include "server/SlotMetadata.hpp"
#include "server/SlotWrite.hpp"

#include <cstdint>
#include <optional>

namespace tessivane::server {

class SlotWriteRules {
public:
    SlotWriteRules() = delete;

    // What the account holds besides the slot being written.
    struct Usage {
        std::int64_t otherSlots = 0;
        std::int64_t otherBytes = 0;
        bool backupNameTaken = false;
    };

    // The outcome that refuses or answers the write, or nothing when it goes ahead.
    static std::optional<WriteOutcome> Check(const std::optional<SlotMetadata>& current,
                                             const Usage& usage, const SlotWrite& write,
                                             const AccountQuota& quota);
    // The bytes a slot counts against the quota.
    static std::int64_t BytesOf(const SlotWrite& write);
    // The metadata the written version gets.
    static SlotMetadata Written(const SlotWrite& write);
};

} // namespace tessivane::server
