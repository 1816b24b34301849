// The saved-games API on both stores: every case runs on SQLite and on a
// real PostgreSQL started for the test program.

#include "base/Base64.hpp"
#include "server/ServerFixture.hpp"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace tessivane::test {
namespace {

using nlohmann::json;

class SavedGamesApiTest : public ::testing::TestWithParam<StoreKind> {};

json SlotWrite(std::int64_t base, const std::string& company, int level,
               const std::string& writeId = "") {
    json body = {{"baseVersion", base},
                 {"record", GameRecordBase64(company, level)},
                 {"description", "Saved Game at noon"},
                 {"playedTimeTicks", 600000000}};
    if (!writeId.empty()) {
        body["writeId"] = writeId;
    }
    return body;
}

// --- accounts and sessions ---------------------------------------------------------------

TEST_P(SavedGamesApiTest, AccountSignInSessionAndSignOut) {
    ServerFixture server(GetParam());
    const std::string first = server.NewAccount("ann", "desk");
    EXPECT_EQ(server.Post("/v1/accounts", {{"name", "ann"}, {"password", "another one"}}).status,
              409);

    const auto wrong = server.Post("/v1/sessions", {{"name", "ann"}, {"password", "wrong pass"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(server.Post("/v1/sessions", {{"name", "bob"}, {"password", "correct horse"}}).status,
              401);

    const auto signedIn = server.Post(
        "/v1/sessions", {{"name", "ann"}, {"password", "correct horse"}, {"device", "phone"}});
    ASSERT_EQ(signedIn.status, 200);
    const std::string second = signedIn.body["token"];
    EXPECT_NE(second, first);
    const auto session = server.Get("/v1/session", second);
    ASSERT_EQ(session.status, 200);
    EXPECT_EQ(session.body["account"], "ann");
    EXPECT_EQ(session.body["device"], "phone");

    // Signing out ends that session only.
    EXPECT_EQ(server.Delete("/v1/session", second).status, 204);
    EXPECT_EQ(server.Get("/v1/session", second).status, 401);
    EXPECT_EQ(server.Get("/v1/session", first).status, 200);
    EXPECT_EQ(server.Get("/v1/session", "").status, 401);
    EXPECT_EQ(server.Get("/v1/session", "made-up-token").status, 401);
}

TEST_P(SavedGamesApiTest, SessionsExpire) {
    server::ServerOptions options;
    options.sessionLifetime = std::chrono::hours(1);
    ServerFixture server(GetParam(), options);
    const std::string token = server.NewAccount("ann");
    server.Advance(std::chrono::minutes(59));
    EXPECT_EQ(server.Get("/v1/session", token).status, 200);
    server.Advance(std::chrono::minutes(2));
    EXPECT_EQ(server.Get("/v1/session", token).status, 401);
    EXPECT_EQ(server.Get("/v1/slots", token).status, 401);
}

TEST_P(SavedGamesApiTest, BadSignUpsAreRefusedWithTheirReason) {
    ServerFixture server(GetParam());
    struct Case {
        const char* what;
        std::string body;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not JSON", "name=ann", "bad-json"},
        {"a JSON list", "[1,2]", "bad-json"},
        {"no name", R"({"password":"long enough"})", "missing-field"},
        {"an empty name", R"({"name":"","password":"long enough"})", "bad-field"},
        {"a name with a line break", R"({"name":"a\nb","password":"long enough"})", "bad-field"},
        {"a name too long",
         R"({"name":")" + std::string(65, 'x') + R"(","password":"long enough"})", "bad-field"},
        {"a short password", R"({"name":"ann","password":"short"})", "bad-field"},
        {"a password that is a number", R"({"name":"ann","password":12345678})", "missing-field"},
        {"a device too long",
         R"({"name":"ann","password":"long enough","device":")" + std::string(65, 'd') + R"("})",
         "bad-field"},
    };
    for (const Case& c : cases) {
        httplib::Client client("127.0.0.1", server.port());
        const auto result = client.Post("/v1/accounts", c.body, "application/json");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 400) << c.what;
        EXPECT_EQ(json::parse(result->body)["error"], c.error) << c.what;
    }
    // None of them made the account.
    EXPECT_EQ(server.Post("/v1/sessions", {{"name", "ann"}, {"password", "long enough"}}).status,
              401);
}

TEST_P(SavedGamesApiTest, RepeatedWrongPasswordsAreRateLimited) {
    server::ServerOptions options;
    options.signInBurstPerAccount = 3;
    options.signInRefillPerAccount = std::chrono::minutes(10);
    ServerFixture server(GetParam(), options);
    server.NewAccount("ann");
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(server.Post("/v1/sessions", {{"name", "ann"}, {"password", "guess"}}).status,
                  401);
    }
    const auto limited = server.Post("/v1/sessions", {{"name", "ann"}, {"password", "guess"}});
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body["error"], "too-many-attempts");
    EXPECT_GE(std::stoi(limited.retryAfter), 1);
    // The right password waits too: the limit is on the account, not on wrong guesses.
    EXPECT_EQ(server.Post("/v1/sessions", {{"name", "ann"}, {"password", "correct horse"}}).status,
              429);
    // Another account is not held up.
    server.NewAccount("bob");
    EXPECT_EQ(server.Post("/v1/sessions", {{"name", "bob"}, {"password", "correct horse"}}).status,
              200);
}

TEST_P(SavedGamesApiTest, ALinkCodeSignsInASecondDeviceOnce) {
    ServerFixture server(GetParam());
    const std::string desk = server.NewAccount("ann", "desk");
    EXPECT_EQ(server.Post("/v1/link-codes", json::object()).status, 401);
    const auto made = server.Post("/v1/link-codes", json::object(), desk);
    ASSERT_EQ(made.status, 201);
    const std::string code = made.body["code"];
    ASSERT_EQ(code.size(), 8U);

    // Typed on the phone in lower case with a dash: the same code.
    std::string typed = code.substr(0, 4) + "-" + code.substr(4);
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto linked = server.Post("/v1/sessions/link", {{"code", typed}, {"device", "phone"}});
    ASSERT_EQ(linked.status, 200) << linked.body.dump();
    EXPECT_EQ(linked.body["account"], "ann");
    const std::string phone = linked.body["token"];
    EXPECT_EQ(server.Get("/v1/session", phone).body["device"], "phone");

    EXPECT_EQ(server.Post("/v1/sessions/link", {{"code", code}}).status, 401);

    const std::string late = server.Post("/v1/link-codes", json::object(), desk).body["code"];
    server.Advance(std::chrono::minutes(11));
    EXPECT_EQ(server.Post("/v1/sessions/link", {{"code", late}}).status, 401);
}

// --- slots and versions ------------------------------------------------------------------

TEST_P(SavedGamesApiTest, EachWriteIncrementsTheVersionAndAStaleWriteIsRefused) {
    ServerFixture server(GetParam());
    const std::string desk = server.NewAccount("ann", "desk");
    const std::string phone =
        server
            .Post("/v1/sessions",
                  {{"name", "ann"}, {"password", "correct horse"}, {"device", "phone"}})
            .body["token"];

    const auto first = server.Put("/v1/slots/main", SlotWrite(0, "Ann Corp", 2), desk);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body["slot"]["version"], 1);
    // The server read the record: its summary is in the metadata.
    EXPECT_EQ(first.body["slot"]["company"], "Ann Corp");
    EXPECT_EQ(first.body["slot"]["officeLevel"], 2);
    EXPECT_EQ(first.body["slot"]["money"], "1234");
    EXPECT_EQ(first.body["slot"]["player"], "Ann");
    EXPECT_EQ(first.body["slot"]["device"], "desk");

