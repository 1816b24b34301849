#pragma once

// ISavedGamesStore: where the server keeps accounts, sessions, link codes,
// saved-game slots and achievement ledgers. SqliteStore and PostgresStore
// hold the same schema; the API is written against this interface only.
//
// Every operation is one transaction and safe to call from several
// threads. Secrets arrive already hashed: the store never sees a password,
// token or code in the clear.

#include "server/SlotMetadata.hpp"
#include "server/SlotWrite.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessivane::server {

class ISavedGamesStore {
public:
    struct Account {
        std::int64_t id = 0;
        std::string name;
        std::string passwordHash; // argon2id, in its encoded form
    };
    struct Session {
        std::int64_t accountId = 0;
        std::string accountName;
        std::string device;
        std::int64_t expiresAtMs = 0;
    };
    struct Slot {
        SlotMetadata metadata;
        std::vector<std::uint8_t> record;
        std::vector<std::uint8_t> cover;
    };
    struct Achievement {
        std::string id;
        std::int64_t unlockedAtMs = 0;
    };

    ISavedGamesStore() = default;
    ISavedGamesStore(const ISavedGamesStore&) = delete;
    ISavedGamesStore& operator=(const ISavedGamesStore&) = delete;
    ISavedGamesStore(ISavedGamesStore&&) = delete;
    ISavedGamesStore& operator=(ISavedGamesStore&&) = delete;
    virtual ~ISavedGamesStore() = default;

    // --- accounts and sessions ---
    // The new account's id, or nothing when the name is taken.
    virtual std::optional<std::int64_t> CreateAccount(const std::string& name,
                                                      const std::string& passwordHash) = 0;
    virtual std::optional<Account> FindAccount(const std::string& name) = 0;
    virtual void CreateSession(const std::string& tokenHash, std::int64_t accountId,
                               const std::string& device, std::int64_t expiresAtMs) = 0;
    // The session of the token, when it exists and has not expired at nowMs.
    virtual std::optional<Session> FindSession(const std::string& tokenHash,
                                               std::int64_t nowMs) = 0;
    virtual bool RevokeSession(const std::string& tokenHash) = 0;
    // Ends every session of the account (a password change, a lost device).
    virtual void RevokeAllSessions(std::int64_t accountId) = 0;
    virtual void CreateLinkCode(const std::string& codeHash, std::int64_t accountId,
                                std::int64_t expiresAtMs) = 0;
    // The account of the code (no password hash), removing the code: a code
    // works once.
    virtual std::optional<Account> TakeLinkCode(const std::string& codeHash,
                                                std::int64_t nowMs) = 0;
    // Drops expired sessions and codes.
    virtual void RemoveExpired(std::int64_t nowMs) = 0;

    // --- saved games ---
    virtual std::vector<SlotMetadata> ListSlots(std::int64_t accountId) = 0;
    virtual std::optional<Slot> ReadSlot(std::int64_t accountId, const std::string& name) = 0;
    // Writes the slot when its version is still the write's base version
    // and the account stays within its quota.
    virtual WriteOutcome WriteSlot(const SlotWrite& write, const AccountQuota& quota) = 0;
    // Removes the slot when it is at `version` (0: any); false when it is
    // missing or at another version.
    virtual bool DeleteSlot(std::int64_t accountId, const std::string& name,
                            std::int64_t version) = 0;

    // --- achievements ---
    // Records the unlock once; a later report keeps the first time.
    virtual void UnlockAchievement(std::int64_t accountId, const std::string& id,
                                   std::int64_t atMs) = 0;
    virtual std::vector<Achievement> Achievements(std::int64_t accountId) = 0;
};

} // namespace tessivane::server
