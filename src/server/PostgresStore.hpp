#pragma once

// PostgresStore: the store of a deployment that outgrows one machine:
// several stateless servers share one PostgreSQL database. A small pool of
// connections serves the threads; a slot write locks its account for the
// transaction (an advisory lock), so version and quota checks of two
// servers never interleave.

#include "server/ISavedGamesStore.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/connection>
#include <string>
#include <vector>

namespace tessivane::server {

class PostgresStore : public ISavedGamesStore {
public:
    // `connection`: a libpq connection string or URL (postgresql://...).
    PostgresStore(const std::string& connection, std::size_t poolSize);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;
    PostgresStore(PostgresStore&&) = delete;
    PostgresStore& operator=(PostgresStore&&) = delete;

    std::optional<std::int64_t> CreateAccount(const std::string& name,
                                              const std::string& passwordHash) override;
    std::optional<Account> FindAccount(const std::string& name) override;
    void CreateSession(const std::string& tokenHash, std::int64_t accountId,
                       const std::string& device, std::int64_t expiresAtMs) override;
    std::optional<Session> FindSession(const std::string& tokenHash, std::int64_t nowMs) override;
    bool RevokeSession(const std::string& tokenHash) override;
    void RevokeAllSessions(std::int64_t accountId) override;
    void CreateLinkCode(const std::string& codeHash, std::int64_t accountId,
                        std::int64_t expiresAtMs) override;
    std::optional<Account> TakeLinkCode(const std::string& codeHash, std::int64_t nowMs) override;
    void RemoveExpired(std::int64_t nowMs) override;

    std::vector<SlotMetadata> ListSlots(std::int64_t accountId) override;
    std::optional<Slot> ReadSlot(std::int64_t accountId, const std::string& name) override;
    WriteOutcome WriteSlot(const SlotWrite& write, const AccountQuota& quota) override;
    bool DeleteSlot(std::int64_t accountId, const std::string& name, std::int64_t version) override;

    void UnlockAchievement(std::int64_t accountId, const std::string& id,
                           std::int64_t atMs) override;
    std::vector<Achievement> Achievements(std::int64_t accountId) override;

private:
    // A pooled connection, back in the pool when this goes.
    class Lease;
    Lease Borrow();

    std::string m_connection;
    std::mutex m_lock;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<pqxx::connection>> m_idle;
};

} // namespace tessivane::server
