// The game's cloud back end against a real server: the outbox on disk that
// outlives the game and a stopped server, a newer save replacing one still
// waiting, a write the server refuses kept aside, and the choice of the
// conflict window written back as the version rule says.

#include "base/Base64.hpp"
#include "platform/CloudGameServices.hpp"
#include "platform/HttpCloudTransport.hpp"
#include "server/ServerFixture.hpp"
#include "state/save/SaveRecordSummary.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace tessivane::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CloudClientTest : public ::testing::Test {
protected:
    CloudClientTest() : server(StoreKind::Sqlite) {
        std::string pattern = (fs::temp_directory_path() / "tessivane-client-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        token = server.NewAccount("ann", "desk");
        const CloudSession session{server.url(), "ann", "desk", token};
        EXPECT_FALSE(session.Save(folder / CloudSession::kFileName));
    }
    ~CloudClientTest() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    CloudClientTest(const CloudClientTest&) = delete;
    CloudClientTest& operator=(const CloudClientTest&) = delete;
    CloudClientTest(CloudClientTest&&) = delete;
    CloudClientTest& operator=(CloudClientTest&&) = delete;

    std::unique_ptr<CloudGameServices> Client() const {
        CloudGameServicesConfig config;
        config.url = server.url();
        config.transport = std::make_unique<HttpCloudTransport>(server.url());
        config.sessionFile = folder / CloudSession::kFileName;
        config.outboxFolder = folder / "cloud-outbox";
        config.achievementsFile = folder / "achievements.json";
        config.summarise = [](std::span<const std::uint8_t> record) {
            return std::optional<SavedGameSummary>(SaveRecordSummary::Of(record));
        };
        config.retryEvery = std::chrono::milliseconds(50);
        return std::make_unique<CloudGameServices>(std::move(config));
    }
    // Polls until `done` holds (the answers come on the game's thread).
    static bool Until(CloudGameServices& client, const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            client.Poll();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static void SignIn(CloudGameServices& client) {
        bool answered = false;
        client.Authenticate([&answered](bool) { answered = true; });
        ASSERT_TRUE(Until(client, [&] { return answered; }));
        ASSERT_TRUE(client.IsAuthenticated());
    }
    static SavedGameMetadata Open(CloudGameServices& client, const std::string& slot) {
        std::optional<SavedGameMetadata> opened;
        client.OpenWithAutomaticConflictResolution(
            slot, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            [&opened](SavedGameRequestStatus status, const SavedGameMetadata& game) {
                EXPECT_EQ(status, SavedGameRequestStatus::Success);
                opened = game;
            });
        EXPECT_TRUE(Until(client, [&] { return opened.has_value(); }));
        return opened.value_or(SavedGameMetadata{});
    }
    static void Commit(CloudGameServices& client, const SavedGameMetadata& game,
                       std::vector<std::uint8_t> record) {
        client.CommitUpdate(
            game, SavedGameMetadataUpdate::Builder().WithUpdatedDescription("d").Build(),
            std::move(record), [](SavedGameRequestStatus, const SavedGameMetadata&) {});
        client.Poll();
    }
    std::size_t Files(const fs::path& in) const {
        std::size_t count = 0;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(in, error)) {
            count += entry.is_regular_file() && entry.path().stem() != "versions";
        }
        return count;
    }
    json Slot(const std::string& name) { return server.Get("/v1/slots/" + name, token).body; }

    ServerFixture server;
    fs::path folder;
    std::string token;
};

TEST_F(CloudClientTest, ASaveMadeOfflineOutlivesTheGameAndIsSentOnceByTheNextStart) {
    const std::vector<std::uint8_t> record = GameRecord("Offline Co", 4);
    {
        auto client = Client();
        SignIn(*client);
        server.Stop();
        Commit(*client, Open(*client, "main"), record);
        EXPECT_EQ(Files(folder / "cloud-outbox"), 1U);
    } // the game ends with the server still down
    EXPECT_EQ(Files(folder / "cloud-outbox"), 1U) << "the waiting save was lost at the end";
    server.Start();
    auto client = Client();
    ASSERT_TRUE(Until(*client, [&] { return client->waitingWrites() == 0; }));
    const json slot = Slot("main");
    EXPECT_EQ(slot["slot"]["version"], 1);
    EXPECT_EQ(Base64::Decode(slot["record"].get<std::string>()), record);
    EXPECT_EQ(Files(folder / "cloud-outbox"), 0U);
}

