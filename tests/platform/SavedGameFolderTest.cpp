// The folder of saved-game slots: what a slot file holds, which names and
// files are accepted, how a sync conflict is resolved, and that nothing
// outside the folder or beyond the size limit is ever read or written.

#include "platform/SavedGameFolder.hpp"

#include "platform/SavedGameFileError.hpp"
#include "platform/TempFolder.hpp"
#include "support/HostUser.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessivane {
namespace {

using test::TempFolder;

// Builds slot contents with chosen played and modified times, puts them on disk, and checks what
// SavedGameFolder lists, reads, resolves and refuses. Files arrive in two ways: through Write,
// which applies the folder's own rules, or through WriteVersion, which encodes the content and
// stores it under whatever name a test wants. Each test works in its own temporary folder, often
// with the slots one level down so that a name escaping upwards would leave a file the test can
// look for.
SavedGameContent Content(std::string description, std::int64_t playedTicks,
                         std::int64_t modifiedTicks, std::vector<std::uint8_t> data = {1, 2, 3}) {
    SavedGameContent content;
    content.metadata.description = std::move(description);
    content.metadata.totalTimePlayed = TimeSpan(playedTicks);
    content.metadata.lastModifiedTimestamp = DateTime(modifiedTicks);
    content.pngCover = {0x89, 'P', 'N', 'G'};
    content.data = std::move(data);
    return content;
}

void WriteVersion(const std::filesystem::path& file, const SavedGameContent& content) {
    // Going round Write allows names it would refuse, as well as the conflict copies that a commit
    // would clear away.
    const auto bytes = SavedGameFolder::Encode(content);
    TempFolder::WriteFile(file, std::string(bytes.begin(), bytes.end()));
}

TEST(SavedGameFolderTest, WrittenSlotReadsBackWholeAndListsNewestFirst) {
    TempFolder temp;
    const SavedGameFolder folder(temp.path() / "cloud", 1 << 20);
    std::string error;
    ASSERT_TRUE(folder.Write("older", Content("first", 0, 1000), error)) << error;
    ASSERT_TRUE(folder.Write("newer", Content("second", 0, 2000, {9}), error)) << error;

    const SavedGameContent read = folder.Read(temp.path() / "cloud" / "older.tsave");
    // Content sets no filename, so this one can only come from the file's name.
    EXPECT_EQ(read.metadata.filename, "older");
    EXPECT_EQ(read.metadata.description, "first");
    // The flag was not set by Content either; it follows from the cover bytes being there.
    EXPECT_TRUE(read.metadata.hasCoverImage);
    EXPECT_EQ(read.pngCover, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(read.data, (std::vector<std::uint8_t>{1, 2, 3}));

    const auto list = folder.List();
    ASSERT_EQ(list.size(), 2U);
    // Order goes by the modified time, 2000 before 1000.
    EXPECT_EQ(list[0].filename, "newer");
    EXPECT_EQ(list[1].filename, "older");
}

TEST(SavedGameFolderTest, SlotWithoutDataKeepsItAbsent) {
    SavedGameContent empty = Content("", 0, 0);
    // Absent data and an empty vector are different states, and the encoded form has to keep them
    // apart.
    empty.data.reset();
    const auto decoded = SavedGameFolder::Decode(SavedGameFolder::Encode(empty), "x");
    EXPECT_FALSE(decoded.data.has_value());
    empty.data = std::vector<std::uint8_t>{};
    EXPECT_TRUE(SavedGameFolder::Decode(SavedGameFolder::Encode(empty), "x").data.has_value())
        << "present but empty is not absent";
}

TEST(SavedGameFolderTest, SlotNames) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // The last two cases mark the length limit: 64 characters pass and 65 do not. The name with a
    // zero inside is given its length of 5, since a plain literal would end at the zero and turn
    // into an acceptable name.
    const std::vector<Case> cases{
        {"save-8584993727634239488", true},
        {"My slot 2", true},
        {"", false},
        {"..", false},
        {"a/b", false},
        {"..\\up", false},
        {"dot.ted", false},
        {"c:drive", false},
        {std::string("nul\0l", 5), false},
        {"tab\there", false},
        {"bell\x7f", false},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedGameFolder::IsValidSlotName(c.name), c.accepted) << "name: " << c.name;
    }
    TempFolder temp;
    const SavedGameFolder folder(temp.path() / "cloud", 1 << 20);
    std::string error;
    EXPECT_FALSE(folder.Write("../escape", Content("", 0, 0), error));
    // This is where "../escape" would land when joined to the cloud folder.
    EXPECT_FALSE(std::filesystem::exists(temp / "escape.tsave"));
}

