// The executable started on hostile records, made here from the founded
// company's own record: records over a size limit (the game loads the
// newest backup and says so on screen, the value is kept) and records the
// intake repairs. Each finishes a short session within a second of
// processor time and 100 MB of memory beyond what the same session takes
// on a sound record, as the kernel counts them for the run; the save tool
// refuses an oversized record as cheaply. The bounds are over the sound
// session's because the suite runs the sanitizer build, several times
// slower and larger than the release build, whose runs take about 0.2 s
// and 60 MB on the worst of these records.

#include "e2e/E2eTest.hpp"
#include "numbers/BigInt.hpp"
#include "state/GameData.hpp"
#include "state/MissionInfo.hpp"
#include "state/save/HostileRecords.hpp"
#include "state/save/SaveRecordText.hpp"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace tessivane::e2e {
namespace {

using Edit = std::function<void(GameData&)>;

constexpr double kMostCpuSeconds = 1.0;           // beyond the sound session
constexpr long kMostExtraKilobytes = 100L * 1024; // likewise

// An amount stored in `words` words.
BigInt OfWords(int words) {
    return BigInt(1) << (32 * (words - 1));
}

class HostileRecordE2eTest : public E2eTest {
protected:
    // In the sanitizer build freed memory is held back in a quarantine of
    // up to 256 MB before it is reused, so a run's peak would measure how
    // much it allocated in all rather than how much it held: the game runs
    // here keep a small one.
    void SetUp() override {
        E2eTest::SetUp();
        const char* options = std::getenv("ASAN_OPTIONS");
        m_asanOptions = options != nullptr ? std::optional<std::string>(options) : std::nullopt;
        const std::string small = "quarantine_size_mb=8";
        setenv("ASAN_OPTIONS",
               (options != nullptr ? std::string(options) + ":" + small : small).c_str(), 1);
    }
    void TearDown() override {
        if (m_asanOptions) {
            setenv("ASAN_OPTIONS", m_asanOptions->c_str(), 1);
        } else {
            unsetenv("ASAN_OPTIONS");
        }
    }

