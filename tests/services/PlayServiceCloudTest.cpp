// Sign-in and the cloud slot of PlayService on the local game services:
// the sign-in rules, the picker's titles, new slot names, the slot that
// later saves go to, and that a cloud load replaces the state only once
// the record has decoded.

#include "ServicesRig.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Screen.hpp"
#include "platform/SavedGameFolder.hpp"
#include "services/SavedGameName.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveRecordLimits.hpp"

#include <algorithm>

namespace tessivane::test {
namespace {

// The helpers drive the picker in one pattern: ask the service, run a frame so the picker shows,
// choose, then Settle until the work is done.
class PlayServiceCloudTest : public ServicesRig {
protected:
    // Saves through the picker's "new save"; returns the new slot's name.
    std::string SaveToNewSlot() {
        service->AutoSave();
        h.RunFrame();
        // An EXPECT, because ASSERT returns without a value and can't be used in a function that
        // returns a string. Callers check for an empty name instead.
        EXPECT_TRUE(client->picker());
        client->PickNew();
        Settle();
        // The front entry is taken to be the new slot, so call this while the cloud holds no
        // other.
        const auto list = client->savedGames().List();
        return list.empty() ? std::string() : list.front().filename;
    }
    // An ASSERT that fails here leaves this helper, not the calling test. When no entry has the
    // name, nothing is picked and the picker stays open.
    void LoadSlot(const std::string& name) {
        service->LoadFromCloud();
        h.RunFrame();
        ASSERT_TRUE(client->picker());
        const auto& entries = client->picker()->entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].filename == name) {
                client->PickSlot(i); // closes the picker: `entries` is gone
                break;
            }
        }
        Settle();
    }
    // Writes past the service, straight to the saved games, so a test can store bytes that no save
    // would produce. With nullopt the slot exists but holds no data.
    void WriteSlot(const std::string& name, std::optional<std::vector<std::uint8_t>> bytes) {
        SavedGameContent content;
        content.data = std::move(bytes);
        std::string error;
        ASSERT_TRUE(client->savedGames().Write(name, content, error)) << error;
    }
};

TEST_F(PlayServiceCloudTest, SignInFollowsTheAnswerAndRepeatsOnlyWarn) {
    std::vector<std::string> notices;
    service->onNotice = [&](const std::string& text) { notices.push_back(text); };
    // Cleared first, so that the true expected below must come from the successful sign-in.
    info().shouldLogin = false;
    service->Authenticate();
    EXPECT_TRUE(service->Authenticating());
    service->Authenticate();
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Ignoring repeated call to Authenticate()."));
    h.RunFor(0.3);
    EXPECT_FALSE(service->Authenticating());
    EXPECT_TRUE(service->Authenticated());
    EXPECT_TRUE(info().shouldLogin);
    EXPECT_TRUE(h.Logged(LogLevel::Info, "Login successful!"));
    EXPECT_EQ(client->defaultLeaderboard(), "board");

    // Logged tells whether a line is there, not how often, so the repeats are counted from the log
    // itself.
    const auto repeats = [&] {
        return std::count_if(h.log().begin(), h.log().end(), [](const LogLine& line) {
            return line.text == "Ignoring repeated call to Authenticate().";
        });
    };
    EXPECT_EQ(repeats(), 1);
    service->Authenticate(); // signed in: this one also only warns
    EXPECT_EQ(repeats(), 2);
    EXPECT_FALSE(service->Authenticating());

    EXPECT_TRUE(notices.empty()) << "the sign-in at start succeeds silently";

    service->SignOut();
    EXPECT_FALSE(service->Authenticated());
    // Unlike the sign-in at start, one the player asked for reports its success. The list below
    // therefore holds two notices, the first from SignOut.
    service->AuthenticateAtPlayersRequest();
    h.RunFor(0.3);
    EXPECT_TRUE(service->Authenticated());
    EXPECT_EQ(notices, (std::vector<std::string>{std::string(PlayService::SignedOutNotice),
                                                 std::string(PlayService::SignedInNotice)}));

    service->SignOut();
    // Drops the notice of the SignOut just made, leaving the failure as the one notice expected
    // below.
    notices.clear();
    MakeClient(/*signInFails=*/true);
    // The service holds a pointer to the client, so it must be given the new one before it is used
    // again.
    service->client = client.get();
    service->Authenticate();
    h.RunFor(0.3);
    EXPECT_FALSE(service->Authenticated());
    EXPECT_FALSE(info().shouldLogin);
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Sign-in to the game services failed"));
    EXPECT_EQ(notices, (std::vector<std::string>{std::string(PlayService::SignInFailedNotice)}))
        << "a failure always reaches the player";
}

