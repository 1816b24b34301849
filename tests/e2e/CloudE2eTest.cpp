// The cloud saves on a real saved-games server (the `tessivane-server`
// executable) through the real game: two devices of one account play the
// same company in turns; a device left in the background with older
// progress comes back, cannot overwrite the newer save, and the player
// keeps one of the two in the conflict window, by finger; a save made
// while the server is stopped waits and reaches it once it is back.

#include "e2e/E2eTest.hpp"
#include "e2e/ServerProcess.hpp"

#include <chrono>
#include <thread>

namespace tessivane::e2e {
namespace {

using nlohmann::json;

class CloudE2eTest : public E2eTest {
protected:
    CloudE2eTest() : server(game.folder() / "server") {
        std::ofstream(game.File("password")) << "correct horse battery\n";
    }

    std::vector<std::string> Cloud(const std::vector<std::string>& args) const {
        std::vector<std::string> line = {"--cloud-url", server.url(), "cloud"};
        line.insert(line.end(), args.begin(), args.end());
        return line;
    }
    // A device founded past its tutorial, as `game` is by FoundPastTutorial.
    static void FoundOn(GameWorkspace& device) {
        ExpectRan(device.Play({"found"}));
        json state = device.StoredState();
        state["gameInfo"]["tutorialFinised"] = true;
        device.Store(state);
    }
    // Waits (real time) for a file a running game writes.
    static bool Appears(const std::filesystem::path& file) {
        for (int i = 0; i < 1200 && !std::filesystem::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::filesystem::exists(file);
    }
    std::vector<std::string> OnServer() const { return {"--cloud-url", server.url()}; }
    static std::string Money(const json& state) {
        return state["gameInfo"]["totalCash"].get<std::string>();
    }
    // The slots the server holds for the account of `device`, by name.
    std::map<std::string, json> Slots(const GameWorkspace& device) const {
        std::map<std::string, json> slots;
        const json answer = server.Get("/v1/slots", device.dataFolder());
        for (const json& slot : answer.value("slots", json::array())) {
            slots[slot["name"]] = slot;
        }
        return slots;
    }
    static std::size_t Waiting(const GameWorkspace& device) {
        std::size_t waiting = 0;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(device.dataFolder() / "cloud-outbox", error)) {
            waiting += entry.path().extension() == ".json" && entry.path().stem() != "versions";
        }
        return waiting;
    }

    ServerProcess server;
};

// From the open settings: the first slot loaded over the game (the question
// answered "Yes"), the settings closed.
const std::string kLoadFirstSlot = R"(click LoadProgressButton
realwait 1
click SavedGameEntryButton0
frames 1
click SavedGameConfirmButton
realwait 1
click SettingsCloseButton
)";

// A save to a new slot, then a load of it, so that later saves go there.
const std::string kSaveAndLoadNewSlot = R"(click SettingsButton
click SaveProgressButton
realwait 1
click SavedGameNewButton
realwait 1
)" + kLoadFirstSlot;

// The desk saves a new slot and loads it, plays on, and stays in the
// background until the phone has played its turn.
const std::string kDeskTurn = "realwait 1\ntap 20\n" + kSaveAndLoadNewSlot + R"(tap 30
state desk-before.json
away-until phone-done
realwait 1
realwait 1
screenshot conflict.png
state desk-stale.json
click @KEEP@
realwait 2
state desk-kept.json
)";

// The phone loads the slot, plays more, and saves.
const std::string kPhoneTurn = "realwait 1\nclick SettingsButton\n" + kLoadFirstSlot + R"(tap 100
click SettingsButton
click SaveProgressButton
realwait 1
click SettingsCloseButton
state phone.json
)";

