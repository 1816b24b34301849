/*
 * Exercises the JSON file settings store against real files: values outlive the store, a failed
 * save leaves the old file alone, and a file that cannot be read is set aside instead of being
 * overwritten. The fixture gives a test its own empty folder and a harness whose log can be
 * searched. Tests often let one store go out of scope and open another on the same path, so what
 * the second reads has come from disk.
 */
#include "engine/FileSettingsStore.hpp"

#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"
#include "support/HostUser.hpp"
#include "support/SceneHarness.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tessivane::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

class FileSettingsStoreTest : public ::testing::Test {
protected:
    SceneHarness h; // frozen clock, captured log
    fs::path folder;
    fs::path file;

    void SetUp() override {
        // A folder of this build and process: runs of other builds on the
        // machine must not share (and remove) it.
        folder = fs::path(TESSIVANE_BINARY_DIR) / "settings-tests" /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        // A process number can come round again, so files left by a run that ended before TearDown
        // are cleared first. Removing a missing folder is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = FileSettingsStore::FileIn(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may end with the folder still read-only, and entries cannot be removed from a
        // folder without write permission. The error_code overloads keep a missing folder from
        // throwing here.
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    void Write(const fs::path& path, const std::string& text) const {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileSettingsStoreTest, SavedValuesAreThereAfterReopening) {
    {
        FileSettingsStore store(file);
        EXPECT_FALSE(store.HasKey("TessivaneProgress"));
        store.SetString("TessivaneProgress", "AAEAAAD/////AQAAAAAAAAAMAgAAAA==");
        store.SetString("name", "Zoë \"the\" founder\n");
        store.SetString("empty", "");
        EXPECT_TRUE(store.Save());
    }
    FileSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("TessivaneProgress"), "AAEAAAD/////AQAAAAAAAAAMAgAAAA==");
    EXPECT_EQ(reopened.GetString("name"), "Zoë \"the\" founder\n");
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");
    EXPECT_THAT(FilesInFolder(), ElementsAre("settings.json")) << "no temporary file remains";
}

TEST_F(FileSettingsStoreTest, DeleteKeyAndDeleteAllAreSaved) {
    {
        FileSettingsStore store(file);
        store.SetString("a", "1");
        store.SetString("b", "2");
        // This key goes before the first save, whereas "b" is loaded from disk and then removed by
        // DeleteAll, so both ways of losing a key are covered.
        store.DeleteKey("a");
        ASSERT_TRUE(store.Save());
    }
    {
        FileSettingsStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b"), "2");
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_FALSE(FileSettingsStore(file).HasKey("b"));
}

TEST_F(FileSettingsStoreTest, UnsavedChangesAreSavedWhenTheStoreCloses) {
    {
        FileSettingsStore store(file);
        store.SetString("k", "v");
        EXPECT_TRUE(store.hasUnsavedChanges());
    }
    EXPECT_EQ(FileSettingsStore(file).GetString("k"), "v");
}

TEST_F(FileSettingsStoreTest, InterruptedWriteLeavesThePreviousValueReadable) {
    {
        FileSettingsStore store(file);
        store.SetString("TessivaneProgress", "old");
        ASSERT_TRUE(store.Save());
    }
    // A crash between writing the temporary file and renaming it: a torn
    // temporary file next to the intact store; also a foreign one.
    Write(fs::path(file) += ".tmp.4242.1",
          R"({"format":"tessivane-settings","version":1,"values":{"TessivaneProgress":"ne)");
    // The += joins text to the file name without a separator. This name shares just its
    // `settings.json.tmp` start with the torn one, yet the listing below requires it to go too.
    Write(fs::path(file) += ".tmp-foreign", "garbage");

    FileSettingsStore store(file);
    EXPECT_EQ(store.GetString("TessivaneProgress"), "old");
    EXPECT_THAT(FilesInFolder(), ElementsAre("settings.json")) << "leftovers are removed at load";
    EXPECT_EQ(h.ErrorCount(), 0U);
}

TEST_F(FileSettingsStoreTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    {
        FileSettingsStore store(file);
        store.SetString("k", "old");
        ASSERT_TRUE(store.Save());
    }
    FileSettingsStore store(file);
    store.SetString("k", "new");
    // The old file stays readable, but without write permission no entry can be created or renamed
    // in the folder, which a save through a temporary file needs.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root is not held back by these bits, so the save would succeed and the checks below would
    // fail. TearDown gives the rights back after a skip.
    if (::access(folder.c_str(), W_OK) == 0 || RunsAsHostRoot()) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_TRUE(h.Logged(LogLevel::Error, "settings not saved"));
    fs::permissions(folder, fs::perms::owner_all);
    // Must run while `store` is still open: it holds the unsaved "new", which it would write on
    // closing now that the folder is writable.
    EXPECT_EQ(FileSettingsStore(file).GetString("k"), "old");
}

TEST_F(FileSettingsStoreTest, SaveIntoAVanishedFolderFailsLoudlyAndCanBeRetried) {
    FileSettingsStore store(file);
    store.SetString("k", "v");
    fs::remove_all(folder);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_TRUE(h.Logged(LogLevel::Error, "settings not saved: cannot create"));
    // Save does not make the folder itself. The value is still held in memory, so the retry needs
    // no new SetString.
    fs::create_directories(folder);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FileSettingsStore(file).GetString("k"), "v");
}

TEST_F(FileSettingsStoreTest, UnreadableFileIsKeptAsideAndNeverOverwritten) {
    struct Case {
        const char* what;
        // Not a C string: the binary case begins with a NUL byte, which is also why its length of
        // 3 is passed explicitly.
        std::string contents;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"torn", R"({"format":"tessivane-settings","version":1,"values":{"k":"v)",
         "not valid JSON"},
        {"foreign", R"({"volume": 3})", "not a settings file"},
        {"wrong version", R"({"format":"tessivane-settings","version":9,"values":{}})", "version"},
        {"not a text", R"({"format":"tessivane-settings","version":1,"values":{"k":5}})", "'k'"},
        {"binary", std::string("\x00\x01\xff", 3), "not valid JSON"},
        {"too large",
         R"({"format":"tessivane-settings","version":1,"values":{"k":")" +
             std::string(FileSettingsStore::MaxFileBytes, 'x') + R"("}})",
         "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        // A file kept aside in the case before would raise the count of 2 files checked at the
        // end.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Two cases expect the same reason, so an earlier warning left in the log could stand in
        // for a missing one.
        Debug::ClearCapture();
        Write(file, c.contents);
        {
            FileSettingsStore store(file);
            EXPECT_FALSE(store.HasKey("k")) << c.what;
            ASSERT_FALSE(store.keptAside().empty()) << c.what;
            EXPECT_EQ(Read(store.keptAside()), c.contents) << c.what;
            EXPECT_THAT(store.keptAside().filename().string(),
                        StartsWith("settings.json.unreadable-20240301-120000"));
            EXPECT_TRUE(h.Logged(LogLevel::Warning, c.reason)) << c.what;
            store.SetString("k", "fresh");
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(FileSettingsStore(file).GetString("k"), "fresh") << c.what;
        EXPECT_EQ(FilesInFolder().size(), 2U) << c.what << ": the store and the kept file";
    }
}

