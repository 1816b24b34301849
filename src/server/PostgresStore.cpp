/*
 * Keeps accounts, sessions, link codes, saved-game slots and achievements in PostgreSQL through a
 * fixed number of pooled connections. Each operation borrows a connection, waiting while none is
 * idle, and runs its SQL through Transact, which commits when the body returns and rolls back when
 * it throws. The Lease has to outlive that transaction, because its destructor hands the
 * connection to the next waiting thread. Slot rows are read by position, so the schema's column
 * list, ReadMetadata and the two blob indexes after it must change together.
 */
#include "server/PostgresStore.hpp"

#include "server/SlotWriteRules.hpp"
#include "server/StoreError.hpp"
#include "server/StoreSchema.hpp"

#include <pqxx/pqxx>
#include <utility>

namespace tessivane::server {

// Owns one connection between Borrow and the end of the calling method. The destructor puts it
// back on every way out, exceptions included, so the pool keeps its size.
class PostgresStore::Lease {
public:
    Lease(PostgresStore& store, std::unique_ptr<pqxx::connection> connection)
        : m_store(store), m_connection(std::move(connection)) {}
    ~Lease() {
        // The push and the wake-up happen under the lock that Borrow waits on, so no waiter can
        // miss the return. One connection came back, so one waiter is woken.
        const std::scoped_lock lock(m_store.m_lock);
        m_store.m_idle.push_back(std::move(m_connection));
        m_store.m_returned.notify_one();
    }
    // A copy would return the same connection twice, and a moved-from Lease would push a null
    // pointer into the pool. Borrow can still return a Lease by value, because the object is built
    // directly in the caller's variable.
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease(Lease&&) = delete;
    Lease& operator=(Lease&&) = delete;

