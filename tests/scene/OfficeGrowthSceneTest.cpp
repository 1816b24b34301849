// Office growth in the built main scene: office level 5 bought on the
// upgrade page starts the first floor, its pop-up counts down, the claim
// waits for the end and then opens the floor, which the office reveals; a
// colour scheme chosen on the office page paints what the scheme names.

#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "growth/Timer.hpp"
#include "scene/MainScene.hpp"
#include "scene/ScenePanel.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tessivane::test {
namespace {

// Plays the main scene through its named controls, then compares the saved game state with what
// the objects show. The fixture first goes through the two set-up pages, so a test begins with a
// named company and money to spend. State lives in GameData's shared instance, which is reset
// before the scene is built and again once it is gone. Presses take effect on the scene at once,
// while fades, page changes and the construction need simulated time from the harness before their
// results can be checked.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

class OfficeGrowthSceneTest : public ::testing::Test {
protected:
    OfficeGrowthSceneTest() {
        // The instance is static and outlives a fixture object, so progress left by an earlier
        // test would otherwise be loaded into this scene.
        GameData::ResetDataInstance();
        data = SceneData::Load(kDataDir);
        main = std::make_unique<MainScene>(h.scene(), data);
        h.RunFrame();
        main->Type("PlayerNameInput", "Ada");
        main->Type("CompanyNameInput", "Widget Works");
        main->Press("AvatarButton1");
        h.RunFrame();
        main->Press("ReadyButton");
        main->Type("ProductNameInput", "Gizmo");
        main->Press("ProductButton0");
        h.RunFrame();
        main->Press("ReadyButtonTwo");
        h.RunFrame();
        // Gives the office purchases a balance to draw on, so the tests need not earn the money by
        // production.
        Game().totalCash = BigInt(100000000);
    }
    ~OfficeGrowthSceneTest() override {
        // The scene goes before the data is reset, so no live component is left working on state
        // that has been replaced beneath it.
        main.reset();
        GameData::ResetDataInstance();
    }

    static GameInformation& Game() { return GameData::dataInstance().gameInfo; }
    GameObject* Object(std::string_view name) const { return main->index().Object(name); }
    template <typename T>
    T* Get(std::string_view name) const {
        return main->index().Get<T>(name);
    }
    Timer& timer() const { return *main->parts().floorTimer; }

    // Starts from office level 1, so the loop presses four times, for levels 2, 3, 4 and 5, with a
    // frame after each purchase. The half seconds let the menu finish opening and closing. A
    // failed ASSERT ends this helper but not the test that called it, so later failures there may
    // stem from here.
    void BuyOfficeLevelsToFive() {
        ASSERT_TRUE(main->Press("UpgradeTabButton"));
        h.RunFor(0.5);
        for (int level = 2; level <= 5; ++level) {
            ASSERT_TRUE(main->Press("LevelBuyButton")) << "level " << level;
            h.RunFrame();
        }
        ASSERT_EQ(GameData::dataInstance().floorInfo.FloorLevel, 5);
        ASSERT_TRUE(main->Press("MenuCloseButton"));
        h.RunFor(0.5);
    }

    // Members are destroyed in reverse order, so main, which is built on the harness's scene and
    // on data, must stay declared after both.
    SceneHarness h;
    SceneData data;
    std::unique_ptr<MainScene> main;
};

TEST_F(OfficeGrowthSceneTest, ABuiltFloorIsClaimedAndRevealed) {
    EXPECT_FALSE(Object("BuildingButton")->activeSelf()) << "nothing is being built yet";
    BuyOfficeLevelsToFive();
    EXPECT_EQ(Game().whichFloorBuilding, 1);
    ASSERT_TRUE(main->Press("BuildingButton"));
    h.RunFrames(2);
    EXPECT_TRUE(Object("ConstructionPopUp")->activeSelf());
    // Seven characters leave the last digit of the seconds open: 00:29:50 to 00:29:59 all match,
    // so the half second spent closing the menu and the two frames here do not upset the check.
    EXPECT_EQ(Get<Text>("FloorCountdownText")->text.substr(0, 7), "00:29:5") << "half an hour";
    EXPECT_TRUE(Object("FasterFloorAdButton")->activeSelf());
    EXPECT_FALSE(main->Press("ClaimFloorButton")) << "not before the end";

    // The last second of the construction (what time away or the ad leaves).
    timer().SetTimerAgain(1, Game().whichFloorBuilding);
    // Runs 0.1 seconds past the one second left, so the end of the countdown has been handled
    // before the checks.
    h.RunFor(1.1);
    EXPECT_FALSE(Object("FasterFloorAdButton")->activeSelf());
    EXPECT_TRUE(Object("FloorBuildingUnlocked")->activeSelf());
    ASSERT_TRUE(main->Press("ClaimFloorButton"));
    EXPECT_FALSE(Object("ConstructionPopUp")->activeSelf());
    EXPECT_FALSE(Object("BuildingButton")->activeSelf());
    EXPECT_TRUE((*Game().isFloorOpen)[1]);
    // Zero means that no floor is under construction; the claimed floor is now recorded in
    // isFloorOpen at index 1 instead.
    EXPECT_EQ(Game().whichFloorBuilding, 0);

    // The reveal: the old floor fades out, then the new one is chosen and shown.
    h.RunFor(0.5);
    // Half a second in, the fade has begun but the choice is still floor 0. By one second the
    // choice and the sprite have both changed to floor 1, and a further second brings the alpha
    // back to full. Changing the fade times means changing these waits.
    EXPECT_LT(Get<CanvasGroup>("OfficeFloor")->alpha, 1.0f);
    EXPECT_EQ(Game().playerFloorChoice, 0);
    h.RunFor(0.5);
    EXPECT_EQ(Game().playerFloorChoice, 1);
    EXPECT_EQ(Get<Image>("OfficeFloor")->sprite, data.pictures.floors[1]);
    EXPECT_TRUE(Get<ParticleSystem>("FloorParticles")->isPlaying());
    h.RunFor(1.0);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("OfficeFloor")->alpha, 1.0f);

