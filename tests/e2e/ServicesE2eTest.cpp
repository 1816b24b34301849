// The platform services through the real executable: sign-in, a cloud
// save to a new slot (its cover the screen, compressed) loaded back over
// another game on a data folder that shares the cloud folder, the
// achievements screen, the system notification listed by `tessivane
// notifications` and delivered at the next start once due, its delay
// checked at start, and cloud folders that cannot be used (missing, a
// file, read-only).

#include "base/DateTime.hpp"
#include "e2e/E2eTest.hpp"
#include "platform/SavedGameFolder.hpp"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace tessivane::e2e {
namespace {

// Each test gets its own workspace with an existing cloud folder inside it. Tests that need a
// second machine create another GameWorkspace and must give it a cloud folder themselves, because
// this constructor prepares only `game`.
class ServicesE2eTest : public E2eTest {
protected:
    // The cloud folder is one the player named (--cloud-dir): it exists.
    ServicesE2eTest() {
        std::filesystem::create_directories(cloud());
        game.UseCloudFolder(cloud());
    }

    std::filesystem::path cloud() const { return game.folder() / "cloud"; }
    std::vector<std::string> Slots() const {
        std::vector<std::string> slots;
        std::error_code error;
        // With the error code a missing folder gives an empty list instead of an exception. The
        // listing takes in every entry, whatever its name, and in no set order.
        for (const auto& entry : std::filesystem::directory_iterator(cloud(), error)) {
            slots.push_back(entry.path().filename().string());
        }
        return slots;
    }
    // Whether a warning line of `log` holds `fragment`.
    static bool HasWarning(const std::string& log, const std::string& fragment) {
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            // Both parts must be on the same line, so a warning about something else can't lend
            // its mark to an ordinary line holding the fragment.
            if (line.find("[warning]") != std::string::npos &&
                line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::string Log(const GameWorkspace& workspace) const {
        std::ifstream in(workspace.dataFolder() / "tessivane.log");
        // A log that can't be opened reads as empty text, so a search for a message in it fails
        // instead of throwing.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ServicesE2eTest, SavedSlotLoadsBackOnAnotherMachineAndTakesTheNextSave) {
    FoundPastTutorial();
    ExpectRan(game.PlayText(ByFinger(GameWorkspace::ReadScript("cloud-save"))));
    const nlohmann::json saved = game.State("saved.json");
    const auto slots = Slots();
    // Fatal on purpose: slots[0] is read right after and needs an entry to exist.
    ASSERT_EQ(slots.size(), 1U);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(slots[0].rfind("save-", 0), 0U) << slots[0];
    EXPECT_NE(Log(game).find("Login successful!"), std::string::npos);
    const Screenshot picker = Shot("save-picker.png");
    EXPECT_GT(picker.InkIn(layout().PixelRect("SavedGamePickerTitle", 1)).pixels, 200)
        << "the picker's title is not on screen";
    EXPECT_GT(picker.InkIn(layout().PixelRect("SavedGameNewButton", 10)).pixels, 100);
    // The notices: the local save at once, the cloud one once it was written.
    ExpectLabelReads(picker, "NoticeText", "Saved here. Saving to the cloud...");
    ExpectLabelReads(Shot("saved-notice.png"), "NoticeText", "Saved here and to the cloud",
                     "Saved here. Saving to the cloud...");
    // The sign-in row names the player signed in.
    ExpectLabelReads(Shot("settings-signed-in.png"), "ServicePlayerName", "Player");

    // The cover is the screen at its own size, a compressed PNG: a small part of the slot.
    const auto slotFile = cloud() / slots[0];
    const std::string slotBytes = GameWorkspace::ReadFile(slotFile);
    // The slot is decoded in the test itself from the raw bytes on disk, so the cover and
    // description checked below are those really stored, not what the game shows of them.
    const SavedGameContent content = SavedGameFolder::Decode(
        std::vector<std::uint8_t>(slotBytes.begin(), slotBytes.end()), slotFile.string());
    ASSERT_TRUE(content.metadata.hasCoverImage);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when Shot reads it.
    std::ofstream(game.File("cover.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(content.pngCover.data()),
               static_cast<std::streamsize>(content.pngCover.size()));
    const Screenshot cover = Shot("cover.png");
    EXPECT_EQ(cover.width(), picker.width());
    EXPECT_EQ(cover.height(), picker.height());
    // For a 540 x 960 screen the limit is 518400 * 4 / 10 = 207360 bytes, a tenth of the 2073600
    // bytes that plain RGBA pixels would take.
    EXPECT_LT(content.pngCover.size(),
              static_cast<std::size_t>(cover.width() * cover.height()) * 4 / 10)
        << "the cover is compressed";
    EXPECT_LT(cover.ChangedShare(Shot("settings-signed-in.png"),
                                 SDL_Rect{0, 0, cover.width(), cover.height()}),
              0.15)
        << "the cover is the settings screen the picker closed over (with its notice)";

    // Another player's game on another machine, past its tutorial, loads the slot over it.
    GameWorkspace other;
    // The second workspace has its own data folder but the first one's cloud folder. That shared
    // folder is the only way the saved game can reach it.
    other.UseCloudFolder(cloud());
    ExpectRan(other.Play({"found-as"},
                         {{"PLAYER", "Bea"}, {"COMPANY", "Other Works"}, {"PRODUCT", "Thing"}}));
    nlohmann::json own = other.StoredState();
    // The key must keep this spelling. Writing to any other name would add a new member to the
    // JSON and leave the real flag as it was.
    own["gameInfo"]["tutorialFinised"] = true;
    other.Store(own);
    ExpectRan(other.PlayText(ByFinger(GameWorkspace::ReadScript("cloud-load"))));
    // Loading over the game being played asks first; "No" changes nothing.
    const Screenshot confirm = Screenshot::Load(other.File("load-confirm.png"));
    EXPECT_GT(confirm.InkIn(layout().PixelRect("SavedGameConfirmationText", 1)).pixels, 500)
        << "the question is not asked";
    EXPECT_EQ(other.State("declined.json")["floorInfo"]["CompanyName"], "Other Works");
    // The button's area is compared with itself while the question was shown, so the limit follows
    // how much ink the button really has and needs no fixed number.
    EXPECT_LT(Screenshot::Load(other.File("load-declined.png"))
                  .InkIn(layout().PixelRect("SavedGameConfirmButton", 1))
                  .pixels,
              Screenshot::Load(other.File("load-confirm.png"))
                      .InkIn(layout().PixelRect("SavedGameConfirmButton", 1))
                      .pixels /
                  4)
        << "the question is gone";
    ExpectLabelReads(Screenshot::Load(other.File("loaded-notice.png")), "NoticeText",
                     "Game loaded from the cloud");
    const nlohmann::json loaded = other.State("loaded.json");
    EXPECT_EQ(loaded["gameInfo"]["PlayerName"], "Ada");
    EXPECT_EQ(loaded["floorInfo"]["CompanyName"], saved["floorInfo"]["CompanyName"]);
    EXPECT_EQ(loaded["gameInfo"]["totalCash"], saved["gameInfo"]["totalCash"]);
    const Screenshot loadPicker = Screenshot::Load(other.File("load-picker.png"));
    EXPECT_GT(loadPicker.InkIn(layout().PixelRect("SavedGameEntryButton0", 10)).pixels, 100)
        << "the saved slot is not listed";
    // The same area and inset held more than 100 ink pixels in the save picker, so under 20 here
    // means that the button is missing and not that the test looks in the wrong place.
    EXPECT_LT(loadPicker.InkIn(layout().PixelRect("SavedGameNewButton", 10)).pixels, 20)
        << "a load offers no new save";
    // The entry tells the saved game apart: when it was saved, its company, level and money.
    ExpectLabelReads(loadPicker, "SavedGameEntryButton0Caption", content.metadata.description);
    // The expected line is put together from the state saved on the first machine, so it shows
    // that the entry describes the stored game and not the one now being played.
    ExpectLabelReads(loadPicker, "SavedGameEntryButton0Detail",
                     saved["floorInfo"]["CompanyName"].get<std::string>() + " · office level " +
                         std::to_string(saved["floorInfo"]["FloorLevel"].get<int>()) + " · " +
                         saved["gameInfo"]["totalCash"].get<std::string>() + " coins");
    const Screenshot after = Screenshot::Load(other.File("loaded.png"));
    EXPECT_LT(
        after.ChangedShare(Shot("save-picker.png"), layout().PixelRect("SavedGamePickerCard")),
        1.0);
    ExpectLabelReads(after, "ProfileName", "Ada");

    ExpectRan(other.PlayText(ByFinger(GameWorkspace::ReadScript("cloud-save-again"))));
    // Comparing the whole list catches a renamed slot as well as an added one. With a single entry
    // the order of listing can't matter.
    EXPECT_EQ(Slots(), slots) << "the loaded slot was written, no new one";
    // Money is stored as text, so it is turned into a number for the sum and back into text for
    // the comparison. The second save must hold exactly 5 more than the first.
    EXPECT_EQ(other.State("saved-again.json")["gameInfo"]["totalCash"],
              std::to_string(std::stoll(saved["gameInfo"]["totalCash"].get<std::string>()) + 5));
}

// Slots that are in the folder but cannot be read (damaged, or larger than a
// slot may be) are named in the picker as unreadable, with a warning each on
// the log saying why; the readable slot is listed as before.
TEST_F(ServicesE2eTest, UnreadableSlotsAreNamedInThePicker) {
    FoundPastTutorial();
    ExpectRan(game.PlayText(ByFinger(GameWorkspace::ReadScript("cloud-save"))));
    ASSERT_EQ(Slots().size(), 1U);
    // Both bad files are made after a good save, so the picker has a readable slot to list next to
    // them.
    std::ofstream(cloud() / "broken.tsave", std::ios::binary) << "TSVSAVE1 cut short";
    {
        // The block closes the stream, and so writes out all its data, before the game is run on
        // the folder.
        std::ofstream huge(cloud() / "huge.tsave", std::ios::binary);
        // 9 << 20 is 9437184 zero bytes, and with the 8 characters in front the file has 9437192,
        // above the limit of 8388608 that the warning names.
        huge << "TSVSAVE1" << std::string(std::size_t{9} << 20U, '\0');
    }
    ExpectRan(game.PlayText("wait 1\nclick SettingsButton\nclick LoadProgressButton\nframes 2\n"
                            "screenshot load-picker.png\n"));
    const Screenshot picker = Shot("load-picker.png");
    EXPECT_GT(picker.InkIn(layout().PixelRect("SavedGameEntryButton0", 10)).pixels, 100)
        << "the readable slot is not listed";
    ExpectLabelReads(picker, "SavedGamePickerUnreadable", "Cannot be read: broken, huge");
    const std::string log = Log(game);
    EXPECT_TRUE(HasWarning(log, "\"broken\" is listed as unreadable")) << log;
    EXPECT_TRUE(HasWarning(log, "is larger than 8388608 bytes")) << log;
}

TEST_F(ServicesE2eTest, DeletingASlotAsksFirst) {
    FoundPastTutorial();
    ExpectRan(game.PlayText(ByFinger(GameWorkspace::ReadScript("cloud-save"))));
    ASSERT_EQ(Slots().size(), 1U);
    ExpectRan(game.PlayText(ByFinger(GameWorkspace::ReadScript("cloud-delete"))));
    // The slot's caption is checked after "No", when it must still be drawn. After "Yes" the proof
    // is the empty picker's text and the empty folder.
    const SDL_Rect entry = layout().PixelRect("SavedGameEntryButton0Caption", 1);
    EXPECT_GT(
        Shot("delete-confirm.png").InkIn(layout().PixelRect("SavedGameConfirmationText", 1)).pixels,
        500)
        << "no question asked";
    EXPECT_GT(Shot("delete-declined.png").InkIn(entry).pixels, 200) << "\"No\" keeps the slot";
    ExpectLabelReads(Shot("deleted.png"), "SavedGamePickerEmpty", "No saved games yet");
    ExpectLabelReads(Shot("no-slot-notice.png"), "NoticeText", "Saved here only: no slot chosen");
    EXPECT_TRUE(Slots().empty());
}

TEST_F(ServicesE2eTest, SignedOutLoadShowsThePickerAndLoadsTheLocalSaveAndAchievementsSayWhy) {
    const nlohmann::json stored =
        FoundAndStore([](nlohmann::json& s) { s["gameInfo"]["shouldLogin"] = false; });
    ExpectRan(game.PlayText(ByFinger(GameWorkspace::ReadScript("signed-out-load"))));
    const Screenshot load = Shot("signed-out-load.png");
    ExpectLabelReads(load, "SavedGamePickerTitle", "Select saved game to load");
    ExpectLabelReads(load, "SavedGamePickerEmpty", "Sign in to see your saved games",
                     "No saved games yet");
    ExpectLabelReads(load, "NoticeText", "Not signed in: local save loaded");
    // The stored state was taken before this run, so equality shows that taps made in the run were
    // dropped by the load.
    EXPECT_EQ(game.State("signed-out-load.json")["gameInfo"]["ClickCounter"],
              stored["gameInfo"]["ClickCounter"])
        << "the game saved on this device, loaded at once (the taps since are not in it)";
    const Screenshot achievements = Shot("signed-out-achievements.png");
    ExpectLabelReads(achievements, "NoticeText", "Sign in to see the achievements");
    // The settings stay in view: the achievements screen would cover them.
    ExpectLabelReads(achievements, "ServiceLoginText", "Sign in with:");
    // Fewer than 5 ink pixels allows for stray ones but not for a name, however short.
    EXPECT_LT(achievements.InkIn(layout().PixelRect("ServicePlayerName", 1)).pixels, 5)
        << "no player is named while signed out";
}

TEST_F(ServicesE2eTest, RewardedAdPaysOnlyWhenWatchedToItsEnd) {
    // Rich enough for office level 5, whose construction offers the ad.
    FoundAndStore([](nlohmann::json& s) { s["gameInfo"]["totalCash"] = "100000000"; });
    ExpectRan(game.Play({"growth-build", "ad-watched"}));
    const Screenshot showing = Shot("ad-showing.png");
    const SDL_Rect screen = layout().PixelRect("HouseAdPanel");
    // The colour to look for comes from the scene itself, so a recoloured panel needs no change
    // here. The share is below 1 because text on the panel, such as the countdown, has other
    // colours.
    EXPECT_GT(showing.ShareOf(screen, layout().ImageColour("HouseAdPanel")), 0.6)
        << "the ad does not cover the screen";
    ExpectLabelReads(showing, "HouseAdCountdown", "Reward in 5 s");
    ExpectLabelReads(Shot("ad-earned.png"), "HouseAdCountdown", "Reward earned!", "Reward in 5 s");
    const nlohmann::json after = game.State("after-ad.json");
    EXPECT_EQ(after["gameInfo"]["adCounter"], 1);
    EXPECT_LT(Shot("after-ad.png").ShareOf(screen, layout().ImageColour("HouseAdPanel")), 0.1)
        << "the ad did not close";
    EXPECT_NE(Log(game).find("HandleRewardedAdRewarded event received for true!"),
              std::string::npos);

    // The early close is tried in a fresh game, because adCounter already stands at 1 in the first
    // one and 0 is expected here.
    GameWorkspace early;
    std::filesystem::create_directories(early.folder() / "cloud");
    early.UseCloudFolder(early.folder() / "cloud");
    ExpectRan(early.Play({"found"}));
    nlohmann::json rich = early.StoredState();
    rich["gameInfo"]["totalCash"] = "100000000";
    rich["gameInfo"]["tutorialFinised"] = true;
    early.Store(rich);
    ExpectRan(early.Play({"growth-build", "ad-closed-early"}));
    const nlohmann::json closed = early.State("after-early-close.json");
    EXPECT_EQ(closed["gameInfo"]["adCounter"], 0) << "closed early, nothing is paid";
    // The building is still under way, and the countdown below has 29 * 60 + 53 = 1793 seconds to
    // go: closing early brought the end no nearer.
    EXPECT_EQ(closed["gameInfo"]["whichFloorBuilding"], 1);
    ExpectLabelReads(Screenshot::Load(early.File("after-early-close.png")), "FloorCountdownText",
                     "00:29:53");
}

TEST_F(ServicesE2eTest, AchievementsScreenListsAllFifteen) {
    FoundPastTutorial();
    ExpectRan(game.Play({"achievements"}));
    const Screenshot open = Shot("achievements.png");
    // The rows are named AchievementRow0 to AchievementRow14. An inset of 1 keeps the pixels at a
    // row's edge from counting as its ink.
    for (int row = 0; row < 15; ++row) {
        EXPECT_GT(open.InkIn(layout().PixelRect("AchievementRow" + std::to_string(row), 1)).pixels,
                  50)
            << "row " << row;
    }
    const Screenshot closed = Shot("achievements-closed.png");
    EXPECT_GT(closed.ChangedShare(open, layout().PixelRect("AchievementsCard")), 0.3)
        << "the screen did not close";
}

TEST_F(ServicesE2eTest, SigningOutIsRememberedForTheNextStart) {
    FoundPastTutorial();
    ExpectRan(game.Play({"sign-out"}));
    EXPECT_EQ(game.State("signed-out.json")["gameInfo"]["shouldLogin"], false);
    const Screenshot signedIn = Shot("signed-in.png");
    ExpectLabelReads(signedIn, "ServiceLoginText", "You are signed in with:", "Sign in with:");
    const Screenshot signedOut = Shot("signed-out.png");
    ExpectLabelReads(signedOut, "ServiceLoginText", "Sign in with:", "You are signed in with:");
    // The toggle's caption changes when signing out and comes back when signing in.
    const SDL_Rect caption = layout().PixelRect("SignInButtonCaption", 1);
    // The same caption area is used twice with opposite limits: it must change by more than 5
    // percent on signing out and be back within 1 percent after signing in again.
    EXPECT_GT(signedOut.ChangedShare(signedIn, caption), 0.05);
    ExpectLabelReads(signedOut, "NoticeText", "Signed out");

    // In again at the player's request: the result is a notice.
    EXPECT_EQ(game.State("signed-in-again.json")["gameInfo"]["shouldLogin"], true);
    const Screenshot again = Shot("signed-in-again.png");
    EXPECT_LT(again.ChangedShare(signedIn, caption), 0.01);
    ExpectLabelReads(again, "NoticeText", "Signed in: cloud saves on");
}

TEST_F(ServicesE2eTest, CallBackNotificationIsListedAndDeliveredAtTheNextStartOnceDue) {
    FoundPastTutorial();
    const GameWorkspace::Result listed = game.Tessivane({"notifications"});
    ExpectRan(listed);
    EXPECT_NE(
        listed.out.find("channel default_channel: Default Channel (For Generic notifications)"),
        std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("scheduled for"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("Hey, come back! / Your company needs you!"), std::string::npos)
        << listed.out;
    // The inner search finds the first '#', the outer one starts just behind it. Finding nothing
    // there means that no second entry is listed.
    EXPECT_EQ(listed.out.find("#", listed.out.find('#') + 1), std::string::npos)
        << "one notification pending:\n"
        << listed.out;

    // Two days pass while the game is closed: the stored fire time is now past.
    const auto file = game.dataFolder() / "notifications.json";
    // The reading stream is a temporary, closed at the end of this statement, before the file is
    // opened again for writing and thereby emptied.
    nlohmann::json stored = nlohmann::json::parse(std::ifstream(file));
    // Tick 0 is earlier than any time the clock can show, so the notification is due without the
    // test having to wait or to change the clock.
    stored["notifications"][0]["fireTicks"] = 0;
    std::ofstream(file) << stored.dump();
    ExpectRan(game.PlayText("frames 2\nscreenshot banner.png\n"));
    EXPECT_NE(Log(game).find("Notification delivered: Hey, come back! - Your company needs you!"),
              std::string::npos);
    EXPECT_GT(Shot("banner.png").InkIn(layout().PixelRect("NotificationBannerTitle", 1)).pixels,
              100)
        << "the delivered notification is not shown";
    // Listed after the run has ended, so it shows what the start left behind: a new schedule, and
    // no entry still marked as delivered.
    const GameWorkspace::Result after = game.Tessivane({"notifications"});
    EXPECT_NE(after.out.find("scheduled for"), std::string::npos) << after.out;
    EXPECT_EQ(after.out.find("delivered"), std::string::npos)
        << "the start clears the shown one and schedules anew:\n"
        << after.out;
}

TEST_F(ServicesE2eTest, CallBackDelayIsCheckedAtStartAgainstWhatTheServiceSchedules) {
    FoundPastTutorial();
    // The test rewrites services.json, so it works on a copy and leaves the data files that other
    // tests use as they are.
    const std::filesystem::path data = game.File("game-data");
    std::filesystem::copy(TESSIVANE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    // Each call reads the file and writes it back whole with one value replaced, so the other
    // settings stay and the calls can follow one another in any order.
    const auto delayed = [&](std::int64_t hours) {
        nlohmann::json services = nlohmann::json::parse(std::ifstream(data / "services.json"));
        services["notification"]["fireAfterHours"] = hours;
        std::ofstream(data / "services.json") << services.dump(2);
    };
    // The variable holds for this whole test process and the programs it starts, so it is set only
    // after the game was founded on the normal data and removed again before the last listing.
    setenv("TESSIVANE_DATA_DIR", data.c_str(), 1);
    struct Case {
        std::int64_t hours;
        const char* what; // beyond a time span; beyond the calendar
    };
    // Three sizes of excess: 2147483647 hours times 36000000000 ticks passes the 64-bit range,
    // 79056000 hours is about 9018 years, and 876601 is just one above the highest accepted value.
    for (const Case c : {Case{2147483647, "beyond a time span"}, Case{79056000, "9,000 years"},
                         Case{876601, "an hour too far"}}) {
        delayed(c.hours);
        // Read before the run. A refused start must leave the stored count as it was even though
        // the script asks for 3 taps.
        const int taps = game.StoredState()["gameInfo"]["ClickCounter"];
        const GameWorkspace::Result run = game.PlayText("tap 3\nquit\n");
        EXPECT_NE(run.exitCode, 0) << c.what;
        EXPECT_NE(run.err.find("notification.fireAfterHours"), std::string::npos) << c.what << ":\n"
                                                                                  << run.err;
        // The message has to name the setting and repeat the value given, and must not speak of an
        // overflow, so the limit is checked before the time is calculated or at least reported as
        // such.
        EXPECT_NE(run.err.find(std::to_string(c.hours)), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("overflow"), std::string::npos) << run.err;
        EXPECT_EQ(game.StoredState()["gameInfo"]["ClickCounter"], taps) << "nothing was played";
    }
    // The longest delay the service takes is scheduled, a hundred years ahead.
    delayed(876600);
    ExpectRan(game.PlayText("tap 3\nquit\n"));
    unsetenv("TESSIVANE_DATA_DIR");
    const GameWorkspace::Result listed = game.Tessivane({"notifications"});
    ExpectRan(listed);
    const nlohmann::json stored =
        nlohmann::json::parse(std::ifstream(game.dataFolder() / "notifications.json"));
    // Fatal, because entry 0 is read below and there must be exactly one.
    ASSERT_EQ(stored["notifications"].size(), 1U) << listed.out;
    // A tick is 100 nanoseconds, so an hour has 3600 * 10000000 of them.
    constexpr std::int64_t kTicksPerHour = 36'000'000'000;
    const std::int64_t ahead =
        stored["notifications"][0]["fireTicks"].get<std::int64_t>() - DateTime::Now().Ticks();
    // The hour of tolerance covers the time between scheduling and this line. It also dwarfs the
    // rounding in the cast: about 3.16e16 ticks is more than a double holds exactly, but only by a
    // few ticks.
    EXPECT_NEAR(static_cast<double>(ahead) / kTicksPerHour, 876600.0, 1.0) << listed.out;
}

TEST_F(ServicesE2eTest, UnusableCloudFolderFailsTheCloudSaveOnly) {
    FoundPastTutorial();
    struct Case {
        const char* name;
        // A function and not a path, so each folder is prepared only when its case comes up.
        std::function<std::filesystem::path()> make; // the cloud folder the run is given
        const char* script;                          // cloud-save-refused: no picker to answer
        const char* warning;
        const char* notice; // what the player is told
    };
    const std::filesystem::path base = game.folder();
    const std::vector<Case> cases{
        {"missing", [&] { return base / "absent"; }, "cloud-save-refused", "absent does not exist",
         "Saved here only: no cloud folder"},
        {"a file",
         [&] {
             std::ofstream(base / "file") << "a file where the folder should be";
             return base / "file";
         },
         "cloud-save-refused", "file is not a folder", "Saved here only: cloud not a folder"},
        {"read-only", // listed, a new slot chosen, its write refused
         [&] {
             std::filesystem::create_directories(base / "read-only");
             // The folder is created first and made read-only afterwards; the write to it is what
             // should then fail, while listing it still works.
             game.MakeReadOnly(base / "read-only");
             return base / "read-only";
         },
         "cloud-save", "could not be written", "Saved here only: cloud read-only"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path folder = c.make();
        game.UseCloudFolder(folder);
        // Read anew for each case, since every run adds 20 taps to the same game: from n the cases
        // end at n + 20, n + 40 and n + 60.
        const int taps = game.StoredState()["gameInfo"]["ClickCounter"];
        // The log grows from run to run. Remembering its length lets the check below see only the
        // lines of this run, so a warning from an earlier case can't satisfy it.
        const std::size_t logged = Log(game).size();
        const GameWorkspace::Result run =
            game.PlayText(ByFinger(GameWorkspace::ReadScript(c.script)));
        // This must come before ExpectRan, which would count the special exit code as a failure.
        // The skip leaves the whole test, so the case that needs it stands last, after the others
        // have been checked.
        if (run.exitCode == GameWorkspace::kNoReadOnlyMount) {
            GTEST_SKIP() << "no mount namespace here to make a folder read-only for root";
        }
        ExpectRan(run);
        const std::string log = Log(game).substr(logged);
        EXPECT_TRUE(HasWarning(log, c.warning)) << c.name << ":\n" << log;
        EXPECT_EQ(game.StoredState()["gameInfo"]["ClickCounter"], taps + 20)
            << c.name << ": the local save stands";
        ExpectLabelReads(Shot("saved-notice.png"), "NoticeText", c.notice,
                         "Saved here and to the cloud");
        EXPECT_EQ(std::filesystem::exists(base / "absent"), false) << "a named folder is not made";
        // Only the read-only case passes this condition: the first folder doesn't exist and the
        // second is a plain file.
        if (std::filesystem::is_directory(folder)) {
            EXPECT_TRUE(std::filesystem::is_empty(folder)) << c.name;
        }
    }
}

} // namespace
} // namespace tessivane::e2e