    // The connection, opened anew when the last one broke (a restarted database).
    pqxx::connection& operator*() {
        // A break shows up here only once the client library has noticed it, usually through a
        // failed statement. The call that hits the break therefore fails with StoreError, and a
        // later borrower of this connection opens a new one.
        if (!m_connection || !m_connection->is_open()) {
            try {
                // The old pointer is replaced only after the new connection has been built. If
                // connecting throws, the broken one goes back to the pool and the next borrower
                // tries again.
                m_connection = std::make_unique<pqxx::connection>(m_store.m_connection);
            } catch (const pqxx::failure& failure) {
                throw StoreError(std::string("PostgreSQL: cannot connect: ") + failure.what());
            }
        }
        return *m_connection;
    }

private:
    PostgresStore& m_store;
    std::unique_ptr<pqxx::connection> m_connection;
};

namespace {

// Builds a metadata-only query, leaving the record and cover columns out so that a listing does
// not fetch the blobs. `rest` is pasted in as SQL, so values belong in its parameters.
std::string SelectSlot(std::string_view rest) {
    return "SELECT " + std::string(StoreSchema::kSlotColumns) + " FROM slots " + std::string(rest);
}

// Reads by position, so kSlotColumns must list its columns in exactly this order. They fill
// indexes 0 to 12; queries that append `record, cover` find those at 13 and 14.
SlotMetadata ReadMetadata(const pqxx::row& row) {
    SlotMetadata metadata;
    metadata.name = row[0].as<std::string>();
    metadata.version = row[1].as<std::int64_t>();
    metadata.description = row[2].as<std::string>();
    metadata.playedTimeTicks = row[3].as<std::int64_t>();
    metadata.savedAtMs = row[4].as<std::int64_t>();
    metadata.device = row[5].as<std::string>();
    metadata.recordBytes = row[6].as<std::int64_t>();
    metadata.coverBytes = row[7].as<std::int64_t>();
    metadata.writeId = row[8].as<std::string>();
    metadata.player = row[9].as<std::string>();
    metadata.company = row[10].as<std::string>();
    metadata.officeLevel = row[11].as<std::int32_t>();
    metadata.money = row[12].as<std::string>();
    return metadata;
}

std::vector<std::uint8_t> Bytes(const pqxx::field& field) {
    const pqxx::binarystring bytes(field);
    return {bytes.begin(), bytes.end()};
}

// Wraps the bytes so that they are sent as a binary parameter, not as text, which could not carry
// zero bytes.
pqxx::binarystring Binary(const std::vector<std::uint8_t>& bytes) {
    return pqxx::binarystring(bytes.data(), bytes.size());
}

// Inserts the slot or, if the account already has one of that name, overwrites every column but
// the key. It compares no versions itself: whoever runs it must have checked them in the same
// transaction.
constexpr const char* kPutSlot =
    "INSERT INTO slots (account_id, name, version, description, played_ticks, saved_ms, "
    "device, record_bytes, cover_bytes, write_id, player, company, office_level, money, record, "
    "cover) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16) "
    "ON CONFLICT (account_id, name) DO UPDATE SET version = EXCLUDED.version, "
    "description = EXCLUDED.description, played_ticks = EXCLUDED.played_ticks, "
    "saved_ms = EXCLUDED.saved_ms, device = EXCLUDED.device, "
    "record_bytes = EXCLUDED.record_bytes, cover_bytes = EXCLUDED.cover_bytes, "
    "write_id = EXCLUDED.write_id, player = EXCLUDED.player, company = EXCLUDED.company, "
    "office_level = EXCLUDED.office_level, money = EXCLUDED.money, record = EXCLUDED.record, "
    "cover = EXCLUDED.cover";

void PutSlot(pqxx::work& work, std::int64_t accountId, const SlotMetadata& metadata,
             const std::vector<std::uint8_t>& record, const std::vector<std::uint8_t>& cover) {
    // The arguments bind to $1 to $16 by position, in the order of the column list in kPutSlot. A
    // new column needs its place in the list, the placeholders, the update part and here.
    work.exec_params0(kPutSlot, accountId, metadata.name, metadata.version, metadata.description,
                      metadata.playedTimeTicks, metadata.savedAtMs, metadata.device,
                      metadata.recordBytes, metadata.coverBytes, metadata.writeId, metadata.player,
                      metadata.company, metadata.officeLevel, metadata.money, Binary(record),
                      Binary(cover));
}

// Runs `body` in a transaction, turning the database's failures into StoreError.
template <typename Body>
auto Transact(pqxx::connection& connection, Body&& body) {
    try {
        pqxx::work work(connection);
        // The result is held in a variable until the commit, so each body has to return something;
        // those with nothing to report return 0. An exception from the body skips the commit, and
        // the destructor of `work` rolls back.
        auto result = body(work);
        work.commit();
        return result;
    } catch (const pqxx::failure& failure) {
        // A commit whose fate is unknown, because the connection broke during it, arrives here
        // too. A StoreError therefore does not prove that nothing was written.
        throw StoreError(std::string("PostgreSQL: ") + failure.what());
    }
}

} // namespace

// Opens all connections at once, so a wrong connection string or an unreachable database fails at
// start-up and not at the first request. The schema script runs at each start and so has to
// tolerate tables that already exist.
PostgresStore::PostgresStore(const std::string& connection, std::size_t poolSize)
    : m_connection(connection) {
    try {
        // At least one connection is opened even for a pool size of 0, since Borrow would
        // otherwise wait forever.
        for (std::size_t i = 0; i < std::max<std::size_t>(1, poolSize); ++i) {
            m_idle.push_back(std::make_unique<pqxx::connection>(m_connection));
        }
        // No lock is needed for the pool yet: no other thread can hold this store before its
        // constructor ends. The advisory lock taken below goes with the transaction, so the commit
        // lets the next server in.
        pqxx::work work(*m_idle.front());
        // Several servers may start at once: one makes the schema.
        work.exec("SELECT pg_advisory_xact_lock(7265)");
        work.exec(std::string(StoreSchema::kPostgres));
        work.commit();
    } catch (const pqxx::failure& failure) {
        throw StoreError(std::string("PostgreSQL: cannot open the database: ") + failure.what());
    }
}

// A Lease refers back to its store, so every operation must have ended before the store is
// destroyed.
PostgresStore::~PostgresStore() = default;

// Blocks without a time limit until a connection is idle. A method that borrowed a second one
// while holding the first could therefore deadlock, with a pool of one at once.
PostgresStore::Lease PostgresStore::Borrow() {
    std::unique_lock lock(m_lock);
    m_returned.wait(lock, [this] { return !m_idle.empty(); });
    // Takes the connection returned last. Moving it out leaves a null pointer behind, which
    // pop_back removes before the lock is released.
    std::unique_ptr<pqxx::connection> connection = std::move(m_idle.back());
    m_idle.pop_back();
    return Lease(*this, std::move(connection));
}

// --- accounts and sessions -------------------------------------------------------

std::optional<std::int64_t> PostgresStore::CreateAccount(const std::string& name,
                                                         const std::string& passwordHash) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) -> std::optional<std::int64_t> {
        // The insert itself decides whether the name is free, so two servers creating the same
        // name cannot both succeed. On a conflict RETURNING yields no row, which becomes nullopt.
        const pqxx::result inserted = work.exec_params(
            "INSERT INTO accounts (name, password_hash, created_ms) VALUES ($1, $2, "
            "(EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::BIGINT) "
            "ON CONFLICT (name) DO NOTHING RETURNING id",
            name, passwordHash);
        if (inserted.empty()) {
            return std::nullopt;
        }
        return inserted[0][0].as<std::int64_t>();
    });
}

