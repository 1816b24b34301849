// The local save of PlayService: the record as Base64 text under
// "TessivaneProgress", the fresh state when nothing is stored, and the
// unreadable value that is kept rather than lost.

#include "services/PlayService.hpp"

#include "base/ArgumentException.hpp"
#include "base/Base64.hpp"
#include "base/nrbf/StringObject.hpp"
#include "base/nrbf/Writer.hpp"
#include "engine/LogLevel.hpp"
#include "state/MissionInfo.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/LocalSaveStore.hpp"
#include "state/save/SaveRecordIntake.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTestStates.hpp"
#include "state/save/SaveTextCheck.hpp"
#include "support/SceneHarness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

// Must match the key PlayService itself uses, because many tests plant or read the stored text
// directly through the store.
constexpr std::string_view kKey = "TessivaneProgress";

// The game state is one static instance shared by the whole process, so it is reset before and
// after each test. The settings store belongs to the harness instead, which lets it outlive any
// single PlayService and stand for what remains between sessions.
class PlayServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::ResetDataInstance();
        m_service = m_harness.Create("Services")->AddComponent<PlayService>();
    }
    void TearDown() override { GameData::ResetDataInstance(); }

    // A new session on the same store: a new component.
    PlayService& Restart() {
        // Only the component is new. The live GameData stays as it was, so a test that must prove
        // a value came from the store resets or overwrites the state before loading.
        m_service = m_harness.Create("Services again")->AddComponent<PlayService>();
        return *m_service;
    }

    PlayService& service() { return *m_service; }
    MemorySettingsStore& store() { return m_harness.store(); }
    static GameData& Live() { return GameData::dataInstance(); }
    // Built anew over the harness's store on each call, so it can look at the stored copies and
    // backups without going through PlayService.
    LocalSaveStore Local() { return LocalSaveStore(store()); }

    void ExpectFreshNamedState() {
        EXPECT_EQ(Live().gameInfo.PlayerName, std::optional<std::string>("userHasNoNameYet"));
        EXPECT_EQ(Live().floorInfo.CompanyName, std::optional<std::string>("userHasNoNameYet"));
        EXPECT_FALSE(Live().gameInfo.hasName);
        EXPECT_EQ(Live().floorInfo.FloorLevel, 1);
    }

    test::SceneHarness m_harness;

private:
    // Points at the component added last. Nothing here deletes it, and Restart() moves it on, so a
    // reference taken from service() earlier still means the older session.
    PlayService* m_service = nullptr;
};

TEST_F(PlayServiceTest, SaveThenLoadRestoresTheWholeState) {
    GameData::SetDataToDataInstance(test::PlayableLateState());
    const auto before = test::Exact(Live());
    service().SaveToDisk(GameData::ToCloudData());

    GameData::ResetDataInstance();
    // Without this guard the final comparison could pass with a load that does nothing, since the
    // state would already be equal.
    ASSERT_NE(test::Exact(Live()), before);
    Restart().LoadFromDisk();
    EXPECT_EQ(test::Exact(Live()), before);
    // Equal amounts are not enough here: both fields refer to one object before the save, and the
    // record has to bring that sharing back.
    EXPECT_TRUE(Live().gameInfo.bestReset.totalCashEarned.SameObject(
        Live().gameInfo.lastReset.totalCashEarned));
    EXPECT_GE(store().saveCount(), 1u);
}

