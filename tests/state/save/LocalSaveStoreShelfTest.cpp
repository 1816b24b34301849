// Backups and unreadable copies on the shelf: files of their own beside the
// settings store, moved there from old keys, bounded in number, and read
// back whatever became of the store.

#include "base/ArgumentException.hpp"
#include "engine/MemorySettingsStore.hpp"
#include "state/GameData.hpp"
#include "state/save/LocalSaveStore.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTestStates.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty settings store in memory and a shelf directory named after the test, so
// tests running side by side do not touch each other's files.
class LocalSaveStoreShelf : public ::testing::Test {
protected:
    LocalSaveStoreShelf()
        : m_shelf(fs::path(TESSIVANE_BINARY_DIR) / "shelf-test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        // Clearing here as well as in the destructor removes files left by a run that was cut
        // short.
        fs::remove_all(m_shelf);
    }
    ~LocalSaveStoreShelf() override { fs::remove_all(m_shelf); }

    // Each call makes a new LocalSaveStore, so whatever a test reads back must have come from
    // m_store or the shelf, not from state kept in the object.
    LocalSaveStore Local() { return LocalSaveStore(m_store, m_shelf); }
    // The click count makes the records differ, so a test can tell which one came back.
    static std::string Record(std::int32_t clicks) {
        GameData data = test::PlayableLateState();
        data.gameInfo.ClickCounter = clicks;
        return SaveRecordText::Encode(data);
    }

    MemorySettingsStore m_store;
    fs::path m_shelf;
};

TEST_F(LocalSaveStoreShelf, BackupsAreFilesAndOutliveTheStore) {
    // Made once: a record holds time stamps of when it was made.
    const std::vector<std::string> records = {Record(1), Record(2), Record(3)};
    for (const std::string& record : records) {
        // The first call has no previous record to back up. After the third, record 2 is the
        // newest backup and record 1 the older, which is the order expected below.
        Local().Store(record, /*backUpPrevious=*/true);
    }
    EXPECT_TRUE(fs::exists(m_shelf / "backup-1.txt"));
    EXPECT_TRUE(fs::exists(m_shelf / "backup-2.txt"));
    EXPECT_FALSE(m_store.HasKey(LocalSaveStore::BackupKey(1))) << "not in the store as well";

    m_store.DeleteAll(); // the store is lost, the shelf is not
    const auto backups = Local().Backups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].text, records[1]);
    EXPECT_EQ(backups[1].text, records[0]);
    EXPECT_FALSE(backups[0].time.empty());
}

TEST_F(LocalSaveStoreShelf, OldKeysMoveToTheShelf) {
    const std::string record = Record(5);
    m_store.SetString(LocalSaveStore::BackupKey(1), record);
    // This text is no valid record; it must move unchanged, without being decoded.
    m_store.SetString(LocalSaveStore::UnreadableKey(1), "%%%");
    EXPECT_EQ(Local().Backups().size(), 1u) << "read from the key before the move";

    Local().MoveKeysToShelf();
    EXPECT_FALSE(m_store.HasKey(LocalSaveStore::BackupKey(1)));
    EXPECT_FALSE(m_store.HasKey(LocalSaveStore::UnreadableKey(1)));
    ASSERT_EQ(Local().Backups().size(), 1u);
    EXPECT_EQ(Local().Backups()[0].text, record);
    ASSERT_EQ(Local().UnreadableCopies().size(), 1u);
    EXPECT_EQ(Local().UnreadableCopies()[0].text, "%%%");
}

// Two texts more than the slots can hold are offered, so "bad 1" and "bad 2" drop out and "bad 3"
// becomes the oldest kept. Each is offered twice: if repeats took slots of their own, more of the
// early texts would be pushed out.
TEST_F(LocalSaveStoreShelf, UnreadableCopiesAreKeptOnceAndBoundedOldestFirst) {
    const int total = LocalSaveStore::UnreadableSlots + 2;
    for (int i = 1; i <= total; ++i) {
        Local().KeepUnreadable("bad " + std::to_string(i));
        Local().KeepUnreadable("bad " + std::to_string(i)); // kept once
    }
    const auto kept = Local().UnreadableCopies();
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(LocalSaveStore::UnreadableSlots));
    EXPECT_EQ(kept.front().text, "bad 3");
    EXPECT_EQ(kept.back().text, "bad " + std::to_string(total));
    EXPECT_TRUE(m_store.values().empty()) << "nothing of them in the store";
}

// A shelf file larger than any value the store holds is not a copy the game
// kept: it is left unread (never loaded, restored or compared), and moves
// down with the backups by its name, so nothing writes over it.
TEST_F(LocalSaveStoreShelf, OversizedFilesAreLeftUnreadAndKept) {
    const std::string first = Record(1);
    Local().Store(first, /*backUpPrevious=*/true);
    fs::create_directories(m_shelf);
    const auto oversize = [](const fs::path& file) {
        std::ofstream(file, std::ios::binary) << "2025-01-01 00:00:00\n";
        fs::resize_file(file, LocalSaveStore::MaxShelfFileBytes + 1); // sparse: nothing written
    };
    oversize(m_shelf / "backup-1.txt");
    oversize(m_shelf / "unreadable-1.txt");

    Local().Store(Record(2), /*backUpPrevious=*/true);
    const auto backups = Local().Backups();
    ASSERT_EQ(backups.size(), 2U);
    EXPECT_EQ(backups[0].text, first);
    EXPECT_TRUE(backups[1].oversized);
    EXPECT_TRUE(backups[1].text.empty());
    EXPECT_EQ(fs::file_size(m_shelf / "backup-2.txt"), LocalSaveStore::MaxShelfFileBytes + 1)
        << "the oversized backup was written over";
    EXPECT_THROW(static_cast<void>(Local().Restore(2)), ArgumentException);
    EXPECT_THROW(static_cast<void>(Local().RestoreUnreadable(1)), ArgumentException);

    const auto copies = Local().UnreadableCopies();
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_TRUE(copies[0].oversized);
    static_cast<void>(Local().KeepUnreadable("not a record"));
    EXPECT_EQ(fs::file_size(m_shelf / "unreadable-1.txt"), LocalSaveStore::MaxShelfFileBytes + 1);
    EXPECT_TRUE(fs::exists(m_shelf / "unreadable-2.txt"));
}

} // namespace
} // namespace tessivane