    const json secondWrite = SlotWrite(1, "Ann Corp", 5);
    const auto second = server.Put("/v1/slots/main", secondWrite, phone);
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.body["slot"]["version"], 2);

    // The desk still believes version 1 is the latest: refused, with what is newer.
    const auto stale = server.Put("/v1/slots/main", SlotWrite(1, "Ann Corp", 3), desk);
    ASSERT_EQ(stale.status, 409);
    EXPECT_EQ(stale.body["error"], "stale-version");
    EXPECT_EQ(stale.body["current"]["version"], 2);
    EXPECT_EQ(stale.body["current"]["officeLevel"], 5);
    EXPECT_EQ(stale.body["current"]["device"], "phone");
    // A new slot must say it is new (base 0), and a base beyond the stored one is stale too.
    EXPECT_EQ(server.Put("/v1/slots/other", SlotWrite(4, "X", 1), desk).status, 409);
    EXPECT_EQ(server.Put("/v1/slots/main", SlotWrite(0, "X", 1), desk).status, 409);

    const auto read = server.Get("/v1/slots/main", desk);
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.body["slot"]["version"], 2);
    EXPECT_EQ(read.body["record"], secondWrite["record"]);
    EXPECT_EQ(server.Get("/v1/slots/main/metadata", desk).body["slot"]["version"], 2);
}

