// The main scene with its platform stand-ins: a rewarded ad offered by the
// drone pop-up, watched on the house-ad panel to its reward or closed
// early, with the app paused while the ad covers it.

#include "economy/GameManager.hpp"
#include "engine/Text.hpp"
#include "growth/Timer.hpp"
#include "platform/TempFolder.hpp"
#include "scene/MainScene.hpp"
#include "scene/PlatformServices.hpp"
#include "services/AdsManager.hpp"
#include "services/NotificationHandler.hpp"
#include "services/PlayService.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "support/SceneHarness.hpp"
#include "ui/MenuHandler.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

// Drives the main scene together with PlatformServices and follows what the player sees and what
// GameData holds afterwards. The fixture builds both, connects the ads' pause hook to the scene,
// and waits until the first ad is loaded. The ad tests then press the scene's own buttons, advance
// time and compare the panel, the pause and the payout. The remaining tests raise badges and open
// the places they point to, and load a cloud save whose mission list is damaged. The tests share
// the GameData singleton, so it is reset before and after each one.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

class ServicesSceneTest : public ::testing::Test {
protected:
    // The order matters: GameData is reset before the scene is built on it, and the services are
    // made from data.services before `data` is moved into MainScene. The run of the load delay
    // plus 0.1 s lets the first ad finish loading, which the drone tests need. The diamonds are
    // set to 0 so that a payout can be compared as an absolute number.
    ServicesSceneTest() {
        GameData::ResetDataInstance();
        SceneData data = SceneData::Load(kDataDir);
        platform = std::make_shared<PlatformServices>(data.services, temp.path(), temp / "cloud");
        // The hook ties the scene's pause to the ad. Without it the tests that expect paused()
        // while the panel is up would fail.
        platform->ads.SetPauseHook([this](bool paused) {
            if (paused) {
                h.scene().Pause();
            } else {
                h.scene().Resume();
            }
        });
        // The pointer is shared, so the fixture can still read the ads' config after the scene has
        // taken its copy.
        data.platform = platform;
        main = std::make_unique<MainScene>(h.scene(), std::move(data));
        h.RunFor(platform->ads.config().loadDelaySeconds + 0.1);
        gm = main->parts().gameManager;
        GameData::dataInstance().gameInfo.resetCurrency = 0;
    }
    // The scene goes first, while the harness and the game data it was built on still exist.
    ~ServicesSceneTest() override {
        main.reset();
        GameData::ResetDataInstance();
    }
    GameObject* Object(std::string_view name) const { return main->index().Object(name); }
    // Takes the parents into account: the panel counts as on screen when it and everything above
    // it are active.
    bool AdOnScreen() const { return Object("HouseAdPanel")->activeInHierarchy(); }
    // Returns a reference to the label's own text, so each call reads what the last frame wrote.
    const std::string& Countdown() const {
        return main->index().Get<Text>("HouseAdCountdown")->text;
    }

    // Members are destroyed in reverse order, so the folder outlives the services that were given
    // its path, and the harness outlives the scene built in it.
    test::TempFolder temp;
    test::SceneHarness h;
    std::shared_ptr<PlatformServices> platform;
    std::unique_ptr<MainScene> main;
    // Borrowed from `main`, and not valid once that is reset.
    GameManager* gm = nullptr;
};

// A present of 4 diamonds is followed from the pop-up to the balance: the finished ad turns
// quantityRef from 4 into 8, and retrieving it adds 8 to a balance of 0.
TEST_F(ServicesSceneTest, DroneAdWatchedToItsEndDoublesThePresent) {
    ASSERT_TRUE(AdsManager::adInstance()->IsLoaded());
    gm->OpenDronePopUp(4, 1);
    ASSERT_TRUE(main->Press("DroneAdButton"));
    h.RunFrame();
    EXPECT_TRUE(AdOnScreen());
    EXPECT_TRUE(h.scene().paused()) << "the ad takes the app away";
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    // The countdown moves on although the scene is paused. If it stopped with the scene, the
    // reward would not be reached.
    h.RunFor(platform->ads.config().rewardedSeconds);
    h.RunFrame();
    EXPECT_EQ(Countdown(), "Reward earned!");
    ASSERT_TRUE(main->Press("AdCloseButton"));
    // The close is given two frames before the panel, the pause and the reward are compared.
    h.RunFrames(2);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(h.scene().paused());
    EXPECT_EQ(gm->quantityRef, 8);
    EXPECT_EQ(GameData::dataInstance().gameInfo.adCounter, 1);
    EXPECT_TRUE(h.Logged(LogLevel::Info, "HandleRewardedAdRewarded event received for true!"));
    // The doubled present is paid by this press and not by the ad itself, so the balance is
    // compared after it.
    ASSERT_TRUE(main->Press("DroneRetrieveButton"));
    EXPECT_EQ(GameData::dataInstance().gameInfo.resetCurrency, 8);
    // The same wait as in the fixture, now counted from the close.
    h.RunFor(platform->ads.config().loadDelaySeconds + 0.1);
    EXPECT_TRUE(AdsManager::adInstance()->IsLoaded()) << "a new ad is loaded after the close";
}

