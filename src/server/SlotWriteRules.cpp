/*
 * Decides whether a slot write may go ahead and builds the metadata it is stored with. Check looks
 * only at facts handed to it and never touches a database, so the caller has to gather them and
 * store the result in one transaction. It answers with the first rule that applies, and nothing
 * means go. Written then supplies the row's metadata.
 */
#include "server/SlotWriteRules.hpp"

namespace tessivane::server {

std::int64_t SlotWriteRules::BytesOf(const SlotWrite& write) {
    return static_cast<std::int64_t>(write.record.size() + write.cover.size());
}

SlotMetadata SlotWriteRules::Written(const SlotWrite& write) {
    SlotMetadata written = write.metadata;
    // Check has already matched baseVersion to the stored version, so a write based on 4 becomes 5
    // and a new slot (base 0) becomes 1.
    written.version = write.baseVersion + 1;
    // The sizes come from the bytes themselves, replacing whatever the write's metadata stated.
    written.recordBytes = static_cast<std::int64_t>(write.record.size());
    written.coverBytes = static_cast<std::int64_t>(write.cover.size());
    return written;
}

std::optional<WriteOutcome> SlotWriteRules::Check(const std::optional<SlotMetadata>& current,
                                                  const Usage& usage, const SlotWrite& write,
                                                  const AccountQuota& quota) {
    // This has to precede the version test: a retry of the write that turned 4 into 5 still says
    // base 4 and would otherwise look like a conflict.
    if (current && !write.metadata.writeId.empty() && current->writeId == write.metadata.writeId) {
        return WriteOutcome{WriteOutcome::Kind::Repeated, *current};
    }
    // A missing slot counts as version 0, so a write based on 3 to a deleted slot is a conflict,
    // answered with version 0 and the name.
    const std::int64_t stored = current ? current->version : 0;
    if (stored != write.baseVersion) {
        SlotMetadata newer = current.value_or(SlotMetadata{});
        newer.name = write.metadata.name;
        return WriteOutcome{WriteOutcome::Kind::Conflict, newer};
    }
    const bool backup = write.backupPreviousAs.has_value() && current.has_value();
    if (backup && usage.backupNameTaken) {
        return WriteOutcome{WriteOutcome::Kind::BackupTaken, *current};
    }
    // With 3 other slots, a backup makes 3 + 1 + 1 = 5, which a limit of 4 refuses.
    const std::int64_t slots = usage.otherSlots + 1 + (backup ? 1 : 0);
    if (slots > quota.maxSlots) {
        return WriteOutcome{WriteOutcome::Kind::QuotaSlots, {}};
    }
    const std::int64_t backupBytes = backup ? current->recordBytes + current->coverBytes : 0;
    if (usage.otherBytes + backupBytes + BytesOf(write) > quota.maxBytes) {
        return WriteOutcome{WriteOutcome::Kind::QuotaBytes, {}};
    }
    return std::nullopt;
}

} // namespace tessivane::server