TEST_F(FileSettingsStoreTest, TwoUnreadableFilesInTheSameSecondAreBothKept) {
    // Plain words are not JSON, so opening a store moves the file aside under a name stamped with
    // the frozen time; the second file then meets the same stamp.
    Write(file, "first");
    { FileSettingsStore store(file); }
    Write(file, "second");
    { FileSettingsStore store(file); }
    std::vector<std::string> contents;
    for (const auto& name : FilesInFolder()) {
        contents.push_back(Read(folder / name));
    }
    // Exactly two files also means that closing an unchanged store wrote no new settings.json.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first", "second"));
}

TEST_F(FileSettingsStoreTest, PlayerPrefsReachesTheInstalledStore) {
    auto store = std::make_shared<FileSettingsStore>(file);
    PlayerPrefs::Install(store);
    PlayerPrefs::SetString("TessivaneProgress", "abc");
    EXPECT_TRUE(PlayerPrefs::HasKey("TessivaneProgress"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileSettingsStore(file).GetString("TessivaneProgress"), "abc");
    PlayerPrefs::DeleteKey("TessivaneProgress");
    EXPECT_EQ(PlayerPrefs::GetString("TessivaneProgress", "none"), "none");
}

TEST_F(FileSettingsStoreTest, InvalidUtf8IsRefusedWithoutDamagingTheFile) {
    {
        FileSettingsStore store(file);
        store.SetString("k", "good");
        ASSERT_TRUE(store.Save());
    }
    FileSettingsStore store(file);
    // The bytes 0xFF and 0xFE do not occur in valid UTF-8, so this text cannot go into the JSON
    // document.
    store.SetString("bad", std::string("\xff\xfe", 2));
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(h.Logged(LogLevel::Error, "not UTF-8"));
    store.DeleteKey("bad");
    // Read after the refused save and before `store` closes, so "good" is what that save left in
    // the file.
    EXPECT_EQ(FileSettingsStore(file).GetString("k"), "good");
}

} // namespace
} // namespace tessivane::test