// The ad is closed after 2 s, with the countdown starting at 5.
TEST_F(ServicesSceneTest, DroneAdClosedEarlyPaysNoReward) {
    gm->OpenDronePopUp(4, 1);
    ASSERT_TRUE(main->Press("DroneAdButton"));
    h.RunFor(2.0);
    ASSERT_TRUE(main->Press("AdCloseButton"));
    // A full ad length passes after the close, so a reward still counting down behind the closed
    // panel would come due here and change quantityRef.
    h.RunFor(platform->ads.config().rewardedSeconds);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(gm->quantityRef, 4);
    EXPECT_EQ(GameData::dataInstance().gameInfo.adCounter, 0);
    EXPECT_FALSE(AdsManager::adInstance()->isAdOk);
    // Searched by the start of the message, so the event is caught whatever follows it.
    EXPECT_FALSE(h.Logged(LogLevel::Info, "HandleRewardedAdRewarded"));
}

// An ad without a reward: the pause must be marked as the ad's through GetAdMode, or the time away
// could be paid like an absence.
TEST_F(ServicesSceneTest, TheInterstitialTakesTheAppAwayAsAnAdAndPaysNothing) {
    AdsManager* ads = AdsManager::adInstance();
    // A copy taken before the ad, as the balance itself is compared with it at the end.
    const BigInt cash = GameData::dataInstance().gameInfo.totalCash;
    ads->ShowInterstitialAd();
    h.RunFrame();
    EXPECT_TRUE(AdOnScreen());
    EXPECT_TRUE(h.scene().paused());
    EXPECT_TRUE(ads->GetAdMode()) << "the pause belongs to the ad";
    EXPECT_EQ(Countdown(), "Ad ends in 3 s");
    // The extra 60 s keep the finished ad on screen, long enough for wrongly paid income to show
    // in the cash.
    h.RunFor(platform->ads.config().interstitialSeconds + 60.0);
    ASSERT_TRUE(main->Press("AdCloseButton"));
    h.RunFrames(2);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(h.scene().paused());
    EXPECT_FALSE(ads->GetAdMode()) << "the resume ends the ad mode";
    EXPECT_EQ(GameData::dataInstance().gameInfo.totalCash, cash) << "no income for the ad's time";
    EXPECT_EQ(GameData::dataInstance().gameInfo.adCounter, 0);
}

TEST_F(ServicesSceneTest, BadgesShowOnTheirButtonsAndHideWhenThePlaceIsOpened) {
    NotificationHandler* badges = main->parts().notifications;
    ASSERT_NE(badges, nullptr);
    // A case raises its badges through `show`, expects those in `shown` to be active, presses the
    // controls of `open` in order, and expects the same badges to be inactive.
    struct Case {
        const char* name;
        std::function<void()> show;
        std::vector<const char*> shown;
        std::vector<const char*> open; // the controls that open the place (and close it)
    };
    // The colour badges appear twice because two ways lead to them: the office tab and the profile
    // must each clear all three. The cases run on one scene, so each must end with its badges
    // hidden and its place closed.
    const std::vector<Case> cases{
        {"a reset's menu badge",
         [&] { badges->MenuNotification(); },
         {"UpgradeTabBadge", "UpgradePageTabBadge0"},
         {"UpgradeTabButton"}},
        {"a reset's diamond badge",
         [&] { badges->DiamondMenuNotification(); },
         {"DiamondTabBadge", "DiamondPageTabBadge0"},
         {"DiamondTabButton"}},
        {"a reset's coin-shop badge",
         [&] { badges->BuyGoldShopNotification(); },
         {"CoinShopBadge", "CoinPacksBadge"},
         {"DiamondShopButton", "DiamondShopCloseButton"}},
        {"a colour unlocked",
         [&] { badges->ColorNotification(); },
         {"OfficeTabColourBadge", "OfficePageTabBadge0", "ProfileBadge"},
         {"OfficeTabButton"}},
        {"a floor unlocked",
         [&] { badges->FloorNotification(); },
         {"OfficeTabFloorBadge", "OfficePageTabBadge1", "ProfileFloorBadge"},
         {"OfficePageTab"}},
        {"a colour seen from the profile",
         [&] { badges->ColorNotification(); },
         {"OfficeTabColourBadge", "OfficePageTabBadge0", "ProfileBadge"},
         {"ProfileButton"}},
        {"the profile's own badge",
         [&] { badges->ProfileNotification(); },
         {"ProfileBadge"},
         {"ProfileButton"}},
        {"a franchise unlocked",
         [&] { main->parts().franchises->UnlockFranchise(1); },
         {"FranchiseBadge", "TicketsFranchiseBadge"},
         {"FranchiseButton", "FranchiseCloseButton"}},
        {"a reset left unfinished",
         [&] { badges->ResetNotification(); },
         {"ResetStartedBadge"},
         {"ResetMenuButton", "ResetCloseButton"}},
    };
    for (const Case& c : cases) {
        c.show();
        h.RunFrame();
        for (const char* badge : c.shown) {
            EXPECT_TRUE(Object(badge)->activeSelf()) << c.name << ": " << badge;
        }
        // No frame is run between these presses and the check below, so the presses themselves
        // must hide the badges, not a later refresh.
        for (const char* control : c.open) {
            ASSERT_TRUE(main->Press(control)) << c.name << ": " << control;
        }
        for (const char* badge : c.shown) {
            EXPECT_FALSE(Object(badge)->activeSelf()) << c.name << ": " << badge;
        }
        // Closes what the case left open and gives it half a second, so the next case starts from
        // the main screen.
        main->parts().menu->CloseByOverlay();
        h.RunFor(0.5);
    }
}

