/*
 * Serves accounts, sessions, saved-game slots and achievements as JSON over HTTP on top of an
 * ISavedGamesStore. Register binds the routes; apart from the health check, each handler runs
 * inside Guarded, and those that need a signed-in player get their session from SessionOf first.
 * The helpers that read fields throw a Refusal on bad input, which Guarded turns into the error
 * answer, so handlers can read their input straight through. Sign-in and sign-up check the input,
 * then the attempt budget, and only then do the costly password hashing. Tokens and link codes
 * reach the store only as digests.
 */
#include "server/SavedGamesApi.hpp"

#include "base/Base64.hpp"
#include "platform/SavedGameFolder.hpp"
#include "server/Secrets.hpp"
#include "server/StoreError.hpp"
#include "state/save/SaveRecordSummary.hpp"

#include <algorithm>
#include <array>
#include <httplib.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>

namespace tessivane::server {

namespace {

using nlohmann::json;

// These limits count bytes, not characters, so a letter of two bytes in UTF-8 uses up two. Limits
// that a deployment can set are in ServerOptions.
constexpr std::size_t kMaxDeviceBytes = 64;
constexpr std::size_t kMaxDescriptionBytes = 256;
constexpr std::size_t kMaxWriteIdBytes = 64;
constexpr std::size_t kMaxAchievementIdBytes = 128;
constexpr std::size_t kMaxTokenBytes = 128;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// A request the API refuses, with its status and error code.
struct Refusal {
    // A Refusal does not derive from std::exception, so Guarded needs a clause of its own for it,
    // and handlers that catch std::exception around a decoder do not swallow it.
    int status;
    std::string code;
    std::string message;
};

void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, const Refusal& refusal) {
    Answer(response, refusal.status, {{"error", refusal.code}, {"message", refusal.message}});
}

// These keys are what clients read, so renaming one changes the API. The record and the cover are
// left out, only their sizes are given; ReadSlot adds the contents beside this object.
json MetadataJson(const SlotMetadata& metadata) {
    return {{"name", metadata.name},
            {"version", metadata.version},
            {"description", metadata.description},
            {"playedTimeTicks", metadata.playedTimeTicks},
            {"savedAtMs", metadata.savedAtMs},
            {"device", metadata.device},
            {"recordBytes", metadata.recordBytes},
            {"coverBytes", metadata.coverBytes},
            {"writeId", metadata.writeId},
            {"player", metadata.player},
            {"company", metadata.company},
            {"officeLevel", metadata.officeLevel},
            {"money", metadata.money}};
}

json Body(const httplib::Request& request) {
    // With exceptions off, malformed text yields a discarded value, which is not an object. One
    // check thus refuses broken JSON, an empty body and valid JSON of another kind, such as a
    // list.
    json body = json::parse(request.body, nullptr, /*allow_exceptions=*/false);
    if (!body.is_object()) {
        throw Refusal{400, "bad-json", "the request body must be a JSON object"};
    }
    return body;
}

// A printable text of at most `maxBytes` (no control characters).
bool IsPlainText(const std::string& text, std::size_t maxBytes) {
    return text.size() <= maxBytes && std::none_of(text.begin(), text.end(), [](char c) {
               // Without the cast, bytes from 0x80 up would be negative where char is signed and
               // would count as control characters, refusing all non-ASCII UTF-8 text.
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7f;
           });
}

// An optional field that is absent or null gives an empty string, even if minBytes is above 0. A
// field that is present is always checked, so a required name of "" with minBytes 1 is refused as
// bad-field, not as missing.
std::string Text(const json& body, const char* key, std::size_t maxBytes, bool required,
                 std::size_t minBytes = 0) {
    const auto found = body.find(key);
    if (found == body.end() || found->is_null()) {
        if (required) {
            throw Refusal{400, "missing-field",
                          std::string("the field \"") + key + "\" is missing"};
        }
        return {};
    }
    if (!found->is_string()) {
        throw Refusal{400, "bad-field", std::string("the field \"") + key + "\" must be a text"};
    }
    std::string text = found->get<std::string>();
    if (text.size() < minBytes || !IsPlainText(text, maxBytes)) {
        throw Refusal{400, "bad-field",
                      std::string("the field \"") + key + "\" must be " + std::to_string(minBytes) +
                          " to " + std::to_string(maxBytes) + " bytes without control characters"};
    }
    return text;
}

// A secret (password) is any bytes but its length is bounded.
std::string Secret(const json& body, const char* key, std::size_t minBytes, std::size_t maxBytes) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) {
        throw Refusal{400, "missing-field", std::string("the field \"") + key + "\" is missing"};
    }
    std::string secret = found->get<std::string>();
    if (secret.size() < minBytes || secret.size() > maxBytes) {
        throw Refusal{400, "bad-field",
                      std::string("the field \"") + key + "\" must be " + std::to_string(minBytes) +
                          " to " + std::to_string(maxBytes) + " bytes"};
    }
    return secret;
}