TEST_P(SavedGamesApiTest, ARetriedWriteIsStoredOnce) {
    ServerFixture server(GetParam());
    const std::string token = server.NewAccount("ann");
    ASSERT_EQ(server.Put("/v1/slots/main", SlotWrite(0, "A", 1, "write-1"), token).status, 200);
    // The answer was lost and the client sends the same write again.
    const auto again = server.Put("/v1/slots/main", SlotWrite(0, "A", 1, "write-1"), token);
    ASSERT_EQ(again.status, 200) << again.body.dump();
    EXPECT_EQ(again.body["slot"]["version"], 1);
    EXPECT_EQ(again.body["repeated"], true);
    ASSERT_EQ(server.Put("/v1/slots/main", SlotWrite(1, "A", 2, "write-2"), token).status, 200);
    EXPECT_EQ(server.Get("/v1/slots/main/metadata", token).body["slot"]["version"], 2);
}

TEST_P(SavedGamesApiTest, KeepingThisDevicesVersionKeepsTheOtherAsABackupSlot) {
    ServerFixture server(GetParam());
    const std::string token = server.NewAccount("ann");
    ASSERT_EQ(server.Put("/v1/slots/main", SlotWrite(0, "Phone Co", 7), token).status, 200);
    json keep = SlotWrite(1, "Desk Co", 3);
    keep["backupPreviousAs"] = "main-backup-1";
    const auto kept = server.Put("/v1/slots/main", keep, token);
    ASSERT_EQ(kept.status, 200) << kept.body.dump();
    EXPECT_EQ(kept.body["slot"]["company"], "Desk Co");
    const auto backup = server.Get("/v1/slots/main-backup-1", token);
    ASSERT_EQ(backup.status, 200);
    EXPECT_EQ(backup.body["slot"]["company"], "Phone Co");
    EXPECT_EQ(backup.body["slot"]["officeLevel"], 7);
    // A backup never replaces a slot.
    keep["baseVersion"] = 2;
    EXPECT_EQ(server.Put("/v1/slots/main", keep, token).status, 409);
    EXPECT_EQ(server.Get("/v1/slots/main/metadata", token).body["slot"]["version"], 2);
}

TEST_P(SavedGamesApiTest, DeleteNeedsTheCurrentVersionWhenItNamesOne) {
    ServerFixture server(GetParam());
    const std::string token = server.NewAccount("ann");
    server.Put("/v1/slots/main", SlotWrite(0, "A", 1), token);
    server.Put("/v1/slots/main", SlotWrite(1, "A", 2), token);
    EXPECT_EQ(server.Delete("/v1/slots/main?version=1", token).status, 409);
    EXPECT_EQ(server.Delete("/v1/slots/main?version=2", token).status, 204);
    EXPECT_EQ(server.Get("/v1/slots/main", token).status, 404);
    EXPECT_EQ(server.Delete("/v1/slots/main", token).status, 404);
    EXPECT_EQ(server.Get("/v1/slots", token).body["slots"].size(), 0U);
}