TEST(SavedGameFolderTest, NamesFromTheFolderOrTheMetadataStayInside) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "cloud");
    const SavedGameFolder folder(temp / "cloud", 1 << 20);
    // File names a sync tool (or anyone) may leave in the folder.
    for (const std::string file :
         {".tsave", "..tsave", ".hidden.tsave", "tab\tname.tsave", "bell\x07.tsave",
          "new\nline.tsave", "back\\slash.tsave", "c:drive.tsave", "del\x7f.tsave"}) {
        WriteVersion(temp / "cloud" / file, Content(file, 0, 1));
    }
    // A slot whose metadata names a slot outside the folder.
    SavedGameContent hostile = Content("hostile", 0, 2);
    // The file's own name is acceptable here; only the name stored inside it points elsewhere.
    hostile.metadata.filename = "../escape";
    WriteVersion(temp / "cloud" / "honest.tsave", hostile);

    const auto list = folder.List();
    // The nine badly named files hold valid content, so their names alone keep them off the list.
    ASSERT_EQ(list.size(), 1U) << "only the slot with an acceptable file name";
    EXPECT_EQ(list[0].filename, "honest") << "the file name decides, not the metadata";
    std::string error;
    // Writing back under the listed name is the step where a name taken from the metadata would
    // have left the folder.
    ASSERT_TRUE(folder.Write(list[0].filename, Content("again", 0, 3), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(temp / "escape.tsave"));
    EXPECT_EQ(folder.Read(temp / "cloud" / "honest.tsave").metadata.description, "again");
}

TEST(SavedGameFolderTest, ConflictCopiesAreVersionsOfTheirSlot) {
    TempFolder temp;
    const SavedGameFolder folder(temp.path(), 1 << 20);
    // The times are set so that the strategies disagree: this version has the least played time,
    // 10, but the latest change, 3000. The two copies tie at 50, and the tie falls to the one
    // changed at 2000.
    WriteVersion(temp / "slot.tsave", Content("plain", 10, 3000));
    WriteVersion(temp / "slot.sync-conflict-20260101-ABC.tsave", Content("longer", 50, 1000));
    WriteVersion(temp / "slot.sync-conflict-20260102-DEF.tsave", Content("newest", 50, 2000));
    WriteVersion(temp / "other.tsave", Content("other", 99, 1));
    TempFolder::WriteFile(temp / "slot.tsave.tmp.1.1", "leftover");
    TempFolder::WriteFile(temp / "notes.txt", "not a slot");

    EXPECT_EQ(folder.VersionsOf("slot").size(), 3U);
    // The plain file comes first, ahead of the conflict copies.
    EXPECT_EQ(folder.VersionsOf("slot").front(), temp / "slot.tsave");
    // Longest played time wins; among equal times the most recent.
    EXPECT_EQ(folder.Resolve("slot", ConflictResolutionStrategy::UseLongestPlaytime),
              temp / "slot.sync-conflict-20260102-DEF.tsave");
    EXPECT_EQ(folder.Resolve("slot", ConflictResolutionStrategy::UseMostRecentlySaved),
              temp / "slot.tsave");
    // The entries are slot and other; the temporary leftover and the text file do not count.
    EXPECT_EQ(folder.List().size(), 2U) << "one entry per slot, no stray files";

    std::string error;
    ASSERT_TRUE(folder.Write("slot", Content("saved", 0, 4000), error)) << error;
    EXPECT_EQ(folder.VersionsOf("slot"), std::vector{temp / "slot.tsave"})
        << "a commit supersedes the conflict copies";
}