TEST_F(PlayServiceTest, ALoadedMissionListIsRepairedWithAWarningAndNothingElseLost) {
    GameData::SetDataToDataInstance(test::PlayableLateState());
    // Damages the list in two ways at once: it is one slot short of three, and slot 1 holds a
    // mission kind that does not exist.
    Live().gameInfo.missionList->resize(2);
    (*Live().gameInfo.missionList)[1].missionType = 42;
    service().SaveToDisk(GameData::ToCloudData());
    GameData expected = GameData::ToCloudData();
    // The expected list is a new vector, so the live one is not written through a shared pointer.
    // Slot 0 is copied over, while slots 1 and 2 stay default: one cleared because of kind 42, the
    // other added to make up the length.
    expected.gameInfo.missionList = std::make_shared<std::vector<MissionInfo>>(3);
    (*expected.gameInfo.missionList)[0] = (*Live().gameInfo.missionList)[0];
    const auto wanted = test::Exact(expected);

    GameData::ResetDataInstance();
    Restart().LoadFromDisk();
    ASSERT_EQ(Live().gameInfo.missionList->size(), 3U);
    EXPECT_EQ((*Live().gameInfo.missionList)[1].missionType, 0);
    EXPECT_EQ(test::Exact(Live()), wanted);
    EXPECT_TRUE(m_harness.Logged(LogLevel::Warning, "GameInformation.missionList"));
    EXPECT_TRUE(m_harness.Logged(LogLevel::Warning, "slot 1 cleared (unknown kind 42)"));
}

TEST_F(PlayServiceTest, StoredTextIsStandardBase64OfTheRecord) {
    GameData::SetDataToDataInstance(test::LateState());
    service().SaveToDisk(GameData::ToCloudData());
    const std::string text = store().GetString(kKey);
    // An empty text would pass the alphabet check below, as there is no wrong character to find in
    // it.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    // Reads the bytes without PlayService, so a mistake made alike in saving and loading cannot
    // cancel itself out.
    EXPECT_EQ(test::Exact(GameDataRecordReader::Read(Base64::Decode(text))), test::Exact(Live()));
}

TEST_F(PlayServiceTest, NothingStoredOrBlankTextGivesTheFreshNamedState) {
    // The cast is needed because a bare nullptr and the string literals would give the braced list
    // no common element type to deduce.
    for (const char* stored : {static_cast<const char*>(nullptr), "", "   ", "\n\t "}) {
        SCOPED_TRACE(stored == nullptr ? "missing key" : "\"" + std::string(stored) + "\"");
        store().DeleteAll();
        if (stored != nullptr) {
            store().SetString(kKey, stored);
        }
        // Starts from a late game, so the fresh state seen afterwards has to come from the load.
        GameData::SetDataToDataInstance(test::LateState());
        service().LoadFromDisk();
        ExpectFreshNamedState();
        EXPECT_FALSE(m_harness.Logged(LogLevel::Warning, "could not be read"));
        // Blank text counts as nothing stored, not as a damaged record, so no copy of it is kept.
        EXPECT_TRUE(Local().UnreadableCopies().empty());
    }
}

// Texts that are not a save record, each for its own reason.
std::string RecordWithStringRoot() {
    // The Base64 and the stream inside it are both well formed. The text is refused only because
    // the root is a string and not the game data.
    const auto bytes = nrbf::Writer::Write(nrbf::Value::String("not a game"));
    return Base64::Encode(bytes);
}

TEST_F(PlayServiceTest, UnreadableValueIsKeptTheGameStartsFreshAndTheNextSaveKeepsIt) {
    const std::string truncated = [] {
        std::string text = Base64::Encode(std::vector<std::uint8_t>(40, 0x00));
        return text;
    }();
    for (const std::string& bad :
         {std::string("this is not Base64!"), truncated,
          Base64::Encode(std::vector<std::uint8_t>{'h', 'i'}), RecordWithStringRoot()}) {
        SCOPED_TRACE(bad);
        // Also removes the copy kept in the previous pass; otherwise the count of one below would
        // fail from the second text on.
        store().DeleteAll();
        store().SetString(kKey, bad);
        GameData::SetDataToDataInstance(test::LateState());

        service().LoadFromDisk();
        ExpectFreshNamedState();
        EXPECT_TRUE(m_harness.Logged(LogLevel::Warning, "could not be read"));
        auto kept = Local().UnreadableCopies();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].text, bad);
        EXPECT_EQ(store().GetString(kKey), bad) << "loading does not touch the stored value";

        // The next save replaces the current record and leaves the copy alone.
        service().SaveToDisk(GameData::ToCloudData());
        EXPECT_NE(store().GetString(kKey), bad);
        // Still one copy: the load has already kept this value, so the save that replaces it must
        // not keep it a second time.
        kept = Local().UnreadableCopies();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].text, bad);
        // The save above wrote the fresh state over the bad text, so this load reads a proper
        // record and arrives at the same state.
        Restart().LoadFromDisk();
        ExpectFreshNamedState();
    }
}