    // The office page now offers the new floor.
    EXPECT_TRUE(Object("FloorChooseButton1")->activeSelf());
    EXPECT_FALSE(Object("FloorLocked1")->activeSelf());
    EXPECT_TRUE(Object("FloorLocked2")->activeSelf());
}

// Here the countdown ends before the pop-up is opened, so the claim can be pressed straight away.
// The floor and colour badges are raised separately, to show that one does not bring up the other,
// and a single press of the office tab then clears both.
TEST_F(OfficeGrowthSceneTest, UnlockedFloorsAndColoursRaiseTheirBadgesUntilTheOfficeIsOpened) {
    BuyOfficeLevelsToFive();
    timer().SetTimerAgain(1, Game().whichFloorBuilding);
    h.RunFor(1.1);
    ASSERT_TRUE(main->Press("BuildingButton"));
    ASSERT_TRUE(main->Press("ClaimFloorButton"));
    h.RunFor(0.5);
    EXPECT_TRUE(Object("OfficeTabFloorBadge")->activeSelf()) << "a floor was unlocked";
    EXPECT_FALSE(Object("OfficeTabColourBadge")->activeSelf());
    main->parts().floorManager->UnlockColor(2);
    EXPECT_TRUE(Object("OfficeTabColourBadge")->activeSelf()) << "a colour was unlocked";
    ASSERT_TRUE(main->Press("OfficeTabButton"));
    EXPECT_FALSE(Object("OfficeTabFloorBadge")->activeSelf());
    EXPECT_FALSE(Object("OfficeTabColourBadge")->activeSelf());
}

TEST_F(OfficeGrowthSceneTest, AChosenSchemePaintsTheScreenAndTheSwitches) {
    main->parts().floorManager->UnlockColor(5);
    ASSERT_TRUE(main->Press("OfficeTabButton"));
    h.RunFor(0.5);
    ASSERT_TRUE(main->Press("ColorButton5"));
    // Expected colours are read from the same loaded data that the scene is given, so editing a
    // scheme in the data file does not break the test.
    const ColorManager& s = data.colors.schemes[5];
    struct Painted {
        const char* object;
        Color expected;
    };
    // Several objects share one field of the scheme: Background, MenuButtons and MusicSlider all
    // take background. The first entry names its type to fix the element type of the list; the
    // others can then be plain braces.
    for (const Painted& p : {Painted{"Background", s.background},
                             {"MenuButtons", s.background},
                             {"UpgradeTabButtonIconBack", s.background},
                             {"ProductionBarBack", s.barBackground},
                             {"ProductionBarFill", s.barFill},
                             {"AutoBarBack", s.barBackground},
                             {"AutoBar", s.barFill},
                             {"FloorLeftButton", s.buttonBackground},
                             {"FloorRightButtonArrow", s.arrowColor},
                             {"ManualBuyButton", s.priceMenuButtonColor},
                             {"ColorsHeader", s.priceMenuButtonColor},
                             {"CloudPanel", s.cloudColor},
                             {"MusicSlider", s.background},
                             {"MusicSliderKnob", s.buttonBackground}}) {
        EXPECT_EQ(Get<Image>(p.object)->color, p.expected) << p.object;
    }
    // These are checked apart from the table because its loop reads an Image, while these colours
    // sit on a RawImage, on Texts and on the camera.
    EXPECT_EQ(Get<RawImage>("ProductionBarStripes")->color, s.barStripe);
    EXPECT_EQ(Get<Text>("ProductName")->color, s.productNameColor);
    EXPECT_EQ(Get<Text>("ProductionText")->color, s.productionText);
    EXPECT_EQ(Camera::main()->backgroundColor, s.background);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("ColorButton5")->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("ColorButton0")->alpha, 0.4f);

    // A switch turned off takes the off colours; on again, the scheme's.
    ASSERT_TRUE(main->Press("MenuCloseButton"));
    h.RunFor(0.5);
    ASSERT_TRUE(main->Press("SettingsButton"));
    ASSERT_TRUE(main->Press("SoundToggleButton"));
    // The off colours belong to the colour data as a whole and not to a scheme. Switching on again
    // must bring back scheme 5's background, not the one the scene started with.
    EXPECT_EQ(Get<Image>("SoundSlider")->color, data.colors.disabledColorBg);
    EXPECT_EQ(Get<Image>("SoundSliderKnob")->color, data.colors.disabledColor);
    ASSERT_TRUE(main->Press("SoundToggleButton"));
    EXPECT_EQ(Get<Image>("SoundSlider")->color, s.background);
}

} // namespace
} // namespace tessivane::test