std::optional<ISavedGamesStore::Account> PostgresStore::FindAccount(const std::string& name) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) -> std::optional<Account> {
        const pqxx::result found =
            work.exec_params("SELECT id, name, password_hash FROM accounts WHERE name = $1", name);
        if (found.empty()) {
            return std::nullopt;
        }
        return Account{found[0][0].as<std::int64_t>(), found[0][1].as<std::string>(),
                       found[0][2].as<std::string>()};
    });
}

void PostgresStore::CreateSession(const std::string& tokenHash, std::int64_t accountId,
                                  const std::string& device, std::int64_t expiresAtMs) {
    Lease lease = Borrow();
    Transact(*lease, [&](pqxx::work& work) {
        work.exec_params0("INSERT INTO sessions (token_hash, account_id, device, expires_ms) "
                          "VALUES ($1, $2, $3, $4)",
                          tokenHash, accountId, device, expiresAtMs);
        return 0;
    });
}

std::optional<ISavedGamesStore::Session> PostgresStore::FindSession(const std::string& tokenHash,
                                                                    std::int64_t nowMs) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) -> std::optional<Session> {
        // A session counts as over at the very millisecond it expires, in step with RemoveExpired.
        // One with expires_ms 1000 is found at 999; at 1000 it is no longer found and may be
        // deleted.
        const pqxx::result found = work.exec_params(
            "SELECT s.account_id, a.name, s.device, s.expires_ms FROM sessions s "
            "JOIN accounts a ON a.id = s.account_id WHERE s.token_hash = $1 AND s.expires_ms > $2",
            tokenHash, nowMs);
        if (found.empty()) {
            return std::nullopt;
        }
        return Session{found[0][0].as<std::int64_t>(), found[0][1].as<std::string>(),
                       found[0][2].as<std::string>(), found[0][3].as<std::int64_t>()};
    });
}

bool PostgresStore::RevokeSession(const std::string& tokenHash) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) {
        // The row count tells whether there was a session to end, so a second call with the same
        // hash returns false.
        return work.exec_params("DELETE FROM sessions WHERE token_hash = $1", tokenHash)
                   .affected_rows() > 0;
    });
}

