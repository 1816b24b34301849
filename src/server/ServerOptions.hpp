#pragma once

// ServerOptions: how a saved-games server runs: where it listens, which
// store it uses, its bounds and its clock.

#include "state/save/SaveRecordLimits.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace tessivane::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8150; // 0: any free port
    // "sqlite:FILE" or a PostgreSQL URL (postgresql://...).
    std::string store;
    std::size_t postgresConnections = 8;
    std::size_t threads = 16;

    // --- bounds ---
    std::size_t maxRecordBytes = SaveRecordLimits::MaxRecordBytes;
    std::size_t maxCoverBytes = 1U << 20U;
    std::int64_t maxSlotsPerAccount = 16;
    std::int64_t maxBytesPerAccount = 32LL << 20;
    std::size_t maxNameBytes = 64;
    std::size_t minPasswordBytes = 8;
    std::size_t maxPasswordBytes = 1024;

    // --- sign-in ---
    std::chrono::milliseconds sessionLifetime = std::chrono::hours(24 * 30);
    std::chrono::milliseconds linkCodeLifetime = std::chrono::minutes(10);
    double signInBurstPerAccount = 5;
    std::chrono::milliseconds signInRefillPerAccount = std::chrono::seconds(60);
    double signInBurstPerAddress = 30;
    std::chrono::milliseconds signInRefillPerAddress = std::chrono::seconds(2);
    std::size_t concurrentPasswordHashes = 2; // argon2id takes 19 MiB each

    bool logRequests = true;
    // Behind a reverse proxy: the client address is the last X-Forwarded-For entry.
    bool trustProxy = false;
    // Milliseconds since 1970 (UTC): the server's clock, a test's own.
    std::function<std::int64_t()> nowMs;

    // Largest request body: a record and a cover in Base64, and the JSON around them.
    std::size_t MaxRequestBytes() const {
        return (maxRecordBytes + maxCoverBytes) / 3 * 4 + 64 * 1024;
    }
};

} // namespace tessivane::server