    // The stored record with `edit` made, put back as it is. The record is
    // made in a child process, so that its size never counts in the game's
    // (a child starts with its parent's resident size).
    void StoreEdited(const Edit& edit) const {
        const std::string record = game.StoredRecord();
        ASSERT_FALSE(record.empty());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 0;
            try {
                GameData data = SaveRecordText::Decode(record);
                edit(data);
                game.StoreText(SaveRecordText::Encode(data));
            } catch (const std::exception&) {
                code = 1;
            }
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the record was not made";
    }
    // A run within its bounds, next to the same session on a sound record.
    static void ExpectCheap(const GameWorkspace::Result& run, const GameWorkspace::Result& sound) {
        EXPECT_LT(run.cpuSeconds, sound.cpuSeconds + kMostCpuSeconds)
            << "a sound record's run takes " << sound.cpuSeconds << " s";
        EXPECT_LT(run.peakKilobytes, sound.peakKilobytes + kMostExtraKilobytes)
            << "a sound record's run peaks at " << sound.peakKilobytes << " kB";
    }
    // The founded company past its tutorial, and the session played once
    // on it: what a hostile run is measured against. Its save makes the
    // record it started from backup 1.
    GameWorkspace::Result SoundSession() {
        FoundPastTutorial();
        GameWorkspace::Result sound = game.Play({"hostile"});
        ExpectRan(sound);
        return sound;
    }

private:
    std::optional<std::string> m_asanOptions;
};

// --- over a limit: refused, kept, the backup loaded ---------------------------------

struct Oversized {
    const char* name;
    Edit edit;
};

const Oversized kOversized[] = {
    {"totalCash of 100,000 words", [](GameData& d) { d.gameInfo.totalCash = OfWords(100'000); }},
    {"allTimeCash of 1,000,000 words",
     [](GameData& d) { d.gameInfo.allTimeCash = OfWords(1'000'000); }},
    {"a name of 1 MiB", [](GameData& d) { d.gameInfo.PlayerName = std::string(1U << 20U, 'W'); }},
    {"a name of 100 MiB",
     [](GameData& d) { d.gameInfo.PlayerName = std::string(100U << 20U, 'W'); }},
};

class OversizedRecordE2eTest : public HostileRecordE2eTest,
                               public ::testing::WithParamInterface<Oversized> {};

TEST_P(OversizedRecordE2eTest, TheBackupIsLoadedWithANoticeAndTheValueKept) {
    const GameWorkspace::Result sound = SoundSession();
    StoreEdited(GetParam().edit);

    const GameWorkspace::Result run = game.Play({"hostile"});
    ExpectRan(run);
    ExpectCheap(run, sound);
    const nlohmann::json end = game.State("end.json");
    EXPECT_EQ(end["floorInfo"]["CompanyName"], "Widget Works");
    EXPECT_TRUE(end["gameInfo"]["tutorialFinised"].get<bool>()) << "not the founded company";
    EXPECT_LT(StateRules::Balance(end), 1000) << "the hostile amount was installed";

    const Screenshot start = Shot("start.png");
    const Screenshot::Colour navy{31, 41, 82, 255};
    EXPECT_GT(start.ShareOf(layout().PixelRect("NoticeBanner", 8), navy), 0.5)
        << "no notice that the backup was loaded";
    // The value that could not be read is kept: as a copy on the shelf, or
    // with the whole settings file when that was too large to open.
    bool kept = std::filesystem::exists(game.dataFolder() / "saves" / "unreadable-1.txt");
    for (const auto& entry : std::filesystem::directory_iterator(game.dataFolder())) {
        kept = kept || entry.path().filename().string().starts_with("settings.json.unreadable-");
    }
    EXPECT_TRUE(kept) << "the unreadable value is gone";

    // The next start does not carry the kept value about.
    const GameWorkspace::Result next = game.Play({"hostile"});
    ExpectRan(next);
    ExpectCheap(next, sound);
}

INSTANTIATE_TEST_SUITE_P(Records, OversizedRecordE2eTest, ::testing::ValuesIn(kOversized),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// --- in range or repaired: the game plays on it ---------------------------------------

const std::vector<test::HostileEdit> kAdmitted = test::AdmittedHostileRecords();

class AdmittedHostileRecordE2eTest : public HostileRecordE2eTest,
                                     public ::testing::WithParamInterface<test::HostileEdit> {};

TEST_P(AdmittedHostileRecordE2eTest, TheSessionRunsAndSavesAReadableRecord) {
    const GameWorkspace::Result sound = SoundSession();
    StoreEdited(GetParam().make);

    const GameWorkspace::Result run = game.Play({"hostile"});
    ExpectRan(run);
    ExpectCheap(run, sound);
    EXPECT_TRUE(game.State("end.json")["floorInfo"]["CompanyName"].is_string());
    // What it saved loads again without a repair left to make.
    ExpectRan(game.Tessivane({"save", "export", "saved.txt"}));
    const GameWorkspace::Result check = game.Tessivane({"save", "check", "saved.txt"});
    ExpectRan(check);
    EXPECT_EQ(check.out.find("repaired when loaded"), std::string::npos) << check.out;
}

INSTANTIATE_TEST_SUITE_P(Records, AdmittedHostileRecordE2eTest, ::testing::ValuesIn(kAdmitted),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// Counts out of their range are repaired with a report (`save check` lists
// it) and the repaired value is what the session plays and saves: a count
// beyond the game's tables (the franchises unlocked, which the welcome-back
// sum visits one by one, so the session away stays cheap), and a negative
// count of a mission slot's kind that the slot does not use.
struct Repaired {
    const char* name;
    Edit edit;
    const char* report;
    std::function<nlohmann::json(const nlohmann::json&)> field;
    int value;
};

const Repaired kRepaired[] = {
    {"FranchisesUnlocked", [](GameData& d) { d.gameInfo.FranchisesUnlocked = 2147483647; },
     "GameInformation.FranchisesUnlocked: 2147483647 is out of range, repaired to 5",
     [](const nlohmann::json& s) { return s["gameInfo"]["FranchisesUnlocked"]; }, 5},
    {"UnusedMissionCount",
     [](GameData& d) {
         // Slot 0 is made a click mission first: the kinds the session drew
         // are random, and a spin mission there would use the count.
         (*d.gameInfo.missionList)[0].missionType = 1;
         (*d.gameInfo.missionList)[0].clickToComplete = 10;
         for (MissionInfo& mission : *d.gameInfo.missionList) {
             mission.spinThatPlayerHas = mission.missionType == 4 ? 0 : -4;
         }
     },
     "GameInformation.missionList[0].spinThatPlayerHas: -4 is out of range, repaired to 0",
     [](const nlohmann::json& s) { return s["gameInfo"]["missionList"][0]["spinThatPlayerHas"]; },
     0},
};

class RepairedRecordE2eTest : public HostileRecordE2eTest,
                              public ::testing::WithParamInterface<Repaired> {};

TEST_P(RepairedRecordE2eTest, TheCountIsRepairedWithAReportAndTheSessionStaysCheap) {
    const GameWorkspace::Result sound = SoundSession();
    StoreEdited(GetParam().edit);
    ExpectRan(game.Tessivane({"save", "export", "hostile.txt"}));
    const GameWorkspace::Result check = game.Tessivane({"save", "check", "hostile.txt"});
    ExpectRan(check);
    EXPECT_NE(check.out.find(GetParam().report), std::string::npos) << check.out;

    const GameWorkspace::Result run = game.Play({"hostile"});
    ExpectRan(run);
    ExpectCheap(run, sound);
    EXPECT_EQ(GetParam().field(game.StoredState()), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Records, RepairedRecordE2eTest, ::testing::ValuesIn(kRepaired),
                         [](const auto& param) { return std::string(param.param.name); });

// A record of another program may hold texts that are not UTF-8: the
// headless run's state file shows them with U+FFFD, as the save tool does.
TEST_F(HostileRecordE2eTest, TheStateOfARecordWithForeignTextsIsWritten) {
    FoundPastTutorial();
    StoreEdited([](GameData& d) { d.floorInfo.CompanyName = std::string("\xC9toile\xFF Co"); });
    ExpectRan(game.PlayText("frames 2\nstate foreign.json\n"));
    EXPECT_EQ(game.State("foreign.json")["floorInfo"]["CompanyName"],
              "\xEF\xBF\xBDtoile\xEF\xBF\xBD Co");
}

// --- texts too large to read ------------------------------------------------------------

// A text over the size a save text may hold is refused before it is read, by
// every way a text comes in and for the same reason: the save tool's check,
// decode and import (a readable record padded with 50 MiB of spaces, and a
// 140 MB text), and the text import on the settings page.
TEST_F(HostileRecordE2eTest, AnOversizedTextIsRefusedBeforeItIsReadOnEveryPath) {
    const nlohmann::json founded = FoundPastTutorial();
    ExpectRan(game.Tessivane({"save", "export", "sound.txt"}));
    const GameWorkspace::Result sound = game.Tessivane({"save", "check", "sound.txt"});
    ExpectRan(sound);
    const std::string record = GameWorkspace::ReadFile(game.File("sound.txt"));
    const std::string stored = game.StoredRecord();
    std::ofstream(game.File("padded.txt"), std::ios::binary)
        << record << std::string(std::size_t{50} << 20U, ' ');
    {
        std::ofstream huge(game.File("huge.txt"), std::ios::binary);
        const std::string block(std::size_t{1} << 20U, 'A');
        for (int i = 0; i < 140; ++i) {
            huge << block;
        }
    }
    const std::string reason = "more than the 6291456 bytes a save text may hold";
    for (const char* file : {"padded.txt", "huge.txt"}) {
        for (const char* command : {"check", "decode", "import"}) {
            const GameWorkspace::Result run = game.Tessivane({"save", command, file});
            EXPECT_EQ(run.exitCode, 1) << command << ' ' << file;
            EXPECT_NE(run.err.find(reason), std::string::npos) << command << ": " << run.err;
            ExpectCheap(run, sound);
            EXPECT_TRUE(game.StoredRecord() == stored) << command << ' ' << file << " changed it";
        }
    }
    // The clipboard holds what another program put there; the text import
    // refuses it unread for the same reason.
    const GameWorkspace::Result pasted =
        game.PlayText("setclipboard " + game.File("padded.txt").string() +
                      "\nclick SettingsButton\nclick ImportSaveButton\n"
                      "click SaveTextPasteButton\nclick SaveTextCheckButton\n");
    ExpectRan(pasted);
    EXPECT_NE(pasted.err.find("The pasted save text cannot be read: the save text: "),
              std::string::npos)
        << pasted.err;
    EXPECT_NE(pasted.err.find("more than the 6291456 a record may hold"), std::string::npos);
    EXPECT_EQ(game.StoredState()["gameInfo"]["PlayerName"], founded["gameInfo"]["PlayerName"])
        << "the text import installed something";
}

// Files on the save shelf larger than any value the store holds are left
// unread: a start that keeps an unreadable value (and so compares it with
// the kept ones) and the save tool's list stay cheap, and the files stay.
TEST_F(HostileRecordE2eTest, OversizedShelfFilesAreLeftUnreadAndKept) {
    const GameWorkspace::Result sound = SoundSession();
    const std::filesystem::path shelf = game.dataFolder() / "saves";
    const std::uintmax_t huge = std::uintmax_t{140} << 20U;
    for (const char* name : {"backup-2.txt", "unreadable-1.txt"}) {
        std::ofstream(shelf / name, std::ios::binary) << "2025-01-01 00:00:00\n";
        std::filesystem::resize_file(shelf / name, huge);
    }
    game.StoreText("this is not a record");

    const GameWorkspace::Result run = game.Play({"hostile"});
    ExpectRan(run);
    ExpectCheap(run, sound);
    const GameWorkspace::Result listed = game.Tessivane({"save", "backups"});
    ExpectRan(listed);
    ExpectCheap(listed, sound);
    EXPECT_NE(listed.out.find("left unread"), std::string::npos) << listed.out;
    for (const char* name : {"backup-2.txt", "unreadable-1.txt"}) {
        EXPECT_EQ(std::filesystem::file_size(shelf / name), huge) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(shelf / "unreadable-2.txt")) << "the bad value is not kept";
}

// --- the save tool ---------------------------------------------------------------------

TEST_F(HostileRecordE2eTest, TheSaveToolRefusesOversizedRecordsCheaply) {
    FoundPastTutorial();
    ExpectRan(game.Tessivane({"save", "export", "sound.txt"}));
    const GameWorkspace::Result sound = game.Tessivane({"save", "check", "sound.txt"});
    ExpectRan(sound);
    // The two amounts over the word limit, each named by what refuses it.
    for (const auto& [row, member] : {std::pair{&kOversized[0], "GameInformation.totalCash"},
                                      std::pair{&kOversized[1], "GameInformation.allTimeCash"}}) {
        ExpectRan(game.Tessivane({"save", "import", "sound.txt"}));
        StoreEdited(row->edit);
        ExpectRan(game.Tessivane({"save", "export", "hostile.txt"}));

        const GameWorkspace::Result check = game.Tessivane({"save", "check", "hostile.txt"});
        EXPECT_EQ(check.exitCode, 1) << row->name;
        EXPECT_NE(check.err.find(member), std::string::npos) << check.err;
        ExpectCheap(check, sound);
        const GameWorkspace::Result show = game.Tessivane({"save", "show"});
        EXPECT_EQ(show.exitCode, 1) << row->name;
        EXPECT_NE(show.err.find(member), std::string::npos) << show.err;
        ExpectCheap(show, sound);
    }
}

} // namespace
} // namespace tessivane::e2e