TEST_F(CloudE2eTest, AStaleDeviceCannotOverwriteTheNewerSaveAndThePlayerKeepsOne) {
    struct Case {
        const char* keep;
        bool deviceWins;
    };
    for (const Case& c :
         {Case{"ConflictKeepDeviceButton", true}, Case{"ConflictKeepCloudButton", false}}) {
        SCOPED_TRACE(c.keep);
        GameWorkspace desk;
        GameWorkspace phone;
        FoundOn(desk);
        FoundOn(phone);
        const std::string account = std::string("ann-") + (c.deviceWins ? "d" : "c");
        ExpectRan(desk.Tessivane(Cloud({"sign-up", account, "--device", "desk", "--password-file",
                                        game.File("password").string()})));
        // The phone joins with a one-time code shown on the desk.
        const GameWorkspace::Result code = desk.Tessivane(Cloud({"link-code"}));
        ExpectRan(code);
        const std::string linkCode = code.out.substr(code.out.find(" cloud link ") + 12, 8);
        ExpectRan(phone.Tessivane(Cloud({"link", linkCode, "--device", "phone"})));
        EXPECT_NE(phone.Tessivane(Cloud({"link", linkCode})).exitCode, 0) << "a code works once";

        std::string deskScript = ByFinger(kDeskTurn);
        deskScript.replace(deskScript.find("@KEEP@"), 6, c.keep);
        const pid_t deskRun = desk.StartText(deskScript, OnServer());
        ASSERT_TRUE(Appears(desk.File("desk-before.json"))) << "the desk did not reach its pause";
        const json deskBefore = desk.State("desk-before.json");

        ExpectRan(phone.PlayText(ByFinger(kPhoneTurn), OnServer()));
        const json phoneState = phone.State("phone.json");
        ASSERT_NE(Money(phoneState), Money(deskBefore));
        std::map<std::string, json> slots = Slots(desk);
        ASSERT_EQ(slots.size(), 1U);
        const std::string slot = slots.begin()->first;
        EXPECT_EQ(slots[slot]["version"], 2) << "the phone's save is the newer version";
        EXPECT_EQ(slots[slot]["device"], "phone");

        std::ofstream(desk.File("phone-done")).close();
        const GameWorkspace::Result deskEnd = desk.Finish(deskRun);
        ExpectRan(deskEnd);
        ASSERT_TRUE(std::filesystem::exists(desk.File("conflict.png"))) << deskEnd.err;

        // The window showed both versions side by side (kept for a person to look at).
        const std::filesystem::path shown = std::filesystem::path(TESSIVANE_E2E_OUTPUT) / "Cloud";
        std::filesystem::create_directories(shown);
        std::filesystem::copy_file(desk.File("conflict.png"),
                                   shown / (std::string("conflict-") + c.keep + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
        const Screenshot window = Screenshot::Load(desk.File("conflict.png"));
        for (const char* part : {"CloudConflictDeviceText", "CloudConflictCloudText",
                                 "ConflictKeepDeviceButton", "ConflictKeepCloudButton"}) {
            EXPECT_GT(window.InkIn(layout().PixelRect(part, 10)).pixels, 100) << part;
        }

        slots = Slots(desk);
        const json kept = desk.State("desk-kept.json");
        if (c.deviceWins) {
            // The desk's version is the slot's newest; the phone's stays beside it.
            EXPECT_EQ(slots[slot]["version"], 3);
            EXPECT_EQ(slots[slot]["money"], Money(deskBefore));
            EXPECT_EQ(slots[slot]["device"], "desk");
            const std::string backup = slot + "-backup-2";
            ASSERT_TRUE(slots.contains(backup)) << "no backup slot";
            EXPECT_EQ(slots[backup]["money"], Money(phoneState));
            EXPECT_EQ(Money(kept), Money(deskBefore));
        } else {
            // The phone's version is loaded on the desk; the desk's stays beside it.
            EXPECT_EQ(slots[slot]["version"], 2);
            EXPECT_EQ(slots[slot]["money"], Money(phoneState));
            EXPECT_EQ(Money(kept), Money(phoneState));
            const std::string side = slot + "-device-2";
            ASSERT_TRUE(slots.contains(side)) << "no slot for the desk's version";
            EXPECT_EQ(slots[side]["money"], Money(deskBefore));
            EXPECT_EQ(slots[side]["device"], "desk");
        }
        EXPECT_EQ(Waiting(desk), 0U);
    }
}

// The desk's save while the server is stopped waits in the outbox, and
// reaches the server exactly once when it is back.
const std::string kOfflineTurn = "realwait 1\n" + kSaveAndLoadNewSlot + R"(state online.json
away-until server-down
tap 40
click SettingsButton
click SaveProgressButton
realwait 1
click SettingsCloseButton
state offline.json
away-until server-up
realwait 3
state back.json
)";

TEST_F(CloudE2eTest, ASaveMadeWhileTheServerIsStoppedReachesItOnceItIsBack) {
    FoundPastTutorial();
    ExpectRan(game.Tessivane(Cloud(
        {"sign-up", "bo", "--device", "desk", "--password-file", game.File("password").string()})));
    const pid_t run = game.StartText(ByFinger(kOfflineTurn), OnServer());
    ASSERT_TRUE(Appears(game.File("online.json")));
    ASSERT_EQ(Slots(game).size(), 1U);
    server.Stop();
    std::ofstream(game.File("server-down")).close();
    ASSERT_TRUE(Appears(game.File("offline.json")));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Waiting(game), 1U) << "the save made offline is not in the outbox";
    server.Start();
    std::ofstream(game.File("server-up")).close();
    const GameWorkspace::Result end = game.Finish(run);
    ExpectRan(end);

    const json offline = game.State("offline.json");
    const std::map<std::string, json> slots = Slots(game);
    ASSERT_EQ(slots.size(), 1U);
    const json& slot = slots.begin()->second;
    EXPECT_EQ(slot["version"], 2) << "sent once: one version more than before";
    EXPECT_EQ(slot["money"], Money(offline));
    EXPECT_EQ(Waiting(game), 0U);
}

} // namespace
} // namespace tessivane::e2e