TEST_F(PlayServiceCloudTest, FirstSaveAsksForASlotAndANewOneIsNamedByTheTime) {
    SignIn();
    // An amount above 2^64 (about 1.8e19), so it survives only if the record carries big integers
    // whole.
    info().totalCash = BigInt("98765432109876543210");
    service->AutoSave();
    // Checked before any frame runs: the local save is done within AutoSave itself, without
    // waiting for the player's choice.
    EXPECT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey)) << "the local save comes first";
    h.RunFrame();
    ASSERT_TRUE(client->picker());
    EXPECT_EQ(client->picker()->title, "Save game progress");
    EXPECT_TRUE(client->picker()->offersCreate);
    EXPECT_TRUE(client->picker()->offersDelete);
    client->PickNew();
    Settle();

    // Worked out after the save, so it matches only while the test clock stands still from the
    // moment the slot was named. The check below skips the five characters of "save-" and wants
    // digits in the rest.
    const std::string expected = SavedGameName::ForNewSlot(h.Now());
    EXPECT_EQ(expected.rfind("save-", 0), 0U) << expected;
    EXPECT_TRUE(std::all_of(expected.begin() + 5, expected.end(), [](char c) {
        return c >= '0' && c <= '9';
    })) << expected;
    const auto versions = client->savedGames().VersionsOf(expected);
    ASSERT_EQ(versions.size(), 1U) << expected;
    const SavedGameContent stored = client->savedGames().Read(versions[0]);
    EXPECT_EQ(stored.metadata.description, "Saved Game at " + h.Now().ToString());
    EXPECT_EQ(stored.metadata.totalTimePlayed, TimeSpan()) << "every save writes played time zero";
    ASSERT_TRUE(stored.data);
    // The state hasn't changed since AutoSave, so writing it again must give the same bytes as the
    // cloud holds.
    EXPECT_EQ(*stored.data, GameDataRecordWriter().Write(GameData::dataInstance()));
    for (const char* line : {"Saving progress to the cloud...",
                             "opening saved game:  ", "Saving to ", "No image avail"}) {
        EXPECT_TRUE(h.Logged(LogLevel::Info, line)) << line;
    }
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Select screen"));
    EXPECT_FALSE(service->slotName()) << "only a load picks the slot for later saves";
}

TEST_F(PlayServiceCloudTest, LoadedSlotReplacesTheStateAndTakesLaterSaves) {
    SignIn();
    info().totalCash = BigInt(4242);
    info().PlayerName = "Cloud Player";
    const std::string slot = SaveToNewSlot();
    ASSERT_FALSE(slot.empty());

    // Empties the state, so the values checked after the load can have come only from the slot.
    GameData::ResetDataInstance();
    int refreshed = 0;
    service->onStateReplaced = [&] { ++refreshed; };
    LoadSlot(slot);
    EXPECT_EQ(client->picker(), std::nullopt);
    EXPECT_EQ(info().totalCash, BigInt(4242));
    EXPECT_EQ(info().PlayerName, std::optional<std::string>("Cloud Player"));
    EXPECT_EQ(service->slotName(), slot);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(h.Logged(LogLevel::Info, "SaveGameLoaded, success=Success"));
    EXPECT_TRUE(h.Logged(LogLevel::Info, "Decoding cloud data from bytes."));

    info().totalCash = BigInt(777);
    // With the clock moved on, a slot named by the time would get another name. The single entry
    // in the list at the end thus shows that the loaded slot was written again.
    h.AdvanceClock(TimeSpan::FromMinutes(5));
    service->AutoSave();
    h.RunFrame();
    EXPECT_FALSE(client->picker()) << "a known slot is written without asking";
    Settle();
    // Index 0 has to be the newest version: its bytes are compared with the state holding 777, not
    // the 4242 saved first.
    const auto stored = client->savedGames().Read(client->savedGames().VersionsOf(slot).at(0));
    EXPECT_EQ(*stored.data, GameDataRecordWriter().Write(GameData::dataInstance()));
    EXPECT_EQ(client->savedGames().List().size(), 1U);
}

TEST_F(PlayServiceCloudTest, SignedOutSaveIsLocalAndLoadFallsBackToTheLocalSave) {
    std::vector<std::string> notices;
    service->onNotice = [&](const std::string& text) { notices.push_back(text); };
    info().totalCash = BigInt(55);
    service->AutoSave();
    Settle();
    EXPECT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey));
    EXPECT_FALSE(std::filesystem::exists(cloud)) << "nothing goes to the cloud";

    // Changed but not saved, so the 55 expected next can come only from the local save.
    info().totalCash = BigInt(1);
    service->LoadFromCloud();
    // No frame has run since the call, which shows that the fallback to the local save doesn't
    // wait for the picker.
    EXPECT_EQ(info().totalCash, BigInt(55)) << "the local save, at once";
    ASSERT_TRUE(client->picker()) << "the picker shows all the same";
    EXPECT_TRUE(client->picker()->signedOut);
    EXPECT_EQ(notices, (std::vector<std::string>{std::string(PlayService::LoadSignedOutNotice)}));
    client->ClosePicker();
    Settle();
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Error selecting save game: AuthenticationError"));
    EXPECT_EQ(notices.size(), 1U) << "closing it adds nothing to what was said";
    EXPECT_EQ(info().totalCash, BigInt(55));

    notices.clear();
    service->ShowAchievementsUI();
    EXPECT_EQ(notices,
              (std::vector<std::string>{std::string(PlayService::AchievementsSignedOutNotice)}));
    EXPECT_FALSE(client->achievementsScreenOpen());
}