TEST_P(SavedGamesApiTest, AnAccountSeesOnlyItsOwnSlots) {
    ServerFixture server(GetParam());
    const std::string ann = server.NewAccount("ann");
    const std::string bob = server.NewAccount("bob");
    ASSERT_EQ(server.Put("/v1/slots/main", SlotWrite(0, "Ann Corp", 1), ann).status, 200);
    EXPECT_EQ(server.Get("/v1/slots/main", bob).status, 404);
    EXPECT_EQ(server.Get("/v1/slots", bob).body["slots"].size(), 0U);
    EXPECT_EQ(server.Delete("/v1/slots/main", bob).status, 404);
    // Bob's slot of the same name is his own.
    ASSERT_EQ(server.Put("/v1/slots/main", SlotWrite(0, "Bob Ltd", 1), bob).status, 200);
    EXPECT_EQ(server.Get("/v1/slots/main", ann).body["slot"]["company"], "Ann Corp");
    EXPECT_EQ(server.Get("/v1/slots", "").status, 401);
    EXPECT_EQ(server.Put("/v1/slots/x", SlotWrite(0, "X", 1), "").status, 401);
}

TEST_P(SavedGamesApiTest, ListsNewestFirst) {
    ServerFixture server(GetParam());
    const std::string token = server.NewAccount("ann");
    server.Put("/v1/slots/old", SlotWrite(0, "Old", 1), token);
    server.Advance(std::chrono::seconds(5));
    server.Put("/v1/slots/new", SlotWrite(0, "New", 2), token);
    const json slots = server.Get("/v1/slots", token).body["slots"];
    ASSERT_EQ(slots.size(), 2U);
    EXPECT_EQ(slots[0]["name"], "new");
    EXPECT_EQ(slots[1]["name"], "old");
    EXPECT_GT(slots[0]["savedAtMs"].get<std::int64_t>(), slots[1]["savedAtMs"].get<std::int64_t>());
}

// --- bounds ------------------------------------------------------------------------------

TEST_P(SavedGamesApiTest, QuotasBoundSlotsAndBytes) {
    server::ServerOptions options;
    options.maxSlotsPerAccount = 2;
    const std::size_t recordBytes = GameRecord("A", 1).size();
    options.maxBytesPerAccount = static_cast<std::int64_t>(recordBytes * 2 + recordBytes / 2);
    ServerFixture server(GetParam(), options);
    const std::string token = server.NewAccount("ann");
    ASSERT_EQ(server.Put("/v1/slots/one", SlotWrite(0, "A", 1), token).status, 200);
    ASSERT_EQ(server.Put("/v1/slots/two", SlotWrite(0, "A", 1), token).status, 200);
    const auto third = server.Put("/v1/slots/three", SlotWrite(0, "A", 1), token);
    EXPECT_EQ(third.status, 403);
    EXPECT_EQ(third.body["error"], "slot-quota");
    // Rewriting a slot stays within the count.
    EXPECT_EQ(server.Put("/v1/slots/two", SlotWrite(1, "A", 1), token).status, 200);
    // A cover as large as a record would pass the byte quota.
    std::vector<std::uint8_t> cover = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    cover.resize(recordBytes, 0);
    json large = SlotWrite(2, "A", 1);
    large["cover"] = Base64::Encode(cover);
    const auto tooMany = server.Put("/v1/slots/two", large, token);
    EXPECT_EQ(tooMany.status, 403) << tooMany.body.dump();
    EXPECT_EQ(tooMany.body["error"], "byte-quota");
    EXPECT_EQ(server.Get("/v1/slots/two/metadata", token).body["slot"]["version"], 2);
}