TEST_F(PlayServiceTest, ARecordOverALimitIsKeptAsUnreadableAndTheGameStartsFresh) {
    GameData huge = test::PlayableLateState();
    // One byte over the limit, the smallest name that must be refused. Encode still writes it,
    // which is how such a record can be planted.
    huge.gameInfo.PlayerName = std::string(SaveRecordLimits::MaxTextBytes + 1, 'n');
    const std::string text = SaveRecordText::Encode(huge);
    store().SetString(kKey, text);

    service().LoadFromDisk();
    ExpectFreshNamedState();
    // The warning names the member that broke the limit, so the log tells why the whole record was
    // refused.
    EXPECT_TRUE(m_harness.Logged(LogLevel::Warning, "GameInformation.PlayerName"));
    const auto kept = Local().UnreadableCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, text);
}

TEST_F(PlayServiceTest, AmountsThatOutgrewTheLimitAreSavedAsTheLargestARecordHolds) {
    // A game started near the limit multiplies its way past it.
    const BigInt grown = BigInt(3) << (32 * SaveRecordLimits::MaxBigIntWords);
    Live() = test::PlayableLateState();
    Live().gameInfo.totalCash = grown;
    Live().floorInfo.AutoProduction = -grown;
    Live().gameInfo.bestReset.totalCashEarned = grown;
    (*Live().gameInfo.missionList)[2].cashReward = grown;
    // Holds on to the list the game had before the save, so the checks below would notice a save
    // that changed its entries in place.
    const MissionArray liveMissions = Live().gameInfo.missionList;

    // Passes the live state itself, not the result of ToCloudData(), so capping the amounts in
    // place would show up in the checks on Live() below.
    service().SaveToDisk(Live());
    const std::string text = store().GetString(kKey);
    // Capping has to yield a record that the intake accepts; otherwise the game could write a save
    // it would later refuse to load.
    EXPECT_NO_THROW(static_cast<void>(SaveRecordIntake::FromText(text)));
    const GameData saved = SaveRecordText::Decode(text);
    const BigInt& largest = SaveRecordLimits::LargestAmount();
    EXPECT_EQ(saved.gameInfo.totalCash, largest);
    EXPECT_EQ(saved.floorInfo.AutoProduction, -largest) << "the sign is kept";
    EXPECT_EQ(saved.gameInfo.bestReset.totalCashEarned, largest);
    EXPECT_EQ((*saved.gameInfo.missionList)[2].cashReward, largest);
    // Slot 1 was within the limit, so it has to come through unchanged beside the capped slot 2.
    EXPECT_EQ((*saved.gameInfo.missionList)[1].cashReward, (*liveMissions)[1].cashReward);
    EXPECT_EQ(saved.gameInfo.resetCount, Live().gameInfo.resetCount);
    for (const char* member : {"GameInformation.totalCash", "FloorInformation.AutoProduction",
                               "GameInformation.bestReset.totalCashEarned",
                               "GameInformation.missionList[2].cashReward"}) {
        EXPECT_TRUE(m_harness.Logged(LogLevel::Warning, member)) << member;
    }
    // The game itself goes on with what it had; only the record is bounded.
    EXPECT_EQ(Live().gameInfo.totalCash, grown);
    EXPECT_EQ((*liveMissions)[2].cashReward, grown);
    // The largest amount, negated or added to itself, stays within the limit.
    GameData atLimit = test::PlayableLateState();
    // LargestAmount() therefore lies below the true limit with room to spare: a capped balance can
    // double after loading and still be saved as it is.
    atLimit.gameInfo.totalCash = largest + largest;
    atLimit.floorInfo.AutoProduction = -largest - largest;
    EXPECT_NO_THROW(SaveRecordLimits::Check(atLimit));
}

