#pragma once

// StoreSchema: the tables both stores hold, in SQL each database takes
// (the column names and meaning are the same; only the types are spelled
// the database's way), and the slot columns in the order the stores read.
//
//   accounts      id, name (unique), password_hash (argon2id), created_ms
//   sessions      token_hash (SHA-256 of the token), account_id, device, expires_ms
//   link_codes    code_hash (SHA-256 of the code), account_id, expires_ms
//   slots         (account_id, name), version, the metadata, record, cover
//   achievements  (account_id, achievement), unlocked_ms

#include <string_view>

namespace tessivane::server {

class StoreSchema {
public:
    StoreSchema() = delete;

    // The metadata columns of `slots`, in SlotMetadata's order.
    static constexpr std::string_view kSlotColumns =
        "name, version, description, played_ticks, saved_ms, device, record_bytes, "
        "cover_bytes, write_id, player, company, office_level, money";

    static constexpr std::string_view kSqlite = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    device TEXT NOT NULL,
    expires_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS link_codes (
    code_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS slots (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    description TEXT NOT NULL,
    played_ticks INTEGER NOT NULL,
    saved_ms INTEGER NOT NULL,
    device TEXT NOT NULL,
    record_bytes INTEGER NOT NULL,
    cover_bytes INTEGER NOT NULL,
    write_id TEXT NOT NULL,
    player TEXT NOT NULL,
    company TEXT NOT NULL,
    office_level INTEGER NOT NULL,
    money TEXT NOT NULL,
    record BLOB NOT NULL,
    cover BLOB NOT NULL,
    PRIMARY KEY (account_id, name));
CREATE TABLE IF NOT EXISTS achievements (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    achievement TEXT NOT NULL,
    unlocked_ms INTEGER NOT NULL,
    PRIMARY KEY (account_id, achievement));
)sql";

    static constexpr std::string_view kPostgres = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id BIGSERIAL PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY,
    account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    device TEXT NOT NULL,
    expires_ms BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS link_codes (
    code_hash TEXT PRIMARY KEY,
    account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS slots (
    account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    version BIGINT NOT NULL,
    description TEXT NOT NULL,
    played_ticks BIGINT NOT NULL,
    saved_ms BIGINT NOT NULL,
    device TEXT NOT NULL,
    record_bytes BIGINT NOT NULL,
    cover_bytes BIGINT NOT NULL,
    write_id TEXT NOT NULL,
    player TEXT NOT NULL,
    company TEXT NOT NULL,
    office_level INTEGER NOT NULL,
    money TEXT NOT NULL,
    record BYTEA NOT NULL,
    cover BYTEA NOT NULL,
    PRIMARY KEY (account_id, name));
CREATE TABLE IF NOT EXISTS achievements (
    account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    achievement TEXT NOT NULL,
    unlocked_ms BIGINT NOT NULL,
    PRIMARY KEY (account_id, achievement));
)sql";
};

} // namespace tessivane::server
