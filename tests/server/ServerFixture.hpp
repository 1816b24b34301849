#pragma once

// ServerFixture: a saved-games server on a real store, served on a free
// port of 127.0.0.1 by a thread of the test, with an HTTP client speaking
// to it and a clock the test can move. The SQLite store is a file in a
// temporary folder; the PostgreSQL store a fresh database of one cluster
// started for the whole test program.

#include "server/SavedGamesServer.hpp"

#include <atomic>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace tessivane::test {

enum class StoreKind { Sqlite, Postgres };

class ServerFixture {
public:
    explicit ServerFixture(StoreKind kind, server::ServerOptions options = {});
    ~ServerFixture();
    ServerFixture(const ServerFixture&) = delete;
    ServerFixture& operator=(const ServerFixture&) = delete;
    ServerFixture(ServerFixture&&) = delete;
    ServerFixture& operator=(ServerFixture&&) = delete;

    struct Reply {
        int status = 0;
        nlohmann::json body;
        std::string retryAfter;
    };

    Reply Post(const std::string& path, const nlohmann::json& body, const std::string& token = "");
    Reply Put(const std::string& path, const nlohmann::json& body, const std::string& token);
    Reply PutRaw(const std::string& path, const std::string& body, const std::string& token);
    Reply Get(const std::string& path, const std::string& token);
    Reply Delete(const std::string& path, const std::string& token);

    // A new account's session token (fails the test when it cannot be made).
    std::string NewAccount(const std::string& name, const std::string& device = "desk");

    // Stops the server and starts another on the same store (its data kept).
    void Restart();
    // Stops it (requests get no answer) and starts it again on the same port.
    void Stop() { StopServer(); }
    void Start() { StartServer(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Moves the server's clock on.
    void Advance(std::chrono::milliseconds by) { m_offsetMs += by.count(); }

    int port() const { return m_port; }
    const std::string& store() const { return m_options.store; }

private:
    void StartServer();
    void StopServer();
    Reply Answer(const httplib::Result& result);

    server::ServerOptions m_options;
    int m_fixedPort = 0; // the port of the first start, kept by later ones
    std::filesystem::path m_folder;
    std::atomic<std::int64_t> m_offsetMs{0};
    std::unique_ptr<server::SavedGamesServer> m_server;
    std::thread m_serving;
    int m_port = 0;
    std::unique_ptr<httplib::Client> m_client;
};

// A record the game writes, of a company of that name and office level.
std::vector<std::uint8_t> GameRecord(const std::string& company, int officeLevel,
                                     const std::string& money = "1234");
std::string GameRecordBase64(const std::string& company, int officeLevel,
                             const std::string& money = "1234");

} // namespace tessivane::test