TEST_F(PlayServiceTest, ValuesOutOfRangeAreRepairedWithAWarningEachAndTheRestLoads) {
    GameData damaged = test::PlayableLateState();
    damaged.floorInfo.ManualProductionLevel = -7;
    damaged.gameInfo.totalCash = BigInt(-1);
    // Encode writes the -7 and the -1 as they are; the repair happens on loading.
    const std::string text = SaveRecordText::Encode(damaged);
    store().SetString(kKey, text);

    service().LoadFromDisk();
    // Each member has its own repair value: the level goes from -7 to 1, the cash from -1 to zero.
    EXPECT_EQ(Live().floorInfo.ManualProductionLevel, 1);
    EXPECT_TRUE(Live().gameInfo.totalCash.IsZero());
    EXPECT_EQ(Live().gameInfo.PlayerName, std::optional<std::string>("Zoë Ångström"));
    EXPECT_EQ(Live().gameInfo.resetCount, 7);
    EXPECT_TRUE(m_harness.Logged(LogLevel::Warning, "FloorInformation.ManualProductionLevel: -7"));
    EXPECT_TRUE(m_harness.Logged(LogLevel::Warning, "GameInformation.totalCash: -1"));
    // A record that can be repaired counts as readable, unlike one over a limit, so no copy is set
    // aside.
    EXPECT_TRUE(Local().UnreadableCopies().empty());
    EXPECT_EQ(store().GetString(kKey), text) << "loading does not touch the stored value";
}

TEST_F(PlayServiceTest, TheRecordASessionStartsFromIsKeptEvenWhenItsFirstSaveChangesNothing) {
    Live().gameInfo.ClickCounter = 1;
    service().SaveToDisk(GameData::ToCloudData());
    const std::string start = store().GetString(kKey);

    PlayService& next = Restart();
    next.LoadFromDisk();
    next.SaveToDisk(GameData::ToCloudData()); // the same bytes: nothing to keep yet
    // The session's backup is still due after a save that changed nothing. This is the first save
    // with different bytes, so it must move the record with count 1 into backup 1.
    Live().gameInfo.ClickCounter = 2;
    next.SaveToDisk(GameData::ToCloudData());
    const auto backups = Local().Backups();
    ASSERT_FALSE(backups.empty());
    EXPECT_EQ(backups[0].text, start);
}

TEST_F(PlayServiceTest, ADamagedRecordLoadsTheNewestReadableBackupWithANotice) {
    std::vector<std::string> notices;
    Live().gameInfo.ClickCounter = 11;
    service().SaveToDisk(GameData::ToCloudData());
    Live().gameInfo.ClickCounter = 22;
    Restart().SaveToDisk(GameData::ToCloudData()); // 11 becomes backup 1
    // Matters in the second half: once backup 1 is deleted, the search meets only this damaged one
    // and has to end in a fresh game.
    store().SetString(LocalSaveStore::BackupKey(2), "older and damaged");
    store().SetString(kKey, "damaged beyond reading");

    GameData::ResetDataInstance();
    PlayService& next = Restart();
    // Set before LoadFromDisk, because the notice is sent during the load.
    next.onNotice = [&](const std::string& text) { notices.push_back(text); };
    next.LoadFromDisk();
    // The count 22 was only in the record that got overwritten, so 11 from backup 1 is the newest
    // state left to read.
    EXPECT_EQ(Live().gameInfo.ClickCounter, 11);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], ::testing::HasSubstr("could not be read. The backup of"));
    EXPECT_EQ(Local().UnreadableCopies().size(), 1u) << "the damaged record is kept";
    EXPECT_EQ(store().GetString(kKey), "damaged beyond reading");

    // With no readable backup, a fresh game, and the player is told so too.
    store().DeleteKey(LocalSaveStore::BackupKey(1));
    notices.clear();
    PlayService& last = Restart();
    last.onNotice = [&](const std::string& text) { notices.push_back(text); };
    last.LoadFromDisk();
    ExpectFreshNamedState();
    EXPECT_EQ(notices, std::vector<std::string>{std::string(PlayService::StartedFreshNotice)});
}