void PostgresStore::RevokeAllSessions(std::int64_t accountId) {
    Lease lease = Borrow();
    Transact(*lease, [&](pqxx::work& work) {
        work.exec_params0("DELETE FROM sessions WHERE account_id = $1", accountId);
        return 0;
    });
}

void PostgresStore::CreateLinkCode(const std::string& codeHash, std::int64_t accountId,
                                   std::int64_t expiresAtMs) {
    Lease lease = Borrow();
    Transact(*lease, [&](pqxx::work& work) {
        // If the same code hash is stored already, its row passes to the new account with the new
        // expiry.
        work.exec_params0("INSERT INTO link_codes (code_hash, account_id, expires_ms) "
                          "VALUES ($1, $2, $3) ON CONFLICT (code_hash) DO UPDATE SET "
                          "account_id = EXCLUDED.account_id, expires_ms = EXCLUDED.expires_ms",
                          codeHash, accountId, expiresAtMs);
        return 0;
    });
}

std::optional<ISavedGamesStore::Account> PostgresStore::TakeLinkCode(const std::string& codeHash,
                                                                     std::int64_t nowMs) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) -> std::optional<Account> {
        // Deleting and reading in one statement makes the code single-use: of two simultaneous
        // takers only one gets the row.
        const pqxx::result taken = work.exec_params(
            "WITH taken AS (DELETE FROM link_codes WHERE code_hash = $1 "
            "RETURNING account_id, expires_ms) "
            "SELECT a.id, a.name, t.expires_ms FROM taken t JOIN accounts a ON a.id = t.account_id",
            codeHash);
        // An expired code is refused but still used up, because returning nullopt commits the
        // delete; only an exception would undo it.
        if (taken.empty() || taken[0][2].as<std::int64_t>() <= nowMs) {
            return std::nullopt;
        }
        // The password hash stays empty, since this query does not fetch it. Use FindAccount where
        // it is needed.
        return Account{taken[0][0].as<std::int64_t>(), taken[0][1].as<std::string>(), {}};
    });
}

void PostgresStore::RemoveExpired(std::int64_t nowMs) {
    Lease lease = Borrow();
    Transact(*lease, [&](pqxx::work& work) {
        work.exec_params0("DELETE FROM sessions WHERE expires_ms <= $1", nowMs);
        work.exec_params0("DELETE FROM link_codes WHERE expires_ms <= $1", nowMs);
        return 0;
    });
}

// --- saved games -------------------------------------------------------------------

std::vector<SlotMetadata> PostgresStore::ListSlots(std::int64_t accountId) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) {
        std::vector<SlotMetadata> slots;
        // Newest save first; the name settles the order of slots saved in the same millisecond.
        for (const pqxx::row& row : work.exec_params(
                 SelectSlot("WHERE account_id = $1 ORDER BY saved_ms DESC, name"), accountId)) {
            slots.push_back(ReadMetadata(row));
        }
        return slots;
    });
}

std::optional<ISavedGamesStore::Slot> PostgresStore::ReadSlot(std::int64_t accountId,
                                                              const std::string& name) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) -> std::optional<Slot> {
        const pqxx::result found =
            work.exec_params("SELECT " + std::string(StoreSchema::kSlotColumns) +
                                 ", record, cover FROM slots WHERE account_id = $1 AND name = $2",
                             accountId, name);
        if (found.empty()) {
            return std::nullopt;
        }
        return Slot{ReadMetadata(found[0]), Bytes(found[0][13]), Bytes(found[0][14])};
    });
}

