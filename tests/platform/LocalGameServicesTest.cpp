// The local game services as the game meets them: sign-in after its
// moment (or failing), every answer after its request, the picker panel,
// saved games written by the worker, achievements kept in their file.

#include "platform/LocalGameServices.hpp"

#include "platform/TempFolder.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace tessivane {
namespace {

using test::TempFolder;

// Drives the local client through whole requests: a call hands in a callback, and the answer
// arrives in a later Poll. The fixture owns a scene harness, which supplies frames and the clock,
// and a temporary folder to which the configured paths point. Two clients made in one test
// therefore share files, which is how the tests see what outlives a client. Helpers wrap the
// common sequences, signing in and committing a slot, and most tests build on a signed-in client.
class LocalGameServicesTest : public ::testing::Test {
protected:
    // The half-second delay sits between the polling times used below: 0.3 seconds is too short,
    // 0.6 is enough. The size limit comes to 65536 bytes.
    LocalGameServicesConfig Config(bool fails = false) const {
        LocalGameServicesConfig config;
        config.playerName = "Ada";
        config.signInDelaySeconds = 0.5;
        config.signInFails = fails;
        config.savedGamesFolder = temp / "cloud";
        config.maxSavedGameBytes = 1 << 16;
        config.profileFile = temp / "profile.json";
        config.achievementsFile = temp / "achievements.json";
        config.achievements = {{"ach_one", "One"}, {"ach_two", "Two"}};
        return config;
    }
    std::unique_ptr<LocalGameServices> Make(bool fails = false) {
        auto services = std::make_unique<LocalGameServices>(Config(fails));
        services->Activate(true, false);
        return services;
    }
    // Runs frames, polling the client, until `done` or `seconds` pass.
    void PollFor(LocalGameServices& services, double seconds) {
        // Time is counted in harness steps, and the loop ends once their sum reaches `seconds`.
        for (double t = 0; t < seconds; t += h.step()) {
            h.RunFrame();
            services.Poll();
        }
    }
    void SignIn(LocalGameServices& services) {
        services.Authenticate([](bool) {});
        PollFor(services, 0.6);
        // A failed assertion here leaves only SignIn; the calling test goes on.
        ASSERT_TRUE(services.IsAuthenticated());
    }
    // Opens and commits `bytes` to `name`, waiting for the write.
    void Commit(LocalGameServices& services, const std::string& name,
                std::vector<std::uint8_t> bytes) {
        // Stays empty until the callback has run. A failed status returns from the callback before
        // the assignment, so the check after Poll stops the helper too.
        std::optional<SavedGameMetadata> opened;
        services.OpenWithAutomaticConflictResolution(
            name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            [&](SavedGameRequestStatus status, const SavedGameMetadata& game) {
                ASSERT_EQ(status, SavedGameRequestStatus::Success);
                opened = game;
            });
        services.Poll();
        ASSERT_TRUE(opened);
        std::optional<SavedGameRequestStatus> written;
        services.CommitUpdate(
            *opened, SavedGameMetadataUpdate::Builder().WithUpdatedDescription("d").Build(),
            std::move(bytes),
            [&](SavedGameRequestStatus status, const SavedGameMetadata&) { written = status; });
        // The order matters: FinishWrites waits for the write to end, and only then can Poll be
        // counted on to deliver its answer. The callback refers to a local variable, so it has to
        // run before this helper returns.
        services.FinishWrites();
        services.Poll();
        ASSERT_EQ(written, SavedGameRequestStatus::Success);
    }

    test::SceneHarness h;
    TempFolder temp;
};

TEST_F(LocalGameServicesTest, SignInAnswersAfterItsMomentAndCanFail) {
    for (const bool fails : {false, true}) {
        auto services = Make(fails);
        std::optional<bool> answer;
        services->Authenticate([&](bool success) { answer = success; });
        // Even a Poll straight after the request brings no answer, as the delay has not passed.
        services->Poll();
        EXPECT_FALSE(answer) << "never inside the request";
        EXPECT_TRUE(services->signingIn());
        PollFor(*services, 0.3);
        EXPECT_FALSE(answer) << "not before the configured moment";
        // The two waits add up to about 0.6 seconds, past the 0.5 configured.
        PollFor(*services, 0.3);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, !fails);
        EXPECT_EQ(services->IsAuthenticated(), !fails);
        services->SignOut();
        EXPECT_FALSE(services->IsAuthenticated());
    }
}