// Absence gives 0 when the field is optional, but an explicit null is refused as a bad field,
// which differs from Text.
std::int64_t Count(const json& body, const char* key, bool required) {
    const auto found = body.find(key);
    if (found == body.end()) {
        if (required) {
            throw Refusal{400, "missing-field",
                          std::string("the field \"") + key + "\" is missing"};
        }
        return 0;
    }
    // Fractions are refused, even 1.0. The sign test also catches numbers too large for the signed
    // type: 9223372036854775808 is parsed as unsigned, turns negative in the conversion and is
    // refused.
    if (!found->is_number_integer() || found->get<std::int64_t>() < 0) {
        throw Refusal{400, "bad-field",
                      std::string("the field \"") + key + "\" must be a whole number, 0 or more"};
    }
    return found->get<std::int64_t>();
}

// The Base64 field decoded, refused before decoding when it would exceed maxBytes.
std::vector<std::uint8_t> Bytes(const json& body, const char* key, std::size_t maxBytes,
                                bool required) {
    const auto found = body.find(key);
    // Absent, null and empty text are treated alike, so a required field can never yield an empty
    // text to decode.
    if (found == body.end() || found->is_null() ||
        (found->is_string() && found->get_ref<const std::string&>().empty())) {
        if (required) {
            throw Refusal{400, "missing-field",
                          std::string("the field \"") + key + "\" is missing"};
        }
        return {};
    }
    if (!found->is_string()) {
        throw Refusal{400, "bad-field",
                      std::string("the field \"") + key + "\" must be Base64 text"};
    }
    const std::string& text = found->get_ref<const std::string&>();
    const auto tooLarge = [&] {
        return Refusal{413, "too-large",
                       std::string("the field \"") + key + "\" holds more than " +
                           std::to_string(maxBytes) + " bytes"};
    };
    // Base64 turns each started group of 3 bytes into 4 characters. For maxBytes 10 this allows
    // (10 + 2) / 3 * 4 = 16 characters, and a longer text is refused without spending memory on
    // decoding it.
    if (text.size() > (maxBytes + 2) / 3 * 4) {
        throw tooLarge();
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Base64::Decode(text);
    } catch (const std::exception&) {
        throw Refusal{400, "bad-base64", std::string("the field \"") + key + "\" is not Base64"};
    }
    // The length test above rounds up to whole groups: with maxBytes 10, 16 characters may still
    // hold 11 or 12 bytes, which are caught here.
    if (bytes.size() > maxBytes) {
        throw tooLarge();
    }
    return bytes;
}

// Takes the first capture group of the route's pattern, so it only suits routes that have one for
// the slot name.
std::string SlotName(const httplib::Request& request) {
    std::string name = request.matches[1];
    if (!SavedGameFolder::IsValidSlotName(name)) {
        throw Refusal{400, "bad-slot-name",
                      "a slot name is 1 to 64 bytes without control characters, dots, colons or "
                      "slashes"};
    }
    return name;
}

std::string Device(const json& body) {
    // An absent, null or empty device gets the placeholder name; one that is too long or has
    // control characters is refused.
    std::string device = Text(body, "device", kMaxDeviceBytes, /*required=*/false);
    return device.empty() ? std::string("unnamed device") : device;
}

std::string ClientAddress(const httplib::Request& request, bool trustProxy) {
    // The header counts only with trustProxy on, as any client can send one. The last entry is
    // used because a proxy appends the address it saw to whatever the client sent: "a, b" gives
    // "b". trustProxy therefore fits only a server that is reached through such a proxy.
    if (trustProxy && request.has_header("X-Forwarded-For")) {
        const std::string forwarded = request.get_header_value("X-Forwarded-For");
        const auto comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        return last;
    }
    return request.remote_addr;
}

} // namespace