// Each case stores a slot that can't be loaded, then checks three things: the state is kept,
// onStateReplaced isn't called, and the reason is logged.
TEST_F(PlayServiceCloudTest, BadCloudDataLeavesTheStateUnchanged) {
    SignIn();
    struct Case {
        const char* slot;
        std::optional<std::vector<std::uint8_t>> bytes;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"absent", std::nullopt, "No data saved to the cloud yet..."},
        {"garbage", std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}, "could not be read"},
        {"truncated",
         [] {
             // Half of a valid record starts out well and breaks off later, unlike the garbage
             // above, so decoding can fail after some fields have been read.
             auto bytes = GameDataRecordWriter().Write(GameData());
             bytes.resize(bytes.size() / 2);
             return bytes;
         }(),
         "could not be read"},
        {"over a limit",
         [] {
             GameData huge;
             // One bit past the limit: at 256 words of 32 bits this is 1 << 8192, a number of 8193
             // bits, which needs a 257th word. The writer puts it out all the same, so the refusal
             // comes from the reading side.
             huge.gameInfo.totalCash = BigInt(1) << (32 * SaveRecordLimits::MaxBigIntWords);
             return GameDataRecordWriter().Write(huge);
         }(),
         "more than the 256 a record may hold"},
    };
    for (const Case& c : cases) {
        WriteSlot(c.slot, c.bytes);
    }
    for (const Case& c : cases) {
        // Set anew for each case, so a state replaced by an earlier case can't pass for an
        // unchanged one.
        info().totalCash = BigInt(31337);
        int refreshed = 0;
        service->onStateReplaced = [&] { ++refreshed; };
        LoadSlot(c.slot);
        EXPECT_EQ(info().totalCash, BigInt(31337)) << c.slot;
        EXPECT_EQ(refreshed, 0) << c.slot;
        EXPECT_TRUE(h.Logged(LogLevel::Info, c.logged) || h.Logged(LogLevel::Warning, c.logged))
            << c.slot;
    }
    // One byte over the cap, handed directly to the decoder without a slot; false means the record
    // was refused.
    EXPECT_FALSE(service->ProcessCloudData(
        std::vector<std::uint8_t>(PlayService::kMaxCloudRecordBytes + 1)));
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "larger than"));
}

// A record that decodes but holds an impossible value is not thrown away like those above. The
// level of -3 becomes 1 with a warning, and the sound amount of cash is kept.
TEST_F(PlayServiceCloudTest, ACloudRecordWithValuesOutOfRangeLoadsRepaired) {
    SignIn();
    GameData damaged;
    damaged.gameInfo.totalCash = BigInt(4242);
    damaged.floorInfo.FloorLevel = -3;
    WriteSlot("damaged", GameDataRecordWriter().Write(damaged));
    LoadSlot("damaged");
    EXPECT_EQ(info().totalCash, BigInt(4242));
    EXPECT_EQ(GameData::dataInstance().floorInfo.FloorLevel, 1);
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "FloorInformation.FloorLevel: -3 is out of range"));
}

TEST_F(PlayServiceCloudTest, UnusableCloudFolderWarnsAndKeepsTheLocalSave) {
    SignIn();
    // A plain file now stands where the cloud folder should be, so opening the slot list fails and
    // the save ends with an error instead of a picker.
    TempFolder::WriteFile(cloud, "a file, not a folder");
    info().totalCash = BigInt(808);
    service->AutoSave();
    Settle();
    EXPECT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey));
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "Error selecting save game: InternalError"));
    // Going through an empty state and LoadFromDisk proves that the local save can be read back,
    // not merely that its key exists.
    GameData::ResetDataInstance();
    service->LoadFromDisk();
    EXPECT_EQ(info().totalCash, BigInt(808));
}