// A store whose saves fail, as a full disk or a read-only folder makes them.
class FailingStore : public MemorySettingsStore {
public:
    // Only the final write fails. SetString still takes the value, so the returned false is the
    // one sign that nothing was stored.
    [[nodiscard]] bool Save() override { return false; }
};

TEST_F(PlayServiceTest, AFailedSaveIsReportedAndShownAsANotice) {
    FailingStore failing;
    service().UseStore(&failing);
    std::vector<std::string> notices;
    service().onNotice = [&](const std::string& text) { notices.push_back(text); };
    service().SaveToDisk(GameData::ToCloudData());
    EXPECT_TRUE(service().lastSaveFailed());
    EXPECT_EQ(notices, std::vector<std::string>{std::string(PlayService::SaveFailedNotice)});

    // Null takes the failing store out of use. The next save succeeds and must clear the failure
    // flag again.
    service().UseStore(nullptr);
    service().SaveToDisk(GameData::ToCloudData());
    EXPECT_FALSE(service().lastSaveFailed());
}

TEST_F(PlayServiceTest, SameUnreadableValueLoadedTwiceIsKeptOnce) {
    store().SetString(kKey, "%%%");
    service().LoadFromDisk();
    Restart().LoadFromDisk();
    EXPECT_EQ(Local().UnreadableCopies().size(), 1u);
    // One character more makes it a different value, which gets a copy of its own beside the
    // first.
    store().SetString(kKey, "%%%%");
    Restart().LoadFromDisk();
    EXPECT_EQ(Local().UnreadableCopies().size(), 2u);
}

TEST_F(PlayServiceTest, SavingOverAnUnreadableValueNobodyLoadedKeepsItToo) {
    store().SetString(kKey, "garbage that was never loaded");
    // No load came before this, so the save itself has to check the value it is about to replace.
    service().SaveToDisk(GameData::ToCloudData());
    const auto kept = Local().UnreadableCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "garbage that was never loaded");
}

TEST_F(PlayServiceTest, FirstSaveOfEachSessionBacksUpTheRecordItReplaces) {
    std::vector<std::string> saved;
    for (int session = 0; session < 7; ++session) {
        PlayService& current = Restart();
        current.LoadFromDisk();
        for (int save = 0; save < 3; ++save) {
            // Gives all 21 records different bytes, for example 52 for the last save of session 5,
            // so a backup's text tells exactly which save it came from.
            Live().gameInfo.ClickCounter = session * 10 + save;
            current.SaveToDisk(GameData::ToCloudData());
            saved.push_back(store().GetString(kKey));
        }
    }
    const auto backups = Local().Backups();
    // The first session finds nothing to replace, so seven sessions make six backups, and the
    // older ones must drop out once the slots are full.
    ASSERT_EQ(backups.size(), static_cast<std::size_t>(LocalSaveStore::BackupSlots));
    // Backup 1 is the last record of the previous session, and so on back.
    for (std::size_t i = 0; i < backups.size(); ++i) {
        EXPECT_EQ(backups[i].number, static_cast<int>(i) + 1);
        // Steps back one session of three saves per backup. With 21 records, i = 0 gives index 17,
        // the last save of session 5, and i = 1 gives 14, the last of session 4.
        EXPECT_EQ(backups[i].text, saved[saved.size() - 1 - 3 * (i + 1)]) << "backup " << i + 1;
    }
}