TEST_P(SavedGamesApiTest, RecordsThatTheGameCannotLoadAreRefused) {
    server::ServerOptions options;
    options.maxRecordBytes = 64 * 1024;
    options.maxCoverBytes = 1024;
    ServerFixture server(GetParam(), options);
    const std::string token = server.NewAccount("ann");
    std::vector<std::uint8_t> truncated = GameRecord("A", 1);
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> flipped = GameRecord("A", 1);
    flipped[0] ^= 0xffU; // the record's first header byte
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
    struct Case {
        const char* what;
        json body;
        int status;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no record", {{"baseVersion", 0}}, 400, "missing-field"},
        {"no base version", {{"record", GameRecordBase64("A", 1)}}, 400, "missing-field"},
        {"a negative base version",
         {{"baseVersion", -1}, {"record", GameRecordBase64("A", 1)}},
         400,
         "bad-field"},
        {"a record that is not Base64",
         {{"baseVersion", 0}, {"record", "@@@@"}},
         400,
         "bad-base64"},
        {"a truncated record",
         {{"baseVersion", 0}, {"record", Base64::Encode(truncated)}},
         422,
         "unreadable-record"},
        {"a damaged record",
         {{"baseVersion", 0}, {"record", Base64::Encode(flipped)}},
         422,
         "unreadable-record"},
        {"text instead of a record",
         {{"baseVersion", 0}, {"record", Base64::Encode(std::vector<std::uint8_t>(100, 'a'))}},
         422,
         "unreadable-record"},
        {"a record over the size limit",
         {{"baseVersion", 0}, {"record", Base64::Encode(std::vector<std::uint8_t>(65 * 1024, 0))}},
         413,
         "too-large"},
        {"a cover that is not a PNG",
         {{"baseVersion", 0},
          {"record", GameRecordBase64("A", 1)},
          {"cover", Base64::Encode(std::vector<std::uint8_t>(20, 1))}},
         400,
         "bad-cover"},
        {"a cover over its limit",
         {{"baseVersion", 0},
          {"record", GameRecordBase64("A", 1)},
          {"cover", Base64::Encode(std::vector<std::uint8_t>(1025, 0x89))}},
         413,
         "too-large"},
        {"a description too long",
         {{"baseVersion", 0},
          {"record", GameRecordBase64("A", 1)},
          {"description", std::string(300, 'd')}},
         400,
         "bad-field"},
        {"a backup of the slot's own name",
         {{"baseVersion", 0}, {"record", GameRecordBase64("A", 1)}, {"backupPreviousAs", "main"}},
         400,
         "bad-slot-name"},
    };
    for (const Case& c : cases) {
        const auto reply = server.Put("/v1/slots/main", c.body, token);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.dump();
        EXPECT_EQ(reply.body.value("error", ""), c.error) << c.what;
    }
    EXPECT_EQ(server.Get("/v1/slots/main", token).status, 404);
    json withCover = SlotWrite(0, "A", 1);
    withCover["cover"] = Base64::Encode(png);
    const auto covered = server.Put("/v1/slots/main", withCover, token);
    ASSERT_EQ(covered.status, 200) << covered.body.dump();
    EXPECT_EQ(covered.body["slot"]["coverBytes"], png.size());
}

TEST_P(SavedGamesApiTest, BadSlotNamesAndOversizedRequestsAreRefused) {
    server::ServerOptions options;
    options.maxRecordBytes = 16 * 1024;
    options.maxCoverBytes = 1024;
    ServerFixture server(GetParam(), options);
    const std::string token = server.NewAccount("ann");
    // A slash (even escaped) leaves the slot's route: no slot is reached either way.
    const std::vector<std::pair<std::string, int>> names = {
        {"a.b", 400},   {"..", 400},   {"a:b", 400}, {std::string(65, 'n'), 400},
        {"a%0Ab", 400}, {"a%2Fb", 404}};
    for (const auto& [name, status] : names) {
        EXPECT_EQ(server.Put("/v1/slots/" + name, SlotWrite(0, "A", 1), token).status, status)
            << name;
        EXPECT_EQ(server.Get("/v1/slots/" + name, token).status, status) << name;
    }
    // Past the body limit the server does not read the request.
    const auto huge =
        server.PutRaw("/v1/slots/main", std::string(options.MaxRequestBytes() + 1, ' '), token);
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(server.Get("/v1/slots", token).body["slots"].size(), 0U);
}