TEST_F(LocalGameServicesTest, RequestsWhileSignedOutAreRefused) {
    auto services = Make();
    std::vector<std::string> answers;
    // Unlike the two requests after it, this one is not answered by the next Poll: it opens a
    // picker and waits for that to close.
    services->ShowSelectSavedGameUI("t", 4, true, true, [&](SelectUIStatus s, const auto&) {
        answers.emplace_back(ToString(s));
    });
    services->OpenWithAutomaticConflictResolution(
        "slot", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus s, const auto&) { answers.emplace_back(ToString(s)); });
    services->ReportProgress("ach_one", 100, [&](bool ok) { answers.push_back(ok ? "ok" : "no"); });
    EXPECT_TRUE(answers.empty());
    services->Poll();
    // Three requests were made but two answers are in, in the order of their requests: the open,
    // then the progress report.
    EXPECT_EQ(answers, (std::vector<std::string>{"AuthenticationError", "no"}));
    // The picker shows, listing nothing and offering nothing; closed, it answers sign-in.
    ASSERT_TRUE(services->picker());
    EXPECT_TRUE(services->picker()->signedOut);
    EXPECT_TRUE(services->picker()->entries.empty());
    EXPECT_FALSE(services->picker()->offersCreate);
    EXPECT_FALSE(services->picker()->offersDelete);
    services->ClosePicker();
    services->Poll();
    EXPECT_EQ(answers.back(), "AuthenticationError");
    EXPECT_EQ(services->LastFailure(), "not signed in");
    EXPECT_FALSE(services->picker());
    EXPECT_EQ(services->SignedInPlayerName(), "");
}

TEST_F(LocalGameServicesTest, PickerListsAtMostTheAskedEntriesAndAnswersTheChoice) {
    auto services = Make();
    SignIn(*services);
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        // A minute between commits gives each slot its own time, so the newest-first order is
        // certain.
        h.AdvanceClock(TimeSpan::FromMinutes(1));
        Commit(*services, name, {1});
    }
    std::vector<std::pair<SelectUIStatus, std::string>> answers;
    const auto record = [&](SelectUIStatus status, const SavedGameMetadata& game) {
        answers.emplace_back(status, game.filename);
    };
    services->ShowSelectSavedGameUI("Save game progress", 4, true, true, record);
    ASSERT_TRUE(services->picker());
    EXPECT_EQ(services->picker()->title, "Save game progress");
    // Five slots exist and four were asked for, so the list is e, d, c, b and the oldest, a, is
    // left out.
    ASSERT_EQ(services->picker()->entries.size(), 4U);
    EXPECT_EQ(services->picker()->entries[0].filename, "e") << "newest first";

    services->DeleteSlot(0);
    // The open list shrinks to d, c, b; slot a does not move up to fill the gap.
    EXPECT_EQ(services->picker()->entries.size(), 3U);
    EXPECT_TRUE(services->savedGames().VersionsOf("e").empty());
    // After the deletion index 1 means c; before it, the same index meant d.
    services->PickSlot(1);
    EXPECT_FALSE(services->picker());
    // The picker closes at the choice itself, but the answer still waits for a Poll.
    services->Poll();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], std::pair(SelectUIStatus::SavedGameSelected, std::string("c")));

    // A load picker offers neither creating nor deleting.
    services->ShowSelectSavedGameUI("Select saved game to load", 4, false, false, record);
    services->PickNew();
    services->DeleteSlot(0);
    EXPECT_TRUE(services->picker()) << "neither is offered";
    // Four remain from the five commits, since e went earlier and the refused deletion took
    // nothing.
    EXPECT_EQ(services->savedGames().List().size(), 4U);
    services->ClosePicker();
    services->Poll();
    EXPECT_EQ(answers.back(), std::pair(SelectUIStatus::UserClosedUI, std::string()));

    services->ShowSelectSavedGameUI("Save game progress", 4, true, true, record);
    // Choosing a new save answers with the same status as choosing an existing one; only the empty
    // filename tells them apart.
    services->PickNew();
    services->Poll();
    EXPECT_EQ(answers.back(), std::pair(SelectUIStatus::SavedGameSelected, std::string()))
        << "a new save has no name yet";
}

TEST_F(LocalGameServicesTest, CommittedBytesAndMetadataReadBackInANewClient) {
    {
        // The inner scope destroys this client, so the next one can know the slot only from the
        // files.
        auto services = Make();
        SignIn(*services);
        Commit(*services, "slot", {4, 5, 6});
    }
    auto services = Make();
    SignIn(*services);
    std::optional<SavedGameMetadata> opened;
    services->OpenWithAutomaticConflictResolution(
        "slot", DataSource::ReadNetworkOnly, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& game) { opened = game; });
    services->Poll();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isOpen);
    EXPECT_EQ(opened->description, "d");
    // The second sign-in runs frames after the commit, so this equality also relies on the harness
    // clock standing still unless a test advances it.
    EXPECT_EQ(opened->lastModifiedTimestamp, h.Now());
    // The optional shows whether the callback ran at all, apart from what it delivered.
    std::optional<std::vector<std::uint8_t>> bytes;
    services->ReadBinaryData(*opened, [&](SavedGameRequestStatus status, const auto& data) {
        EXPECT_EQ(status, SavedGameRequestStatus::Success);
        bytes = data;
    });
    services->Poll();
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4, 5, 6}));
}