TEST(SavedGameFolderTest, UntrustedFilesAreRefusedWithTheirName) {
    TempFolder temp;
    // A limit of 256 bytes lets a file of 257 stand for one that is too large.
    const SavedGameFolder folder(temp.path(), 256);
    const auto good = SavedGameFolder::Encode(Content("ok", 0, 0));
    const std::string goodText(good.begin(), good.end());
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string bigLength = goodText;
    // Index 8 is the first byte after the eight-character mark and the low byte of the length, as
    // the "json" case shows by writing 4 as 04 00 00 00. Setting it to 0xff makes the length at
    // least 255.
    bigLength[8] = '\xff'; // metadata length far past the end
    std::string badMark = goodText;
    badMark.back() = '\x07';
    // Most cases are a good file with one thing changed, so each meets a different check. The
    // "json" case carries metadata that is valid JSON but null, and its zero bytes need explicit
    // lengths to stay in the string.
    const std::vector<Case> cases{
        {"empty", ""},
        {"foreign", "PK\x03\x04 not ours at all"},
        {"cut", goodText.substr(0, goodText.size() - 3)},
        {"overlong", bigLength},
        {"trailing", goodText + "x"},
        {"mark", badMark},
        {"huge", std::string(257, 'x')},
        {"json", "TSVSAVE1" + std::string("\x04\0\0\0", 4) + "null" + std::string(9, '\0')},
    };
    for (const Case& c : cases) {
        const auto file = temp / (std::string(c.name) + ".tsave");
        TempFolder::WriteFile(file, c.bytes);
        try {
            folder.Read(file);
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const SavedGameFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
        }
        // Where Read throws, Resolve gives an empty result when the slot's only version is
        // unreadable.
        EXPECT_FALSE(folder.Resolve(c.name, ConflictResolutionStrategy::UseLongestPlaytime));
    }
    EXPECT_TRUE(folder.List().empty());
}

TEST(SavedGameFolderTest, UnusableFolderFailsWithAReason) {
    using WhenMissing = SavedGameFolder::WhenMissing;
    TempFolder temp;
    TempFolder::WriteFile(temp / "file", "x");
    struct Case {
        const char* name;
        std::filesystem::path folder;
        WhenMissing whenMissing;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"under a file", temp / "file" / "cloud", WhenMissing::Create, "cannot create the folder"},
        {"named and missing", temp / "absent", WhenMissing::Fail, "absent does not exist"},
        {"named, a file", temp / "file", WhenMissing::Fail, "file is not a folder"},
    };
    for (const Case& c : cases) {
        const SavedGameFolder folder(c.folder, 1 << 20, c.whenMissing);
        std::string error;
        EXPECT_FALSE(folder.Ensure(error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // Cleared so that the check after Write proves Write gave a reason of its own, not one
        // left over from Ensure.
        error.clear();
        EXPECT_FALSE(folder.Write("slot", Content("", 0, 0), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Both Ensure and Write were tried on this path above, and neither may have created it.
    EXPECT_FALSE(std::filesystem::exists(temp / "absent")) << "a named folder is never made";
    // Leaving out the third argument has to behave like WhenMissing::Create.
    const SavedGameFolder madeByDefault(temp / "made", 1 << 20);
    std::string error;
    EXPECT_TRUE(madeByDefault.Ensure(error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(temp / "made"));

    const SavedGameFolder readOnly(temp / "ro", 1 << 20);
    std::filesystem::create_directories(temp / "ro");
    // The owner may list and enter the folder but not create files in it.
    std::filesystem::permissions(temp / "ro", std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    // True only when the write fails and also says why; both the direct check and the child
    // process use it.
    const auto refused = [&readOnly] {
        std::string why;
        return !readOnly.Write("slot", Content("", 0, 0), why) && !why.empty();
    };
    if (!test::RunsAsHostRoot()) {
        EXPECT_TRUE(refused());
        return;
    }
#if GTEST_HAS_DEATH_TEST
    // Root writes into read-only folders: the write is tried by a child
    // process that has given up root for an ordinary user.
    constexpr uid_t kNobody = 65534;
    // The exit code tells the outcomes apart: 0 for a write refused with a reason, 1 for one that
    // went through or gave none, 2 when the change of user failed. The group is changed first,
    // because after giving up root the process could no longer change it.
    EXPECT_EXIT(
        {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                std::_Exit(2);
            }
            std::_Exit(refused() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "root writes into read-only folders";
#endif
}

} // namespace
} // namespace tessivane