// The timer's hook is called directly, so the badge is tested without waiting for a floor to be
// built.
TEST_F(ServicesSceneTest, TheNewFloorBadgeFollowsTheConstruction) {
    GameObject* badge = Object("BuildingBadge");
    EXPECT_FALSE(badge->activeSelf());
    main->parts().floorTimer->hooks.newFloorNotification();
    EXPECT_TRUE(badge->activeSelf());
    // The button is made active by hand for the same reason: no construction has been started that
    // would bring it up.
    Object("BuildingButton")->SetActive(true);
    ASSERT_TRUE(main->Press("BuildingButton"));
    EXPECT_FALSE(badge->activeSelf()) << "opening the construction hides it";
}

// The saved list has two slots instead of three. Slot 0 is sound and must survive with its
// progress of 7 out of 300, slot 1 has the unknown kind 42 and is replaced, and slot 2 is missing
// and is added.
TEST_F(ServicesSceneTest, ACloudLoadWithABrokenMissionListOpensThreeMissions) {
    GameData loaded = GameData::ToCloudData();
    loaded.gameInfo.tutorialFinised = true;
    loaded.gameInfo.PlayerName = "Ada";
    loaded.gameInfo.totalCash = BigInt(4321);
    // A new list is put in place of the old one, so the edits below cannot reach a list that other
    // data holds through the same shared pointer.
    loaded.gameInfo.missionList = std::make_shared<std::vector<MissionInfo>>(2);
    MissionInfo& kept = (*loaded.gameInfo.missionList)[0];
    kept.missionType = 1;
    kept.tierIndex = 1;
    kept.rewardIndex = 1;
    kept.clickThatPlayerHas = 7;
    kept.clickToComplete = 300;
    kept.cashReward = BigInt(50);
    kept.missionTitle = "Tap 300 times!";
    (*loaded.gameInfo.missionList)[1].missionType = 42; // no such kind
    // The save goes through the record writer and the play service's own entry point, so the
    // repair is tested on written data and not on the object above.
    ASSERT_TRUE(main->parts().playService->ProcessCloudData(GameDataRecordWriter().Write(loaded)));

    const GameInformation& info = GameData::dataInstance().gameInfo;
    ASSERT_EQ(info.missionList->size(), 3U);
    EXPECT_EQ((*info.missionList)[0].clickThatPlayerHas, 7) << "a sound slot is kept";
    EXPECT_EQ((*info.missionList)[0].missionTitle, "Tap 300 times!");
    // The two refilled slots get kinds 2 to 6, so neither repeats kind 1, which the kept slot
    // already has.
    for (std::size_t slot = 1; slot < 3; ++slot) {
        const MissionInfo& made = (*info.missionList)[slot];
        EXPECT_GE(made.missionType, 2) << "slot " << slot << " holds a new mission";
        EXPECT_LE(made.missionType, 6) << "slot " << slot;
        EXPECT_FALSE(made.missionTitle.value_or("").empty()) << "slot " << slot;
    }
    EXPECT_EQ(info.totalCash, BigInt(4321)) << "nothing else is lost";
    EXPECT_EQ(info.PlayerName, "Ada");
    // The two log lines tell the repairs apart: a slot that was there and cleared, and one that
    // was added.
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "slot 1 cleared (unknown kind 42)"));
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "1 missing slot(s) added empty"));
}

} // namespace
} // namespace tessivane