TEST_F(LocalGameServicesTest, BadNamesUnreadableSlotsAndUnusableFoldersFail) {
    auto services = Make();
    SignIn(*services);
    // No commit has run in this test, so the folder is made by hand before a file goes into it.
    std::filesystem::create_directories(temp / "cloud");
    TempFolder::WriteFile(temp / "cloud" / "broken.tsave", "garbage");
    std::vector<SavedGameRequestStatus> answers;
    const auto record = [&](SavedGameRequestStatus s, const SavedGameMetadata&) {
        answers.push_back(s);
    };
    // Two causes lead to the same status: a name that climbs out of the folder, and an existing
    // file whose content cannot be read.
    for (const char* name : {"../x", "broken"}) {
        services->OpenWithAutomaticConflictResolution(
            name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            record);
    }
    services->Poll();
    EXPECT_EQ(answers, (std::vector{SavedGameRequestStatus::BadInputError,
                                    SavedGameRequestStatus::BadInputError}));
    // The 7 is the length of "garbage": the failed open neither rewrote nor removed the file.
    EXPECT_EQ(std::filesystem::file_size(temp / "cloud" / "broken.tsave"), 7U)
        << "an unreadable slot is left as it is";

    // A new slot is open but empty: its bytes are absent.
    SavedGameMetadata fresh;
    services->OpenWithAutomaticConflictResolution(
        "fresh", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& game) { fresh = game; });
    services->Poll();
    bool absent = false;
    services->ReadBinaryData(fresh, [&](SavedGameRequestStatus status, const auto& data) {
        // Success together with no data is the expected pair; a new slot is not an error.
        absent = status == SavedGameRequestStatus::Success && !data;
    });
    services->Poll();
    EXPECT_TRUE(absent);
    // This slot is opened while the folder still works, because the last commit needs metadata
    // from a successful open.
    SavedGameMetadata late;
    services->OpenWithAutomaticConflictResolution(
        "late", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& game) { late = game; });
    services->Poll();

    // A commit that cannot be written answers with a failure, and says why.
    std::filesystem::remove_all(temp / "cloud");
    // With a plain file at the folder's path no slot can be created beneath it, whatever rights
    // the user has.
    TempFolder::WriteFile(temp / "cloud", "a file where the folder was");
    std::optional<SavedGameRequestStatus> written;
    services->CommitUpdate(fresh, {}, {1},
                           [&](SavedGameRequestStatus s, const auto&) { written = s; });
    services->FinishWrites();
    services->Poll();
    EXPECT_EQ(written, SavedGameRequestStatus::InternalError);
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "\"fresh\" could not be written"));
    // So does one handed in as the game ends, before any answer is polled.
    services->CommitUpdate(late, {}, {2}, [](SavedGameRequestStatus, const auto&) {});
    // Destroying the client without a Poll means the callback cannot report the failure to the
    // test. The warning is the only trace, and it must be logged before the destructor returns.
    services.reset();
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "\"late\" could not be written"));
}

TEST_F(LocalGameServicesTest, AchievementsAndLeaderboardAreKeptInTheDataFolder) {
    {
        auto services = Make();
        SignIn(*services);
        services->SetDefaultLeaderboardForUI("board_1");
        std::vector<bool> answers;
        services->ReportProgress("ach_two", 100, [&](bool ok) { answers.push_back(ok); });
        services->ReportProgress("ach_unknown", 100, [&](bool ok) { answers.push_back(ok); });
        services->ReportProgress("ach_one", 50, [&](bool ok) { answers.push_back(ok); });
        services->Poll();
        // Only a full 100 on a configured achievement is accepted; an unknown id and a partial 50
        // both answer false.
        EXPECT_EQ(answers, (std::vector{true, false, false}));
        services->ShowAchievementsUI();
        EXPECT_TRUE(services->achievementsScreenOpen());
    }
    auto services = Make();
    // The new client has not signed in, yet it already knows the stored achievements.
    const auto states = services->Achievements();
    ASSERT_EQ(states.size(), 2U);
    EXPECT_EQ(states[0].title, "One");
    // The report of 50 left no unlock time behind.
    EXPECT_FALSE(states[0].unlockedAt);
    // The unlock time itself is stored, not just the fact; the clock has not been advanced since
    // the report.
    EXPECT_EQ(states[1].unlockedAt, h.Now());
    std::ifstream profile(temp / "profile.json");
    const std::string text((std::istreambuf_iterator<char>(profile)), {});
    // The quotes are part of the search, so the name has to stand as a complete JSON string.
    EXPECT_NE(text.find("\"board_1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Ada\""), std::string::npos) << text;
}

} // namespace
} // namespace tessivane