// The limiters and the semaphore read m_options, not the moved-from parameter, so m_options has to
// be declared before them in the class. The store is only referred to and must outlive this
// object. At least one hashing slot is made, since with none the first sign-in would wait forever.
SavedGamesApi::SavedGamesApi(ServerOptions options, ISavedGamesStore& store)
    : m_options(std::move(options)), m_store(store),
      m_byAccount(m_options.signInBurstPerAccount, m_options.signInRefillPerAccount),
      m_byAddress(m_options.signInBurstPerAddress, m_options.signInRefillPerAddress),
      m_hashing(static_cast<std::ptrdiff_t>(
          std::max<std::size_t>(1, m_options.concurrentPasswordHashes))) {
    Secrets::Initialise();
}

// A clock set in the options replaces the system clock, for session and link-code expiry as well
// as save and unlock times. The sign-in limiters do not use it; they run on SignInLimiter::Clock.
std::int64_t SavedGamesApi::Now() const {
    if (m_options.nowMs) {
        return m_options.nowMs();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The route closures keep `this`, so this object must live as long as the server can call them.
void SavedGamesApi::Register(httplib::Server& server) {
    const auto plain = [this](Handler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            Guarded(response, [&] { (this->*handler)(request, response); });
        };
    };
    const auto authorised = [this](SessionHandler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            // SessionOf runs inside Guarded, so its Refusal becomes a 401, and it runs before the
            // handler, which therefore always gets a live session.
            Guarded(response, [&] { (this->*handler)(SessionOf(request), request, response); });
        };
    };
    // Answers without asking the store, so it shows that the server is up, not that the database
    // can be reached.
    server.Get("/v1/health", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, 200, {{"status", "ok"}, {"api", 1}});
    });
    server.Post("/v1/accounts", plain(&SavedGamesApi::CreateAccount));
    server.Post("/v1/sessions", plain(&SavedGamesApi::SignIn));
    server.Post("/v1/sessions/link", plain(&SavedGamesApi::SignInWithCode));
    server.Get("/v1/session", authorised(&SavedGamesApi::ShowSession));
    server.Delete("/v1/session", authorised(&SavedGamesApi::SignOut));
    server.Post("/v1/link-codes", authorised(&SavedGamesApi::CreateLinkCode));
    server.Get("/v1/slots", authorised(&SavedGamesApi::ListSlots));
    // The name group excludes slashes, so the shorter slot pattern cannot match a path that ends
    // in /metadata, whatever the order of the routes.
    server.Get(R"(/v1/slots/([^/]+)/metadata)", authorised(&SavedGamesApi::ReadSlotMetadata));
    server.Get(R"(/v1/slots/([^/]+))", authorised(&SavedGamesApi::ReadSlot));
    server.Put(R"(/v1/slots/([^/]+))", authorised(&SavedGamesApi::WriteSlot));
    server.Delete(R"(/v1/slots/([^/]+))", authorised(&SavedGamesApi::DeleteSlot));
    server.Get("/v1/achievements", authorised(&SavedGamesApi::ListAchievements));
    server.Put(R"(/v1/achievements/([^/]+))", authorised(&SavedGamesApi::UnlockAchievement));
}

// Turns whatever derives from std::exception, as well as a Refusal, into a JSON answer. StoreError
// has its clause ahead of the general one so that an unreachable store gives 503, not 500. For
// both failures the details go to the log and the client gets a fixed text.
void SavedGamesApi::Guarded(httplib::Response& response, const std::function<void()>& body) {
    try {
        body();
    } catch (const Refusal& refusal) {
        Refuse(response, refusal);
    } catch (const StoreError& failure) {
        std::cerr << "server: store failure: " << failure.what() << "\n";
        Refuse(response,
               {503, "store-unavailable", "the saved games cannot be reached; try again"});
    } catch (const std::exception& failure) {
        std::cerr << "server: request failed: " << failure.what() << "\n";
        Refuse(response, {500, "internal", "the server failed; try again"});
    }
}