TEST_F(PlayServiceTest, RestoreBringsABackupBackAndKeepsTheCurrentOne) {
    Live().gameInfo.ClickCounter = 1;
    service().SaveToDisk(GameData::ToCloudData());
    const std::string first = store().GetString(kKey);
    Live().gameInfo.ClickCounter = 2;
    // A new session is needed here, since only a session's first save turns the replaced record
    // into a backup.
    Restart().SaveToDisk(GameData::ToCloudData());
    const std::string second = store().GetString(kKey);

    LocalSaveStore local = Local();
    local.Restore(1);
    EXPECT_EQ(store().GetString(kKey), first);
    ASSERT_FALSE(local.Backups().empty());
    // The replaced record becomes backup 1 in turn, so a restore can itself be undone.
    EXPECT_EQ(local.Backups()[0].text, second);
    // A number that cannot be restored throws before the current record is touched.
    EXPECT_THROW(local.Restore(4), ArgumentException);
    EXPECT_EQ(store().GetString(kKey), first);
}

// --- the save as text ----------------------------------------------------------

// An imported text replaces the game as it is at that moment (unsaved
// progress included), which becomes backup 1; the next start loads the
// imported game.
TEST_F(PlayServiceTest, AnImportedTextReplacesTheGameWhichBecomesBackupOne) {
    GameData other = test::PlayableLateState();
    other.floorInfo.CompanyName = "Imported & Co";
    other.gameInfo.resetCurrency = 77;
    const std::string text = SaveRecordText::Encode(other);

    GameData::SetDataToDataInstance(test::FreshState());
    Live().floorInfo.CompanyName = "Playing Now";
    service().SaveToDisk(GameData::ToCloudData());
    Live().gameInfo.totalCash = BigInt(1234); // progress not saved yet
    bool replaced = false;
    service().onStateReplaced = [&replaced] { replaced = true; };
    std::vector<std::string> notices;
    service().onNotice = [&](const std::string& notice) { notices.push_back(notice); };

    EXPECT_EQ(service().ImportSaveText(text), "");
    EXPECT_TRUE(replaced);
    EXPECT_EQ(notices, std::vector<std::string>{std::string(PlayService::ImportedNotice)});
    EXPECT_EQ(test::Exact(Live()), test::Exact(other));
    EXPECT_EQ(service().StoredText(), text);
    const auto backups = Local().Backups();
    ASSERT_FALSE(backups.empty());
    // The record stored before the import did not hold the 1234, so finding it here shows that the
    // live state was backed up.
    const GameData backedUp = SaveRecordText::Decode(backups.front().text);
    EXPECT_EQ(backedUp.floorInfo.CompanyName, std::optional<std::string>("Playing Now"));
    EXPECT_EQ(backedUp.gameInfo.totalCash, BigInt(1234));

    // Clears the imported state from memory, so the match below has to come from the store.
    GameData::ResetDataInstance();
    Restart().LoadFromDisk();
    EXPECT_EQ(test::Exact(Live()), test::Exact(other));
}

TEST_F(PlayServiceTest, ATextThatCannotBeReadChangesNothing) {
    GameData::SetDataToDataInstance(test::PlayableLateState());
    service().SaveToDisk(GameData::ToCloudData());
    // The stored text, the live state, the number of backups and the callback flag together cover
    // what a refused import might have changed.
    const std::string stored = service().StoredText();
    const auto live = test::Exact(Live());
    const std::size_t backups = Local().Backups().size();
    bool replaced = false;
    service().onStateReplaced = [&replaced] { replaced = true; };

    EXPECT_EQ(service().ImportSaveText(stored.substr(0, stored.size() / 2)),
              SaveTextCheck::Damaged);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(test::Exact(Live()), live);
    EXPECT_EQ(service().StoredText(), stored);
    EXPECT_EQ(Local().Backups().size(), backups);
}

TEST_F(PlayServiceTest, AnImportThatCannotBeStoredLeavesTheGameAsItIs) {
    GameData::SetDataToDataInstance(test::FreshState());
    const auto live = test::Exact(Live());
    FailingStore failing;
    service().UseStore(&failing);
    // The text is a readable record, so the refusal comes from the store alone and has its own
    // message, apart from the one for damaged text.
    EXPECT_EQ(service().ImportSaveText(SaveRecordText::Encode(test::PlayableLateState())),
              PlayService::ImportNotStored);
    EXPECT_EQ(test::Exact(Live()), live);
}

} // namespace
} // namespace tessivane
