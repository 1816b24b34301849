#pragma once

// SqliteStore: the embedded store, one database file in WAL mode (readers
// never wait for the writer). One connection serves every thread, one
// transaction at a time: a game server's load is far below what one SQLite
// writer takes, and it keeps every write strictly ordered.

#include "server/ISavedGamesStore.hpp"

#include <filesystem>
#include <memory>
#include <mutex>

struct sqlite3;

namespace tessivane::server {

class SqliteStore : public ISavedGamesStore {
public:
    // Opens (making it and its schema when missing) the database file.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    SqliteStore(SqliteStore&&) = delete;
    SqliteStore& operator=(SqliteStore&&) = delete;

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
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    void Execute(const char* sql);

    std::mutex m_lock;
    std::unique_ptr<sqlite3, Closer> m_db;
};

} // namespace tessivane::server