ISavedGamesStore::Session SavedGamesApi::SessionOf(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // rfind from position 0 tests for the prefix only. The length is capped at 7 + 128 = 135
    // bytes, so an oversized header is refused before it is digested and looked up.
    if (header.rfind(kBearer, 0) != 0 || header.size() > kBearer.size() + kMaxTokenBytes) {
        throw Refusal{401, "signed-out", "sign in first"};
    }
    // The store knows only the token's digest, so the token has to be digested in the same way as
    // in StartSession. Passing Now() lets the store leave out an expired session, which then looks
    // the same as an unknown one.
    std::optional<ISavedGamesStore::Session> session =
        m_store.FindSession(Secrets::Digest(header.substr(kBearer.size())), Now());
    if (!session) {
        throw Refusal{401, "signed-out", "the session has ended; sign in again"};
    }
    return std::move(*session);
}

// --- accounts and sessions -----------------------------------------------------------

std::string SavedGamesApi::HashPassword(const std::string& password) {
    // Waits for one of the concurrentPasswordHashes slots, which VerifyPassword shares, so that a
    // rush of sign-ups and sign-ins cannot run more hashes at once than configured.
    m_hashing.acquire();
    try {
        std::string hash = Secrets::HashPassword(password);
        m_hashing.release();
        return hash;
    } catch (...) {
        // The slot must be given back on failure too. A lost one would never return, and once all
        // were lost, every later hash would block.
        m_hashing.release();
        throw;
    }
}

bool SavedGamesApi::VerifyPassword(const std::string& password, const std::string& hash) {
    m_hashing.acquire();
    const bool verified = Secrets::VerifyPassword(password, hash);
    m_hashing.release();
    return verified;
}

void SavedGamesApi::StartSession(std::int64_t accountId, const std::string& accountName,
                                 const std::string& device, int status,
                                 httplib::Response& response) {
    // The plain token exists only here and in the answer, so a client that loses it has to sign in
    // again. The session is stored before answering: if the store throws, no token goes out.
    const std::string token = Secrets::NewToken();
    // The lifetime's bare count is added to a time in milliseconds, so sessionLifetime must be in
    // milliseconds too.
    const std::int64_t expires = Now() + m_options.sessionLifetime.count();
    m_store.CreateSession(Secrets::Digest(token), accountId, device, expires);
    Answer(
        response, status,
        {{"token", token}, {"account", accountName}, {"device", device}, {"expiresAtMs", expires}});
}

// On refusal it has already written the 429 answer, so the caller must simply return. An empty
// name skips the budget per account, for requests that do not sign in to a named account. Failed
// attempts are reported by the callers through Failed.
bool SavedGamesApi::WithinSignInBudget(const httplib::Request& request, const std::string& name,
                                       httplib::Response& response) {
    const auto now = SignInLimiter::Clock::now();
    std::chrono::seconds wait{};
    const bool allowed =
        m_byAddress.Allows(ClientAddress(request, m_options.trustProxy), now, wait) &&
        (name.empty() || m_byAccount.Allows(name, now, wait));
    if (!allowed) {
        // A wait of less than a second counts as 0 in whole seconds; it is raised to 1 so that
        // clients are not told to retry at once.
        response.set_header("Retry-After", std::to_string(std::max<long>(1, wait.count())));
        Refuse(response, {429, "too-many-attempts",
                          "too many failed attempts; try again in " +
                              std::to_string(std::max<long>(1, wait.count())) + " s"});
    }
    return allowed;
}

void SavedGamesApi::CreateAccount(const httplib::Request& request, httplib::Response& response) {
    const json body = Body(request);
    const std::string name = Text(body, "name", m_options.maxNameBytes, true, 1);
    const std::string password =
        Secret(body, "password", m_options.minPasswordBytes, m_options.maxPasswordBytes);
    const std::string device = Device(body);
    // The budget is checked after the cheap field checks and before the password is hashed, so a
    // blocked address costs no hashing.
    if (!WithinSignInBudget(request, "", response)) {
        return;
    }
    const std::optional<std::int64_t> account = m_store.CreateAccount(name, HashPassword(password));
    if (!account) {
        // The store's insert decides whether the name is free, so the hash has been spent by now.
        // Charging the address limits how many names can be tried out this way.
        m_byAddress.Failed(ClientAddress(request, m_options.trustProxy),
                           SignInLimiter::Clock::now());
        throw Refusal{409, "name-taken", "an account of that name exists"};
    }
    StartSession(*account, name, device, 201, response);
}

