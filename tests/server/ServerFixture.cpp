/*
 * Runs a saved-games server inside the test process and talks to it over real HTTP. Construction
 * picks a store and starts the server; the request helpers then send through one client and pass
 * its result to Answer, which turns it into a Reply. The store and the port stay the same across
 * stops and starts, so a test can check what outlives a server. The clock offset is shared between
 * the test and the server, hence atomic.
 */
#include "server/ServerFixture.hpp"

#include "base/Base64.hpp"
#include "numbers/BigInt.hpp"
#include "server/PostgresInstance.hpp"
#include "state/GameData.hpp"
#include "state/save/GameDataRecordWriter.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tessivane::test {

namespace fs = std::filesystem;

namespace {

// Constructed on the first call, so a run that uses SQLite stores alone doesn't construct a
// cluster.
PostgresInstance& Cluster() {
    static PostgresInstance cluster;
    return cluster;
}

// The process id keeps test programs running side by side apart, the counter the fixtures within
// one: process 4711 gets api_4711_0, then api_4711_1.
std::string NewDatabaseName() {
    static std::atomic<int> next{0};
    return "api_" + std::to_string(getpid()) + "_" + std::to_string(next++);
}

} // namespace

std::vector<std::uint8_t> GameRecord(const std::string& company, int officeLevel,
                                     const std::string& money) {
    GameData data;
    data.gameInfo.PlayerName = "Ann";
    data.gameInfo.hasName = true;
    data.floorInfo.CompanyName = company;
    data.floorInfo.FloorLevel = officeLevel;
    data.gameInfo.totalCash = BigInt::FromText(money);
    return GameDataRecordWriter().Write(data);
}

std::string GameRecordBase64(const std::string& company, int officeLevel,
                             const std::string& money) {
    return Base64::Encode(GameRecord(company, officeLevel, money));
}

ServerFixture::ServerFixture(StoreKind kind, server::ServerOptions options)
    : m_options(std::move(options)) {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the real folder
    // name is known only after the call.
    std::string pattern = (fs::temp_directory_path() / "tessivane-server-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_folder = pattern;
    m_options.store = kind == StoreKind::Sqlite ? "sqlite:" + (m_folder / "saves.db").string()
                                                : Cluster().NewDatabase(NewDatabaseName());
    m_options.host = "127.0.0.1";
    m_options.port = 0;
    m_options.logRequests = false;
    // Captures this, which holds because the fixture can be neither copied nor moved and the
    // destructor stops the server first.
    m_options.nowMs = [this] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count() +
               m_offsetMs.load();
    };
    StartServer();
}

// The server goes before the folder, as the SQLite file lies in it. The error_code overload keeps
// a failed removal from throwing out of the destructor.
ServerFixture::~ServerFixture() {
    StopServer();
    std::error_code error;
    fs::remove_all(m_folder, error);
}

// Needs a stopped server: assigning to m_serving while it is joinable would end the program. The
// first start asks for port 0, a free one; later starts ask for the port Bind returned then.
void ServerFixture::StartServer() {
    m_options.port = m_fixedPort;
    m_server = std::make_unique<server::SavedGamesServer>(m_options);
    m_port = m_server->Bind();
    m_fixedPort = m_port;
    m_serving = std::thread([this] { m_server->Serve(); });
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_client->set_read_timeout(30, 0);
}

// The thread is joined before m_server is reset, since it runs Serve on that object. A second call
// finds nothing left to do, so the destructor may follow Stop().
void ServerFixture::StopServer() {
    m_client.reset();
    if (m_server) {
        m_server->Stop();
    }
    if (m_serving.joinable()) {
        m_serving.join();
    }
    m_server.reset();
}

void ServerFixture::Restart() {
    StopServer();
    StartServer();
}

// Without an answer the test fails but runs on with status 0 and a null body. A body that isn't
// JSON becomes a discarded value instead of an exception.
ServerFixture::Reply ServerFixture::Answer(const httplib::Result& result) {
    if (!result) {
        ADD_FAILURE() << "no answer from the server: " << httplib::to_string(result.error());
        return {};
    }
    Reply reply;
    reply.status = result->status;
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    reply.retryAfter = result->get_header_value("Retry-After");
    return reply;
}

namespace {

httplib::Headers Authorisation(const std::string& token) {
    if (token.empty()) {
        return {};
    }
    return {{"Authorization", "Bearer " + token}};
}

} // namespace

ServerFixture::Reply ServerFixture::Post(const std::string& path, const nlohmann::json& body,
                                         const std::string& token) {
    return Answer(
        m_client->Post(path.c_str(), Authorisation(token), body.dump(), "application/json"));
}

ServerFixture::Reply ServerFixture::Put(const std::string& path, const nlohmann::json& body,
                                        const std::string& token) {
    return PutRaw(path, body.dump(), token);
}

// Sends the body as it stands, so a test can also send text that isn't JSON.
ServerFixture::Reply ServerFixture::PutRaw(const std::string& path, const std::string& body,
                                           const std::string& token) {
    return Answer(m_client->Put(path.c_str(), Authorisation(token), body, "application/json"));
}

ServerFixture::Reply ServerFixture::Get(const std::string& path, const std::string& token) {
    return Answer(m_client->Get(path.c_str(), Authorisation(token)));
}

ServerFixture::Reply ServerFixture::Delete(const std::string& path, const std::string& token) {
    return Answer(m_client->Delete(path.c_str(), Authorisation(token)));
}

std::string ServerFixture::NewAccount(const std::string& name, const std::string& device) {
    const Reply made =
        Post("/v1/accounts", {{"name", name}, {"password", "correct horse"}, {"device", device}});
    EXPECT_EQ(made.status, 201) << made.body.dump();
    return made.body.value("token", "");
}

} // namespace tessivane::test