TEST_F(CloudClientTest, ANewerSaveReplacesTheOneStillWaiting) {
    auto client = Client();
    SignIn(*client);
    server.Stop();
    const SavedGameMetadata game = Open(*client, "main");
    Commit(*client, game, GameRecord("First", 1));
    const std::vector<std::uint8_t> newer = GameRecord("Second", 2);
    Commit(*client, game, newer);
    EXPECT_EQ(client->waitingWrites(), 1U);
    server.Start();
    ASSERT_TRUE(Until(*client, [&] { return client->waitingWrites() == 0; }));
    const json slot = Slot("main");
    EXPECT_EQ(slot["slot"]["version"], 1) << "only the latest save goes";
    EXPECT_EQ(slot["slot"]["company"], "Second");
}

TEST_F(CloudClientTest, AWriteTheServerRefusesIsKeptAsideNotDropped) {
    auto client = Client();
    SignIn(*client);
    Commit(*client, Open(*client, "main"), std::vector<std::uint8_t>(64, 0x41));
    ASSERT_TRUE(Until(*client, [&] { return client->waitingWrites() == 0; }));
    EXPECT_EQ(Files(folder / "cloud-outbox" / "refused"), 1U);
    EXPECT_EQ(server.Get("/v1/slots/main", token).status, 404);
}

TEST_F(CloudClientTest, TheConflictWindowsChoiceIsWrittenByTheVersionRule) {
    struct Case {
        bool keepDevice;
        const char* slotCompany; // what "main" holds after the choice
        const char* otherSlot;   // where the version not kept went
        const char* otherCompany;
    };
    for (const Case& c : {Case{true, "Desk", "main-backup-2", "Phone"},
                          Case{false, "Phone", "main-device-2", "Desk"}}) {
        SCOPED_TRACE(c.keepDevice ? "keep this device's" : "keep the cloud's");
        server.Delete("/v1/slots/main", token);
        server.Delete("/v1/slots/main-backup-2", token);
        server.Delete("/v1/slots/main-device-2", token);
        auto client = Client();
        SignIn(*client);
        const SavedGameMetadata game = Open(*client, "main");
        Commit(*client, game, GameRecord("Desk", 1));
        ASSERT_TRUE(Until(*client, [&] { return client->waitingWrites() == 0; }));
        // Another device writes version 2 meanwhile.
        ASSERT_EQ(server
                      .Put("/v1/slots/main",
                           {{"baseVersion", 1}, {"record", GameRecordBase64("Phone", 9)}}, token)
                      .status,
                  200);
        Commit(*client, game, GameRecord("Desk", 3));
        ASSERT_TRUE(Until(*client, [&] { return client->conflict().has_value(); }));
        EXPECT_EQ(client->conflict()->device.company, "Desk");
        EXPECT_EQ(client->conflict()->device.officeLevel, 3);
        EXPECT_EQ(client->conflict()->cloud.summary.company, "Phone");
        EXPECT_EQ(client->conflict()->cloud.version, 2);

        std::vector<std::uint8_t> installed;
        client->installRecord = [&installed](const std::vector<std::uint8_t>& record) {
            installed = record;
            return true;
        };
        if (c.keepDevice) {
            client->KeepDeviceVersion();
        } else {
            client->KeepCloudVersion();
        }
        ASSERT_TRUE(
            Until(*client, [&] { return !client->conflict() && client->waitingWrites() == 0; }));
        EXPECT_EQ(Slot("main")["slot"]["company"], c.slotCompany);
        EXPECT_EQ(Slot(c.otherSlot)["slot"]["company"], c.otherCompany);
        if (c.keepDevice) {
            EXPECT_TRUE(installed.empty()) << "keeping this device's loads nothing";
        } else {
            ASSERT_FALSE(installed.empty());
            EXPECT_EQ(SaveRecordSummary::Of(installed).company, "Phone");
        }
    }
}

} // namespace
} // namespace tessivane::test