void SavedGamesApi::SignIn(const httplib::Request& request, httplib::Response& response) {
    const json body = Body(request);
    const std::string name = Text(body, "name", m_options.maxNameBytes, true, 1);
    // The minimum here is 1, not minPasswordBytes. A password that is too short for a new account
    // is thus answered as wrong, and accounts made under a lower minimum can still sign in.
    const std::string password = Secret(body, "password", 1, m_options.maxPasswordBytes);
    const std::string device = Device(body);
    if (!WithinSignInBudget(request, name, response)) {
        return;
    }
    const std::optional<ISavedGamesStore::Account> account = m_store.FindAccount(name);
    // An unknown name costs a hash too, so the answer's time tells nothing.
    const bool verified =
        VerifyPassword(password, account ? account->passwordHash : Secrets::DummyHash()) &&
        account.has_value();
    if (!verified) {
        const auto now = SignInLimiter::Clock::now();
        // A failure is charged to the address and to the name, known or not, so guesses at one
        // account from many addresses also run out of budget.
        m_byAddress.Failed(ClientAddress(request, m_options.trustProxy), now);
        m_byAccount.Failed(name, now);
        throw Refusal{401, "wrong-password", "the name or the password is wrong"};
    }
    StartSession(account->id, account->name, device, 200, response);
}

void SavedGamesApi::SignInWithCode(const httplib::Request& request, httplib::Response& response) {
    const json body = Body(request);
    // The field may be four times as long as a code, which leaves room for separators or spaces
    // that normalising can remove; the exact length is checked afterwards.
    const std::string code =
        Secrets::NormaliseLinkCode(Text(body, "code", 4 * Secrets::kLinkCodeLength, true, 1));
    const std::string device = Device(body);
    // This has to come before TakeLinkCode, which uses the code up. A client turned away with 429
    // can still use its code later.
    if (!WithinSignInBudget(request, "", response)) {
        return;
    }
    const std::optional<ISavedGamesStore::Account> account =
        code.size() == Secrets::kLinkCodeLength ? m_store.TakeLinkCode(Secrets::Digest(code), Now())
                                                : std::nullopt;
    if (!account) {
        m_byAddress.Failed(ClientAddress(request, m_options.trustProxy),
                           SignInLimiter::Clock::now());
        throw Refusal{401, "wrong-code", "the code is wrong, used or expired"};
    }
    StartSession(account->id, account->name, device, 200, response);
}

void SavedGamesApi::ShowSession(const ISavedGamesStore::Session& session,
                                const httplib::Request& /*request*/, httplib::Response& response) {
    Answer(response, 200,
           {{"account", session.accountName},
            {"device", session.device},
            {"expiresAtMs", session.expiresAtMs}});
}

void SavedGamesApi::SignOut(const ISavedGamesStore::Session& /*session*/,
                            const httplib::Request& request, httplib::Response& response) {
    const std::string header = request.get_header_value("Authorization");
    // The prefix can be cut off without another check, because SessionOf has already accepted this
    // same header. Only the session of this token ends, and the answer is 204 even if another
    // request has removed it in the meantime.
    m_store.RevokeSession(Secrets::Digest(header.substr(std::string_view("Bearer ").size())));
    response.status = 204;
}

void SavedGamesApi::CreateLinkCode(const ISavedGamesStore::Session& session,
                                   const httplib::Request& /*request*/,
                                   httplib::Response& response) {
    const std::string code = Secrets::NewLinkCode();
    const std::int64_t expires = Now() + m_options.linkCodeLifetime.count();
    // SignInWithCode digests the normalised input, so NewLinkCode must return codes that are
    // already in normalised form, or the digests would never match.
    m_store.CreateLinkCode(Secrets::Digest(code), session.accountId, expires);
    Answer(response, 201, {{"code", code}, {"expiresAtMs", expires}});
}

// --- slots ---------------------------------------------------------------------------

void SavedGamesApi::ListSlots(const ISavedGamesStore::Session& session,
                              const httplib::Request& /*request*/, httplib::Response& response) {
    // Starts as an array so that an account without slots gets [] and not null.
    json slots = json::array();
    for (const SlotMetadata& metadata : m_store.ListSlots(session.accountId)) {
        slots.push_back(MetadataJson(metadata));
    }
    Answer(response, 200, {{"slots", slots}});
}

