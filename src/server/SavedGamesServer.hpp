#pragma once

// SavedGamesServer: one saved-games server process: the store named by the
// options, the API on an HTTP server, and the request log (method, path,
// status, time; never a header or a body, so no secret reaches it).

#include "server/ISavedGamesStore.hpp"
#include "server/SavedGamesApi.hpp"
#include "server/ServerOptions.hpp"

#include <memory>

namespace httplib {
class Server;
}

namespace tessivane::server {

class SavedGamesServer {
public:
    explicit SavedGamesServer(ServerOptions options);
    ~SavedGamesServer();
    SavedGamesServer(const SavedGamesServer&) = delete;
    SavedGamesServer& operator=(const SavedGamesServer&) = delete;
    SavedGamesServer(SavedGamesServer&&) = delete;
    SavedGamesServer& operator=(SavedGamesServer&&) = delete;

    // The store the options name: "sqlite:FILE" or postgresql://...; throws
    // StoreError when it cannot be opened, or for another kind of name.
    static std::unique_ptr<ISavedGamesStore> OpenStore(const ServerOptions& options);

    // Binds the address; returns the port (the one chosen when asked for 0).
    // Throws std::runtime_error when the address cannot be bound.
    int Bind();
    // Serves until Stop (from another thread or a signal's watcher).
    void Serve();
    void Stop();

    ISavedGamesStore& store() { return *m_store; }

private:
    ServerOptions m_options;
    std::unique_ptr<ISavedGamesStore> m_store;
    std::unique_ptr<SavedGamesApi> m_api;
    std::unique_ptr<httplib::Server> m_http;
};

} // namespace tessivane::server
