#pragma once

// SavedGamesApi: the HTTP + JSON interface of the saved-games server
// (docs/sync.md): accounts and sessions, device links, slots with
// versions, the achievements ledger. Every request body is bounded, every
// field checked, every record read by the game's own hardened reader
// before it is stored; what is refused gets a status and a JSON error
// {"error": code, "message": text}. No secret (password, token, code) is
// logged or stored in the clear.

#include "server/ISavedGamesStore.hpp"
#include "server/ServerOptions.hpp"
#include "server/SignInLimiter.hpp"

#include <functional>
#include <optional>
#include <semaphore>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace tessivane::server {

class SavedGamesApi {
public:
    SavedGamesApi(ServerOptions options, ISavedGamesStore& store);

    // Adds the routes to `server`.
    void Register(httplib::Server& server);

private:
    using Handler = void (SavedGamesApi::*)(const httplib::Request&, httplib::Response&);
    using SessionHandler = void (SavedGamesApi::*)(const ISavedGamesStore::Session&,
                                                   const httplib::Request&, httplib::Response&);
    // Runs a handler, turning a refusal or a failed store into an answer.
    static void Guarded(httplib::Response& response, const std::function<void()>& body);
    // The session of the request's bearer token; refuses (401) without one.
    ISavedGamesStore::Session SessionOf(const httplib::Request& request);

    // --- accounts and sessions ---
    void CreateAccount(const httplib::Request& request, httplib::Response& response);
    void SignIn(const httplib::Request& request, httplib::Response& response);
    void SignInWithCode(const httplib::Request& request, httplib::Response& response);
    void ShowSession(const ISavedGamesStore::Session& session, const httplib::Request& request,
                     httplib::Response& response);
    void SignOut(const ISavedGamesStore::Session& session, const httplib::Request& request,
                 httplib::Response& response);
    void CreateLinkCode(const ISavedGamesStore::Session& session, const httplib::Request& request,
                        httplib::Response& response);

    // --- slots ---
    void ListSlots(const ISavedGamesStore::Session& session, const httplib::Request& request,
                   httplib::Response& response);
    void ReadSlot(const ISavedGamesStore::Session& session, const httplib::Request& request,
                  httplib::Response& response);
    void ReadSlotMetadata(const ISavedGamesStore::Session& session, const httplib::Request& request,
                          httplib::Response& response);
    void WriteSlot(const ISavedGamesStore::Session& session, const httplib::Request& request,
                   httplib::Response& response);
    void DeleteSlot(const ISavedGamesStore::Session& session, const httplib::Request& request,
                    httplib::Response& response);

    // --- achievements ---
    void ListAchievements(const ISavedGamesStore::Session& session, const httplib::Request& request,
                          httplib::Response& response);
    void UnlockAchievement(const ISavedGamesStore::Session& session,
                           const httplib::Request& request, httplib::Response& response);

    // A new session for the account, answered as the sign-in's result.
    void StartSession(std::int64_t accountId, const std::string& accountName,
                      const std::string& device, int status, httplib::Response& response);
    // Whether the address and name may try a password now; else answers 429.
    bool WithinSignInBudget(const httplib::Request& request, const std::string& name,
                            httplib::Response& response);
    std::string HashPassword(const std::string& password);
    bool VerifyPassword(const std::string& password, const std::string& hash);
    std::int64_t Now() const;

    ServerOptions m_options;
    ISavedGamesStore& m_store;
    SignInLimiter m_byAccount;
    SignInLimiter m_byAddress;
    std::counting_semaphore<> m_hashing;
};

} // namespace tessivane::server