void SavedGamesApi::ReadSlot(const ISavedGamesStore::Session& session,
                             const httplib::Request& request, httplib::Response& response) {
    const std::optional<ISavedGamesStore::Slot> slot =
        m_store.ReadSlot(session.accountId, SlotName(request));
    if (!slot) {
        throw Refusal{404, "no-slot", "there is no slot of that name"};
    }
    // Record and cover are raw bytes, which JSON text cannot hold, so they travel as Base64, the
    // same form in which WriteSlot takes them.
    Answer(response, 200,
           {{"slot", MetadataJson(slot->metadata)},
            {"record", Base64::Encode(slot->record)},
            {"cover", Base64::Encode(slot->cover)}});
}

void SavedGamesApi::ReadSlotMetadata(const ISavedGamesStore::Session& session,
                                     const httplib::Request& request, httplib::Response& response) {
    const std::string name = SlotName(request);
    // Searches the listing instead of calling ReadSlot, which would also load the record and the
    // cover just to drop them.
    for (const SlotMetadata& metadata : m_store.ListSlots(session.accountId)) {
        if (metadata.name == name) {
            Answer(response, 200, {{"slot", MetadataJson(metadata)}});
            return;
        }
    }
    throw Refusal{404, "no-slot", "there is no slot of that name"};
}

// Collects the write from three sources: the name from the path, account and device from the
// session, the rest from the body. All input is checked before the store is called; the version
// and quota checks are left to the store, which can make them together with the write.
void SavedGamesApi::WriteSlot(const ISavedGamesStore::Session& session,
                              const httplib::Request& request, httplib::Response& response) {
    const json body = Body(request);
    SlotWrite write;
    write.accountId = session.accountId;
    write.metadata.name = SlotName(request);
    // Required, so that a client has to say which version it builds on; a forgotten field must not
    // pass as 0.
    write.baseVersion = Count(body, "baseVersion", /*required=*/true);
    write.metadata.writeId = Text(body, "writeId", kMaxWriteIdBytes, false);
    write.metadata.description = Text(body, "description", kMaxDescriptionBytes, false);
    write.metadata.playedTimeTicks = Count(body, "playedTimeTicks", false);
    write.metadata.device = session.device;
    // The save time is the server's, so slots written from devices with wrong clocks still sort
    // correctly in the listing.
    write.metadata.savedAtMs = Now();
    write.record = Bytes(body, "record", m_options.maxRecordBytes, /*required=*/true);
    write.cover = Bytes(body, "cover", m_options.maxCoverBytes, /*required=*/false);
    // Only the first eight bytes are compared, so this tells the file type and not whether the
    // picture is intact. The min keeps the range inside a short cover: with 5 bytes the lengths
    // differ, std::equal is false and the cover is refused.
    if (!write.cover.empty() &&
        !std::equal(kPngSignature.begin(), kPngSignature.end(), write.cover.begin(),
                    write.cover.begin() + static_cast<std::ptrdiff_t>(std::min(
                                              write.cover.size(), kPngSignature.size())))) {
        throw Refusal{400, "bad-cover", "the cover must be a PNG picture"};
    }
    if (const std::string backup = Text(body, "backupPreviousAs", 64, false); !backup.empty()) {
        // The backup must differ from the slot itself, as both would otherwise be written to the
        // same row and the copy would be lost.
        if (!SavedGameFolder::IsValidSlotName(backup) || backup == write.metadata.name) {
            throw Refusal{400, "bad-slot-name", "the backup needs a slot name of its own"};
        }
        write.backupPreviousAs = backup;
    }
    try {
        // The summary is read from the record, not taken from the client, so a listing cannot
        // contradict the save it describes. It doubles as the check that the record is readable:
        // an exception becomes 422 and nothing is stored.
        const SavedGameSummary summary = SaveRecordSummary::Of(write.record);
        write.metadata.player = summary.player;
        write.metadata.company = summary.company;
        write.metadata.officeLevel = summary.officeLevel;
        write.metadata.money = summary.money;
    } catch (const std::exception& fault) {
        throw Refusal{422, "unreadable-record",
                      std::string("the record is not a save the game can load: ") + fault.what()};
    }
    const WriteOutcome outcome =
        m_store.WriteSlot(write, {m_options.maxSlotsPerAccount, m_options.maxBytesPerAccount});
    switch (outcome.kind) {
    case WriteOutcome::Kind::Written:
        return Answer(response, 200, {{"slot", MetadataJson(outcome.metadata)}});
    // A repeated write is answered as a success with the slot's metadata, so a client that resends
    // after a lost answer can go on as usual; the flag only tells the two cases apart.
    case WriteOutcome::Kind::Repeated:
        return Answer(response, 200,
                      {{"slot", MetadataJson(outcome.metadata)}, {"repeated", true}});
    // Answered directly because a Refusal has no place for `current`, from which the client learns
    // the version it has to deal with.
    case WriteOutcome::Kind::Conflict:
        return Answer(response, 409,
                      {{"error", "stale-version"},
                       {"message", "the slot has a newer version than the one this write is "
                                   "based on"},
                       {"current", MetadataJson(outcome.metadata)}});
    case WriteOutcome::Kind::BackupTaken:
        throw Refusal{409, "backup-taken", "a slot of the backup's name exists"};
    case WriteOutcome::Kind::QuotaSlots:
        throw Refusal{403, "slot-quota",
                      "the account has " + std::to_string(m_options.maxSlotsPerAccount) +
                          " slots, as many as it may; delete one first"};
    case WriteOutcome::Kind::QuotaBytes:
        throw Refusal{403, "byte-quota",
                      "the account's slots would hold more than " +
                          std::to_string(m_options.maxBytesPerAccount) + " bytes"};
    }
}

