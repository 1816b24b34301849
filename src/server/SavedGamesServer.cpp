/*
 * Builds one server from its options and runs its listening life. The constructor opens the store,
 * hands it to the API by reference, sets up the HTTP server and registers the routes, so a bad
 * store name throws before any port is taken. Bind must then succeed before Serve, which blocks
 * its caller until Stop is called elsewhere.
 */
#include "server/SavedGamesServer.hpp"

#include "server/PostgresStore.hpp"
#include "server/SqliteStore.hpp"
#include "server/StoreError.hpp"

#include <chrono>
#include <httplib.h>
#include <iostream>
#include <stdexcept>

namespace tessivane::server {

namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
constexpr time_t kKeepAliveSeconds = 5;
constexpr time_t kReadTimeoutSeconds = 10;

bool IsPostgresUrl(const std::string& store) {
    return store.rfind("postgresql://", 0) == 0 || store.rfind("postgres://", 0) == 0;
}

} // namespace

std::unique_ptr<ISavedGamesStore> SavedGamesServer::OpenStore(const ServerOptions& options) {
    // A bare "sqlite:" with no file name fails the size test, matches no other kind and ends in
    // the StoreError below.
    if (options.store.rfind(kSqlitePrefix, 0) == 0 && options.store.size() > kSqlitePrefix.size()) {
        return std::make_unique<SqliteStore>(options.store.substr(kSqlitePrefix.size()));
    }
    if (IsPostgresUrl(options.store)) {
        return std::make_unique<PostgresStore>(options.store, options.postgresConnections);
    }
    throw StoreError("the store must be sqlite:FILE or a postgresql:// URL");
}

// The initialisers run in the order the members are declared: the API keeps a reference to the
// store, so the store must exist first and be destroyed after it.
SavedGamesServer::SavedGamesServer(ServerOptions options)
    : m_options(std::move(options)), m_store(OpenStore(m_options)),
      m_api(std::make_unique<SavedGamesApi>(m_options, *m_store)),
      m_http(std::make_unique<httplib::Server>()) {
    const std::size_t threads = std::max<std::size_t>(2, m_options.threads);
    // The HTTP server takes ownership of the pool returned here; threads is captured by value
    // because the lambda runs later, when listening starts.
    m_http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_http->set_payload_max_length(m_options.MaxRequestBytes());
    m_http->set_keep_alive_timeout(kKeepAliveSeconds);
    m_http->set_read_timeout(kReadTimeoutSeconds, 0);
    m_http->set_write_timeout(kReadTimeoutSeconds, 0);
    if (m_options.logRequests) {
        m_http->set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::clog << "server: " << request.method << " " << request.path << " "
                      << response.status << "\n";
        });
    }
    // Exceptions that escape a handler get a fixed body, so their text does not reach the client.
    m_http->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            response.status = 500;
            response.set_content(R"({"error":"internal","message":"the server failed"})",
                                 "application/json");
        });
    m_api->Register(*m_http);
}

SavedGamesServer::~SavedGamesServer() {
    Stop();
}

int SavedGamesServer::Bind() {
    // Both ways of binding are reduced to one result, the port or a value that is not positive, so
    // a single check covers them.
    const int port =
        m_options.port == 0
            ? m_http->bind_to_any_port(m_options.host)
            : (m_http->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1);
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + m_options.host + ":" +
                                 std::to_string(m_options.port));
    }
    return port;
}

void SavedGamesServer::Serve() {
    m_http->listen_after_bind();
}

void SavedGamesServer::Stop() {
    if (m_http) {
        m_http->stop();
    }
}

} // namespace tessivane::server