// --- achievements ------------------------------------------------------------------------

TEST_P(SavedGamesApiTest, AchievementsAreKeptOncePerAccount) {
    ServerFixture server(GetParam());
    const std::string ann = server.NewAccount("ann");
    const std::string bob = server.NewAccount("bob");
    EXPECT_EQ(server.Put("/v1/achievements/achievement_lucky_roll", json::object(), ann).status,
              204);
    const auto first = server.Get("/v1/achievements", ann).body["achievements"];
    server.Advance(std::chrono::hours(1));
    EXPECT_EQ(server.Put("/v1/achievements/achievement_lucky_roll", json::object(), ann).status,
              204);
    const auto again = server.Get("/v1/achievements", ann).body["achievements"];
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(again[0]["unlockedAtMs"], first[0]["unlockedAtMs"]);
    EXPECT_EQ(server.Get("/v1/achievements", bob).body["achievements"].size(), 0U);
    EXPECT_EQ(server.Put("/v1/achievements/bad%20id", json::object(), ann).status, 400);
}

// --- the store under load and across restarts --------------------------------------------

TEST_P(SavedGamesApiTest, ConcurrentDevicesNeverLoseAWrite) {
    ServerFixture server(GetParam());
    const std::string token = server.NewAccount("ann");
    constexpr int kDevices = 6;
    constexpr int kWritesEach = 5;
    std::mutex lock;
    std::vector<std::int64_t> versions;
    std::vector<std::thread> devices;
    for (int device = 0; device < kDevices; ++device) {
        devices.emplace_back([&, device] {
            httplib::Client client("127.0.0.1", server.port());
            const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
            std::int64_t base = 0;
            for (int written = 0; written < kWritesEach;) {
                const json body = SlotWrite(base, "D" + std::to_string(device), written + 1);
                const auto result =
                    client.Put("/v1/slots/shared", auth, body.dump(), "application/json");
                ASSERT_TRUE(result);
                const json answer = json::parse(result->body);
                if (result->status == 409) {
                    base = answer["current"]["version"]; // read what is newer, then retry
                    continue;
                }
                ASSERT_EQ(result->status, 200) << result->body;
                const std::scoped_lock guard(lock);
                versions.push_back(answer["slot"]["version"]);
                base = answer["slot"]["version"];
                ++written;
            }
        });
    }
    for (std::thread& device : devices) {
        device.join();
    }
    // Every accepted write got a version of its own, and the last is the count.
    std::sort(versions.begin(), versions.end());
    ASSERT_EQ(versions.size(), static_cast<std::size_t>(kDevices * kWritesEach));
    for (std::size_t i = 0; i < versions.size(); ++i) {
        EXPECT_EQ(versions[i], static_cast<std::int64_t>(i + 1));
    }
    EXPECT_EQ(server.Get("/v1/slots/shared/metadata", token).body["slot"]["version"],
              kDevices * kWritesEach);
}

TEST_P(SavedGamesApiTest, ARestartedServerKeepsAccountsSessionsAndSlots) {
    ServerFixture server(GetParam());
    const std::string token = server.NewAccount("ann");
    ASSERT_EQ(server.Put("/v1/slots/main", SlotWrite(0, "Kept Co", 4), token).status, 200);
    server.Restart();
    EXPECT_EQ(server.Get("/v1/session", token).status, 200);
    EXPECT_EQ(server.Get("/v1/slots/main", token).body["slot"]["company"], "Kept Co");
    EXPECT_EQ(server.Post("/v1/sessions", {{"name", "ann"}, {"password", "correct horse"}}).status,
              200);
}

INSTANTIATE_TEST_SUITE_P(Stores, SavedGamesApiTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const ::testing::TestParamInfo<StoreKind>& store) {
                             return store.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
                         });

} // namespace
} // namespace tessivane::test