void SavedGamesApi::DeleteSlot(const ISavedGamesStore::Session& session,
                               const httplib::Request& request, httplib::Response& response) {
    const std::string name = SlotName(request);
    // 0 stands for any version in the store, so leaving the parameter out, or sending version=0,
    // deletes the slot whatever its version.
    std::int64_t version = 0;
    if (request.has_param("version")) {
        const std::string text = request.get_param_value("version");
        // At most 18 digits always fit the 64-bit type, whose maximum has 19, so stoll below
        // cannot overflow. The digit test also refuses signs and spaces, which stoll would accept.
        if (text.empty() || text.size() > 18 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            throw Refusal{400, "bad-field", "the version must be a whole number"};
        }
        version = std::stoll(text);
    }
    if (m_store.DeleteSlot(session.accountId, name, version)) {
        response.status = 204;
        return;
    }
    // The store's false covers both a missing slot and another version. The listing tells them
    // apart: if the name is there, the client gets 409 with the current metadata, otherwise 404.
    for (const SlotMetadata& metadata : m_store.ListSlots(session.accountId)) {
        if (metadata.name == name) {
            return Answer(response, 409,
                          {{"error", "stale-version"},
                           {"message", "the slot is at another version"},
                           {"current", MetadataJson(metadata)}});
        }
    }
    throw Refusal{404, "no-slot", "there is no slot of that name"};
}

// --- achievements --------------------------------------------------------------------

void SavedGamesApi::ListAchievements(const ISavedGamesStore::Session& session,
                                     const httplib::Request& /*request*/,
                                     httplib::Response& response) {
    json unlocked = json::array();
    for (const ISavedGamesStore::Achievement& achievement :
         m_store.Achievements(session.accountId)) {
        unlocked.push_back({{"id", achievement.id}, {"unlockedAtMs", achievement.unlockedAtMs}});
    }
    Answer(response, 200, {{"achievements", unlocked}});
}

void SavedGamesApi::UnlockAchievement(const ISavedGamesStore::Session& session,
                                      const httplib::Request& request,
                                      httplib::Response& response) {
    const std::string id = request.matches[1];
    // The cast matters because isalnum is undefined for negative values, which bytes from 0x80 up
    // have where char is signed.
    const bool valid = !id.empty() && id.size() <= kMaxAchievementIdBytes &&
                       std::all_of(id.begin(), id.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' ||
                                  c == '-' || c == '.';
                       });
    if (!valid) {
        throw Refusal{400, "bad-achievement", "an achievement id is letters, digits, _ - ."};
    }
    // The time is the server's, and the answer is 204 whether or not the achievement was unlocked
    // before, so clients can repeat the request.
    m_store.UnlockAchievement(session.accountId, id, Now());
    response.status = 204;
}

} // namespace tessivane::server