TEST_F(PlayServiceCloudTest, CoverIsTheScreenCapturedOnceAtItsOwnSizeAndCompressed) {
    SignIn();
    int captures = 0;
    Screen::SetSize(1080, 1920);
    Screen::SetCaptureHook([&] {
        ++captures;
        return std::optional<Texture2D>(Texture2D(1080, 1920, Color32{10, 20, 30, 255}));
    });
    const std::string slot = SaveToNewSlot();
    ASSERT_FALSE(slot.empty());
    // Loading makes the slot known, so the next AutoSave writes it without a picker. That makes
    // two cloud saves in this test against one capture.
    LoadSlot(slot);
    service->AutoSave();
    Settle();
    EXPECT_EQ(captures, 1) << "one capture per component life";
    ASSERT_TRUE(service->coverImage());
    EXPECT_EQ(service->coverImage()->width(), 1080);
    EXPECT_TRUE(h.Logged(LogLevel::Info, "Captured screen: Texture2D 1080x1920"));
    EXPECT_TRUE(h.Logged(LogLevel::Info, "Save image of len "));
    const auto stored = client->savedGames().Read(client->savedGames().VersionsOf(slot).at(0));
    ASSERT_GT(stored.pngCover.size(), 24U);
    const auto& png = stored.pngCover;
    // Reads a big-endian 32-bit number. In a PNG the width stands at byte 16 and the height at
    // byte 20, after the 8-byte signature and the length and type of the IHDR chunk; the size
    // check above keeps both reads in bounds. A width of 1080 is stored as 0, 0, 4, 56, giving 4 *
    // 256 + 56.
    const auto be32 = [&](std::size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    // With compression the cover keeps the full screen size; as raw pixels of three bytes it would
    // take 6,220,800 bytes. Without compression it is written at a quarter of each side: 1080 / 4
    // = 270 and 1920 / 4 = 480.
    if constexpr (Texture2D::CompressesPng()) {
        EXPECT_EQ(be32(16), 1080);
        EXPECT_EQ(be32(20), 1920);
        EXPECT_LT(png.size(), 64U * 1024U) << "a flat screen compresses to almost nothing";
    } else {
        EXPECT_EQ(be32(16), 270);
        EXPECT_EQ(be32(20), 480);
    }
}

// The frames are run one at a time, without Settle, to stop between the capture and the write.
// Settling here would finish the save before the service is destroyed.
TEST_F(PlayServiceCloudTest, AFirstSaveWaitingForItsCoverIsWrittenWhenTheServiceGoes) {
    SignIn();
    Screen::SetSize(1080, 1920);
    Screen::SetCaptureHook([] {
        return std::optional<Texture2D>(Texture2D(1080, 1920, Color32{10, 20, 30, 255}));
    });
    service->AutoSave();
    h.RunFrame();
    client->PickNew();
    h.RunFrame(); // the choice arrives: the slot is opened
    h.RunFrame(); // the slot is open: the screen is captured, the cover is made off the frame
    // Shows that the capture has happened, so the service is destroyed while its save is at the
    // intended stage.
    ASSERT_TRUE(service->coverImage());
    h.scene().Destroy(service->gameObject());
    h.RunFrame();
    // Waits for the write before the list is read, as the cover is made off the frame.
    client->FinishWrites();
    const auto list = client->savedGames().List();
    ASSERT_EQ(list.size(), 1U) << "the save is not lost";
    const auto stored =
        client->savedGames().Read(client->savedGames().VersionsOf(list.front().filename).at(0));
    EXPECT_TRUE(stored.data.has_value());
    EXPECT_GT(stored.pngCover.size(), 24U) << "with its cover";
    Screen::Reset();
}

// The top bit marks a local time, which makes the number negative; the remaining bits count UTC
// ticks. 10:00 local at offset -5.5 is therefore stored as 15:30 UTC, and at offset 1 as 09:00.
TEST(SavedGameNameTest, LocalTimeBinaryFormIsNegativeAndCountsUtcTicks) {
    const DateTime local(2026, 12, 24, 10, 0, 0);
    struct Case {
        double offsetHours;
    };
    for (const Case c : {Case{0.0}, Case{1.0}, Case{-5.5}}) {
        const TimeSpan offset = TimeSpan::FromHours(c.offsetHours);
        const std::int64_t binary = SavedGameName::LocalBinary(local, offset);
        EXPECT_LT(binary, 0);
        // The mask is applied to an unsigned value, clearing the top bit and leaving the tick
        // count.
        const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) &
                                                     ~(std::uint64_t{1} << 63));
        EXPECT_EQ(ticks, local.Ticks() - offset.Ticks()) << c.offsetHours;
    }
    const std::string name = SavedGameName::ForNewSlot(local);
    EXPECT_EQ(name.rfind("save-", 0), 0U) << name;
    // The name made for a new slot has to satisfy the folder's own rule for slot names, or saves
    // could not be stored under it.
    EXPECT_TRUE(SavedGameFolder::IsValidSlotName(name));
}

} // namespace
} // namespace tessivane::test
