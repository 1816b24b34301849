/*
 * Keeps accounts, sessions, link codes, saved-game slots and achievements in SQLite through one
 * shared connection. The public methods take the mutex first, then run short-lived prepared
 * statements whose errors in preparing or stepping surface as StoreError. Most of them are a
 * single statement that commits on its own; WriteSlot wraps its reads and writes in an explicit
 * transaction and leaves the decision to SlotWriteRules. Slot rows pass through ReadMetadata and
 * BindMetadata, which rely on the column order in StoreSchema and kPutSlot.
 */
#include "server/SqliteStore.hpp"

#include "server/SlotWriteRules.hpp"
#include "server/StoreError.hpp"
#include "server/StoreSchema.hpp"

#include <sqlite3.h>
#include <string_view>
#include <utility>

namespace tessivane::server {

namespace {

// One prepared statement, bound by position and stepped row by row.
class Statement {
public:
    // The SQL is compiled with an explicit length, so the view needs no terminating zero. A throw
    // here skips the destructor, which is fine because SQLite leaves the statement null when
    // preparing fails.
    Statement(sqlite3* db, std::string_view sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement,
                               nullptr) != SQLITE_OK) {
            throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    // Neither copied nor moved, because the destructor finalizes the handle and two owners would
    // finalize it twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&&) = delete;
    Statement& operator=(Statement&&) = delete;

    // Each Bind fills the next placeholder, so calls must follow the order of the question marks
    // in the SQL. SQLite numbers parameters from 1, hence the increment before use. Nothing resets
    // the count or the statement, so an object serves one execution.
    Statement& Bind(std::int64_t value) {
        sqlite3_bind_int64(m_statement, ++m_bound, value);
        return *this;
    }
    Statement& Bind(const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may go away
        // before Step.
        sqlite3_bind_text(m_statement, ++m_bound, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(const std::vector<std::uint8_t>& bytes) {
        // An empty vector has no data pointer, which SQLite would store as NULL.
        if (bytes.empty()) {
            sqlite3_bind_zeroblob(m_statement, ++m_bound, 0);
        } else {
            sqlite3_bind_blob64(m_statement, ++m_bound, bytes.data(), bytes.size(),
                                SQLITE_TRANSIENT);
        }
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        // Anything but a row or a normal end throws, such as a broken constraint or a lock still
        // held after the busy timeout. Statements that change data must be stepped too, since
        // binding alone runs nothing.
        if (result != SQLITE_DONE) {
            throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(m_db));
        }
        return false;
    }
    // Columns count from 0, unlike parameters, and can be read only while the last Step returned
    // true.
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string Text(int column) const {
        // The text is fetched before its length because the fetch may convert the value to UTF-8,
        // and the length must be that of the converted form. NULL becomes an empty string.
        const auto* text = sqlite3_column_text(m_statement, column);
        const int length = sqlite3_column_bytes(m_statement, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(length));
    }
    std::vector<std::uint8_t> Blob(int column) const {
        // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both come
        // back as an empty vector. This mirrors the zeroblob in Bind.
        const auto* bytes =
            static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
        const int length = sqlite3_column_bytes(m_statement, column);
        return bytes == nullptr ? std::vector<std::uint8_t>()
                                : std::vector<std::uint8_t>(bytes, bytes + length);
    }
    // The count belongs to the connection, not to this statement. It is meaningful only right
    // after the Step that changed rows, with the store's lock still held.
    int Changes() const { return sqlite3_changes(m_db); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_bound = 0;
};

// Expects the row to begin with StoreSchema::kSlotColumns: these indexes 0 to 12 are positions in
// that list. Reordering or adding a column there means changing this function, and also the
// indexes 13 and 14 at which record and cover are read.
SlotMetadata ReadMetadata(const Statement& row) {
    SlotMetadata metadata;
    metadata.name = row.Text(0);
    metadata.version = row.Int(1);
    metadata.description = row.Text(2);
    metadata.playedTimeTicks = row.Int(3);
    metadata.savedAtMs = row.Int(4);
    metadata.device = row.Text(5);
    metadata.recordBytes = row.Int(6);
    metadata.coverBytes = row.Int(7);
    metadata.writeId = row.Text(8);
    metadata.player = row.Text(9);
    metadata.company = row.Text(10);
    metadata.officeLevel = static_cast<std::int32_t>(row.Int(11));
    metadata.money = row.Text(12);
    return metadata;
}

std::string SelectSlot(std::string_view rest) {
    return "SELECT " + std::string(StoreSchema::kSlotColumns) + " FROM slots " + std::string(rest);
}

// Binds the first 14 of kPutSlot's 16 parameters. The caller must then bind record and cover, in
// that order, before stepping.
void BindMetadata(Statement& statement, std::int64_t accountId, const SlotMetadata& metadata) {
    statement.Bind(accountId)
        .Bind(metadata.name)
        .Bind(metadata.version)
        .Bind(metadata.description)
        .Bind(metadata.playedTimeTicks)
        .Bind(metadata.savedAtMs)
        .Bind(metadata.device)
        .Bind(metadata.recordBytes)
        .Bind(metadata.coverBytes)
        .Bind(metadata.writeId)
        .Bind(metadata.player)
        .Bind(metadata.company)
        .Bind(static_cast<std::int64_t>(metadata.officeLevel))
        .Bind(metadata.money);
}

// The primary key is (account_id, name), so OR REPLACE makes this both insert and update: an
// existing row of that name is removed and the new one takes its place. It checks no version
// itself; WriteSlot does that beforehand.
constexpr std::string_view kPutSlot =
    "INSERT OR REPLACE INTO slots (account_id, name, version, description, played_ticks, "
    "saved_ms, device, record_bytes, cover_bytes, write_id, player, company, office_level, "
    "money, record, cover) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

} // namespace

void SqliteStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqliteStore::SqliteStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(
        file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    // Ownership is taken before the result is checked because SQLite usually hands out a handle
    // even when opening fails, and that handle must be closed too. It also carries the error text
    // read below; it is null only when memory ran out.
    m_db.reset(db);
    if (opened != SQLITE_OK) {
        throw StoreError("SQLite: cannot open " + file.string() + ": " +
                         (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
    }
    // Waits up to 5000 ms for a lock held by another connection, such as another process using the
    // file, before reporting busy.
    sqlite3_busy_timeout(db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    // WAL with NORMAL syncs at checkpoints: a commit survives a crash of
    // the process; only a power loss can take the last few.
    Execute("PRAGMA synchronous=NORMAL");
    // SQLite enforces foreign keys only when asked to, per connection. Without this the REFERENCES
    // and ON DELETE CASCADE clauses of the schema would have no effect.
    Execute("PRAGMA foreign_keys=ON");
    // Runs at every start; CREATE ... IF NOT EXISTS leaves existing tables alone, so editing the
    // schema text does not alter a database that already has them. The copy into a string supplies
    // the terminating zero that sqlite3_exec needs.
    Execute(std::string(StoreSchema::kSqlite).c_str());
}

SqliteStore::~SqliteStore() = default;

// Runs SQL that takes no parameters and returns no rows of interest; it may hold several
// statements, as the schema does. It does not lock, so callers other than the constructor must
// hold m_lock.
void SqliteStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The text is copied first, since the message is SQLite's memory and is freed before the
        // throw.
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError("SQLite: " + text);
    }
}

// --- accounts and sessions -------------------------------------------------------

std::optional<std::int64_t> SqliteStore::CreateAccount(const std::string& name,
                                                       const std::string& passwordHash) {
    const std::scoped_lock lock(m_lock);
    // The unique name decides: OR IGNORE turns a duplicate into zero changed rows rather than an
    // error, so there is no gap between a check and the insert. The time is computed in SQL:
    // 2440587.5 is the Julian day of 1970-01-01 UTC and a day has 86400000 ms, so day 2440588.5
    // gives 86400000.
    Statement insert(m_db.get(),
                     "INSERT OR IGNORE INTO accounts (name, password_hash, created_ms) "
                     "VALUES (?, ?, CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER))");
    insert.Bind(name).Bind(passwordHash).Step();
    if (insert.Changes() == 0) {
        return std::nullopt;
    }
    // The last row id is also kept per connection, so it must be read before the lock is released
    // or another thread's insert could replace it.
    return sqlite3_last_insert_rowid(m_db.get());
}

std::optional<ISavedGamesStore::Account> SqliteStore::FindAccount(const std::string& name) {
    const std::scoped_lock lock(m_lock);
    Statement select(m_db.get(), "SELECT id, name, password_hash FROM accounts WHERE name = ?");
    if (!select.Bind(name).Step()) {
        return std::nullopt;
    }
    return Account{select.Int(0), select.Text(1), select.Text(2)};
}

void SqliteStore::CreateSession(const std::string& tokenHash, std::int64_t accountId,
                                const std::string& device, std::int64_t expiresAtMs) {
    const std::scoped_lock lock(m_lock);
    Statement(
        m_db.get(),
        "INSERT INTO sessions (token_hash, account_id, device, expires_ms) VALUES (?, ?, ?, ?)")
        .Bind(tokenHash)
        .Bind(accountId)
        .Bind(device)
        .Bind(expiresAtMs)
        .Step();
}

std::optional<ISavedGamesStore::Session> SqliteStore::FindSession(const std::string& tokenHash,
                                                                  std::int64_t nowMs) {
    const std::scoped_lock lock(m_lock);
    // An expired session is treated as missing even if RemoveExpired has not deleted it yet. With
    // an expiry of 1000 it is found at 999 but not at 1000.
    Statement select(m_db.get(), "SELECT s.account_id, a.name, s.device, s.expires_ms "
                                 "FROM sessions s JOIN accounts a ON a.id = s.account_id "
                                 "WHERE s.token_hash = ? AND s.expires_ms > ?");
    if (!select.Bind(tokenHash).Bind(nowMs).Step()) {
        return std::nullopt;
    }
    return Session{select.Int(0), select.Text(1), select.Text(2), select.Int(3)};
}

bool SqliteStore::RevokeSession(const std::string& tokenHash) {
    const std::scoped_lock lock(m_lock);
    Statement remove(m_db.get(), "DELETE FROM sessions WHERE token_hash = ?");
    remove.Bind(tokenHash).Step();
    return remove.Changes() > 0;
}

void SqliteStore::RevokeAllSessions(std::int64_t accountId) {
    const std::scoped_lock lock(m_lock);
    Statement(m_db.get(), "DELETE FROM sessions WHERE account_id = ?").Bind(accountId).Step();
}

void SqliteStore::CreateLinkCode(const std::string& codeHash, std::int64_t accountId,
                                 std::int64_t expiresAtMs) {
    const std::scoped_lock lock(m_lock);
    // Creating the same code hash again replaces its account and expiry instead of failing.
    Statement(
        m_db.get(),
        "INSERT OR REPLACE INTO link_codes (code_hash, account_id, expires_ms) VALUES (?, ?, ?)")
        .Bind(codeHash)
        .Bind(accountId)
        .Bind(expiresAtMs)
        .Step();
}

std::optional<ISavedGamesStore::Account> SqliteStore::TakeLinkCode(const std::string& codeHash,
                                                                   std::int64_t nowMs) {
    const std::scoped_lock lock(m_lock);
    std::int64_t account = 0;
    std::int64_t expires = 0;
    {
        // Reading and deleting are one statement, so a code can be taken only once, even when two
        // requests bring it together. The expiry is tested afterwards, which means an expired code
        // is used up as well.
        Statement take(
            m_db.get(),
            "DELETE FROM link_codes WHERE code_hash = ? RETURNING account_id, expires_ms");
        if (!take.Bind(codeHash).Step()) {
            return std::nullopt;
        }
        account = take.Int(0);
        expires = take.Int(1);
        // The statement commits by itself when it runs to its end, so it is stepped past its row;
        // an error in finishing then throws instead of going unnoticed.
        while (take.Step()) {
        }
    }
    if (expires <= nowMs) {
        return std::nullopt;
    }
    Statement name(m_db.get(), "SELECT name FROM accounts WHERE id = ?");
    if (!name.Bind(account).Step()) {
        return std::nullopt;
    }
    // The password hash is left empty here, unlike in FindAccount.
    return Account{account, name.Text(0), {}};
}

void SqliteStore::RemoveExpired(std::int64_t nowMs) {
    const std::scoped_lock lock(m_lock);
    // The comparison is the exact opposite of the one in FindSession, so no session that could
    // still be found is removed.
    Statement(m_db.get(), "DELETE FROM sessions WHERE expires_ms <= ?").Bind(nowMs).Step();
    Statement(m_db.get(), "DELETE FROM link_codes WHERE expires_ms <= ?").Bind(nowMs).Step();
}

// --- saved games -------------------------------------------------------------------

std::vector<SlotMetadata> SqliteStore::ListSlots(std::int64_t accountId) {
    const std::scoped_lock lock(m_lock);
    // Newest first, with the name settling equal times so the order is stable. Record and cover
    // are not selected, which keeps listing cheap.
    Statement select(m_db.get(), SelectSlot("WHERE account_id = ? ORDER BY saved_ms DESC, name"));
    select.Bind(accountId);
    std::vector<SlotMetadata> slots;
    while (select.Step()) {
        slots.push_back(ReadMetadata(select));
    }
    return slots;
}

std::optional<ISavedGamesStore::Slot> SqliteStore::ReadSlot(std::int64_t accountId,
                                                            const std::string& name) {
    const std::scoped_lock lock(m_lock);
    Statement select(m_db.get(),
                     "SELECT " + std::string(StoreSchema::kSlotColumns) +
                         ", record, cover FROM slots WHERE account_id = ? AND name = ?");
    if (!select.Bind(accountId).Bind(name).Step()) {
        return std::nullopt;
    }
    return Slot{ReadMetadata(select), select.Blob(13), select.Blob(14)};
}

WriteOutcome SqliteStore::WriteSlot(const SlotWrite& write, const AccountQuota& quota) {
    const std::scoped_lock lock(m_lock);
    // IMMEDIATE takes the write lock at once, so no other connection can change the slot or the
    // totals between the reads and the commit. It stands before the try because a failed BEGIN
    // leaves nothing to roll back.
    Execute("BEGIN IMMEDIATE");
    try {
        std::optional<Slot> current;
        {
            // Record and cover are read along with the metadata because a backup must store them
            // again under its new name.
            Statement select(m_db.get(), "SELECT " + std::string(StoreSchema::kSlotColumns) +
                                             ", record, cover FROM slots "
                                             "WHERE account_id = ? AND name = ?");
            if (select.Bind(write.accountId).Bind(write.metadata.name).Step()) {
                current = Slot{ReadMetadata(select), select.Blob(13), select.Blob(14)};
            }
        }
        SlotWriteRules::Usage usage;
        {
            // Totals leave out the slot being written, whose old bytes are about to be replaced.
            // SUM over no rows is NULL, hence COALESCE. SUM(name = ?) adds 1 for a row with the
            // backup name, and Check looks at that only if a backup was asked for. That
            // placeholder comes first in the SQL, so it is bound first.
            Statement others(m_db.get(),
                             "SELECT COUNT(*), COALESCE(SUM(record_bytes + cover_bytes), 0), "
                             "COALESCE(SUM(name = ?), 0) FROM slots "
                             "WHERE account_id = ? AND name <> ?");
            others.Bind(write.backupPreviousAs.value_or(std::string()))
                .Bind(write.accountId)
                .Bind(write.metadata.name)
                .Step();
            usage = {others.Int(0), others.Int(1), others.Int(2) > 0};
        }
        const std::optional<SlotMetadata> currentMetadata =
            current ? std::optional<SlotMetadata>(current->metadata) : std::nullopt;
        if (auto refused = SlotWriteRules::Check(currentMetadata, usage, write, quota)) {
            Execute("ROLLBACK");
            return *refused;
        }
        // Without a stored version there is nothing to keep, and the request for a backup is
        // passed over, just as Check does. The copy keeps its save time, device and write id but
        // starts its own count at version 1.
        if (write.backupPreviousAs && current) {
            SlotMetadata backup = current->metadata;
            backup.name = *write.backupPreviousAs;
            backup.version = 1;
            Statement put(m_db.get(), kPutSlot);
            BindMetadata(put, write.accountId, backup);
            put.Bind(current->record).Bind(current->cover).Step();
        }
        const SlotMetadata written = SlotWriteRules::Written(write);
        Statement put(m_db.get(), kPutSlot);
        BindMetadata(put, write.accountId, written);
        put.Bind(write.record).Bind(write.cover).Step();
        Execute("COMMIT");
        return WriteOutcome{WriteOutcome::Kind::Written, written};
    } catch (...) {
        // Calls SQLite directly and ignores the result, since a throw from Execute here would
        // replace the original error.
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteStore::DeleteSlot(std::int64_t accountId, const std::string& name,
                             std::int64_t version) {
    const std::scoped_lock lock(m_lock);
    // Version 0 deletes the slot whatever its version; another number deletes only that version,
    // so 4 leaves a slot at 5 untouched. False means either that no such slot exists or that its
    // version differs. The version is bound twice, once per placeholder.
    Statement remove(
        m_db.get(),
        "DELETE FROM slots WHERE account_id = ? AND name = ? AND (? = 0 OR version = ?)");
    remove.Bind(accountId).Bind(name).Bind(version).Bind(version).Step();
    return remove.Changes() > 0;
}

// --- achievements ------------------------------------------------------------------

void SqliteStore::UnlockAchievement(std::int64_t accountId, const std::string& id,
                                    std::int64_t atMs) {
    const std::scoped_lock lock(m_lock);
    // Unlocking again is ignored, so the time of the first stored unlock stays.
    Statement(m_db.get(), "INSERT OR IGNORE INTO achievements (account_id, achievement, "
                          "unlocked_ms) VALUES (?, ?, ?)")
        .Bind(accountId)
        .Bind(id)
        .Bind(atMs)
        .Step();
}

std::vector<ISavedGamesStore::Achievement> SqliteStore::Achievements(std::int64_t accountId) {
    const std::scoped_lock lock(m_lock);
    Statement select(m_db.get(), "SELECT achievement, unlocked_ms FROM achievements "
                                 "WHERE account_id = ? ORDER BY unlocked_ms, achievement");
    select.Bind(accountId);
    std::vector<Achievement> unlocked;
    while (select.Step()) {
        unlocked.push_back({select.Text(0), select.Int(1)});
    }
    return unlocked;
}

} // namespace tessivane::server