WriteOutcome PostgresStore::WriteSlot(const SlotWrite& write, const AccountQuota& quota) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) {
        // One write of an account at a time, whichever server takes it.
        work.exec_params("SELECT pg_advisory_xact_lock($1)", write.accountId);
        std::optional<Slot> current;
        const pqxx::result found =
            work.exec_params("SELECT " + std::string(StoreSchema::kSlotColumns) +
                                 ", record, cover FROM slots WHERE account_id = $1 AND name = $2",
                             write.accountId, write.metadata.name);
        if (!found.empty()) {
            current = Slot{ReadMetadata(found[0]), Bytes(found[0][13]), Bytes(found[0][14])};
        }
        // Counts the account's other slots, leaving out the one being written because its old
        // content gets replaced. With slots A of 100 bytes and B of 60, a write to A gives a count
        // of 1 and 60 bytes. COALESCE covers an account without other slots, where SUM is NULL.
        // The third column tells whether the backup's name is taken.
        const pqxx::row others = work.exec_params1(
            "SELECT COUNT(*), COALESCE(SUM(record_bytes + cover_bytes), 0), "
            "COUNT(*) FILTER (WHERE name = $1) FROM slots WHERE account_id = $2 AND name <> $3",
            write.backupPreviousAs.value_or(std::string()), write.accountId, write.metadata.name);
        const SlotWriteRules::Usage usage{others[0].as<std::int64_t>(),
                                          others[1].as<std::int64_t>(),
                                          others[2].as<std::int64_t>() > 0};
        const std::optional<SlotMetadata> currentMetadata =
            current ? std::optional<SlotMetadata>(current->metadata) : std::nullopt;
        // Any outcome returned by the rules ends the write here. The transaction still commits,
        // but it has only read.
        if (auto refused = SlotWriteRules::Check(currentMetadata, usage, write, quota)) {
            return *refused;
        }
        // Copies the stored slot, blobs included, under the backup's name and restarts it at
        // version 1. Without a stored slot there is nothing to back up and the request is passed
        // over. Both puts share the transaction, so a failed write leaves no backup behind.
        if (write.backupPreviousAs && current) {
            SlotMetadata backup = current->metadata;
            backup.name = *write.backupPreviousAs;
            backup.version = 1;
            PutSlot(work, write.accountId, backup, current->record, current->cover);
        }
        const SlotMetadata written = SlotWriteRules::Written(write);
        PutSlot(work, write.accountId, written, write.record, write.cover);
        return WriteOutcome{WriteOutcome::Kind::Written, written};
    });
}

bool PostgresStore::DeleteSlot(std::int64_t accountId, const std::string& name,
                               std::int64_t version) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) {
        // Version 0 deletes whatever version is stored, while another number must match: with
        // version 5 stored, 0 and 5 delete it and 4 does not. False means either no such slot or
        // another version, which the caller has to tell apart.
        return work.exec_params("DELETE FROM slots WHERE account_id = $1 AND name = $2 "
                                "AND ($3 = 0 OR version = $3)",
                                accountId, name, version)
                   .affected_rows() > 0;
    });
}

// --- achievements ------------------------------------------------------------------

void PostgresStore::UnlockAchievement(std::int64_t accountId, const std::string& id,
                                      std::int64_t atMs) {
    Lease lease = Borrow();
    Transact(*lease, [&](pqxx::work& work) {
        // A row that clashes with a stored one is dropped without an error, so the stored unlock
        // time stays as it was.
        work.exec_params0("INSERT INTO achievements (account_id, achievement, unlocked_ms) "
                          "VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                          accountId, id, atMs);
        return 0;
    });
}

std::vector<ISavedGamesStore::Achievement> PostgresStore::Achievements(std::int64_t accountId) {
    Lease lease = Borrow();
    return Transact(*lease, [&](pqxx::work& work) {
        std::vector<Achievement> unlocked;
        for (const pqxx::row& row :
             work.exec_params("SELECT achievement, unlocked_ms FROM achievements "
                              "WHERE account_id = $1 ORDER BY unlocked_ms, achievement",
                              accountId)) {
            unlocked.push_back({row[0].as<std::string>(), row[1].as<std::int64_t>()});
        }
        return unlocked;
    });
}

} // namespace tessivane::server
