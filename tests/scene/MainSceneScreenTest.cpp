// The main scene as the player sees and drives it: the bottom menu slides
// in from its buttons and out through the overlay, the office floor
// carousel follows its arrows and stops at the ends, a tap's floating value
// rises at the pointer, and no two controls of a screen share any canvas.

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "engine/Text.hpp"
#include "scene/MainLayout.hpp"
#include "scene/MainScene.hpp"
#include "scene/PanelSlide.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/PanelSwipe.hpp"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tessivane::test {
namespace {

// Drives the main screen of a founded company: presses controls by name, runs simulated time on
// the harness, then reads back where objects lie and whether they show. The fixture resets the
// shared GameData, builds the scene and founds the company, so each test begins past the founding
// panel. Layout is judged on canvas rectangles through Inside and Intersect, and a press that
// returns false counts as refused. Whatever a press sets sliding needs time to run before its end
// position is read.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;
// The origin is the centre of the canvas: x runs from -540 to 540 and y from -960 to 960, growing
// upward, with a Rect's x and y at its lower left corner.
const Rect kCanvas{-540.0f, -960.0f, 1080.0f, 1920.0f};

// The slack forgives float rounding where an object lies flush with the edge: against a right side
// of 540, 540.005 still counts as inside and 540.02 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

// The comparisons are strict, so neighbours that only touch are apart: spans 0 to 100 and 100 to
// 200 fail on 100 < 100. There is no slack as in Inside.
bool Intersect(const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

class MainSceneScreenTest : public ::testing::Test {
protected:
    // The reset precedes the build so that the scene starts on fresh state, not on what an earlier
    // test left. Founding is a method of its own because ASSERT macros return from their function,
    // which a constructor does not allow.
    MainSceneScreenTest() {
        GameData::ResetDataInstance();
        main = std::make_unique<MainScene>(h.scene(), SceneData::Load(kDataDir));
        h.RunFrame();
        Found();
    }
    ~MainSceneScreenTest() override {
        main.reset();
        GameData::ResetDataInstance();
    }

    // Follows the panel's two steps: names and avatar before ReadyButton, then the product before
    // ReadyButtonTwo. A failed ASSERT ends only this method, but Google Test then skips the test
    // body, as the failure came during construction.
    void Found() const {
        main->Type("PlayerNameInput", "Ada");
        main->Type("CompanyNameInput", "Widget Works");
        ASSERT_TRUE(main->Press("AvatarButton1"));
        h.RunFrame();
        ASSERT_TRUE(main->Press("ReadyButton"));
        main->Type("ProductNameInput", "Gizmo");
        ASSERT_TRUE(main->Press("ProductButton0"));
        h.RunFrame();
        ASSERT_TRUE(main->Press("ReadyButtonTwo"));
        h.RunFrame();
    }

    GameObject* Object(std::string_view name) const { return main->index().Object(name); }
    Rect RectOf(std::string_view name) const { return Object(name)->CanvasRect(); }
    float PanelX() const { return Object("OfficeFloors")->transform.anchoredPosition.x; }

    // Every named object lies on the canvas and none shares canvas with another.
    void ExpectApart(const std::string& screen, const std::vector<std::string>& names) const {
        // Starting j at i + 1 compares each pair once, which is enough since Intersect is
        // symmetric: the 19 names of the main screen make 171 pairs.
        for (std::size_t i = 0; i < names.size(); ++i) {
            // A hidden object's place says nothing about what the player sees, so each listed name
            // must be showing. A failure ends this list only, not the calling test.
            ASSERT_TRUE(Object(names[i])->activeInHierarchy()) << screen << ": " << names[i];
            const Rect a = RectOf(names[i]);
            EXPECT_TRUE(Inside(a, kCanvas)) << screen << ": " << names[i] << " leaves the canvas";
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_FALSE(Intersect(a, RectOf(names[j])))
                    << screen << ": " << names[i] << " overlaps " << names[j];
            }
        }
    }

    // Mutable because the const helper Found runs frames. It is declared before main, which is
    // built on h.scene(), so it also outlives it.
    mutable SceneHarness h;
    std::unique_ptr<MainScene> main;
};

TEST_F(MainSceneScreenTest, TheMenuSlidesInFromItsButtonAndOutThroughTheOverlay) {
    MenuHandler& menu = *main->parts().menu;
    EXPECT_FALSE(Intersect(RectOf("CloudPanel"), kCanvas)) << "closed: wholly below the canvas";
    EXPECT_FALSE(Object("MenuOverlay")->activeSelf());

    ASSERT_TRUE(main->Press("DiamondTabButton"));
    EXPECT_TRUE(menu.isOpen);
    EXPECT_TRUE(menu.onUpgrade);
    EXPECT_TRUE(Object("MenuOverlay")->activeSelf());
    EXPECT_FALSE(Object("MenuButtons")->activeSelf()) << "the button row hides while open";
    EXPECT_TRUE(main->parts().cloud->sliding());
    // The extra 0.1 s carries the run past the end of the slide, so the panel can be compared with
    // its exact open height.
    h.RunFor(layout::kCloudSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(Object("CloudPanel")->transform.anchoredPosition.y, layout::kCloudOpenY);
    EXPECT_TRUE(Inside(RectOf("BoxPriceResetBuyButton"), kCanvas)) << "the diamond page shows";
    EXPECT_FALSE(Intersect(RectOf("ManualBuyButton"), kCanvas)) << "the money page is away";
    EXPECT_FALSE(Intersect(RectOf("CloudPanel"), RectOf("TopBar"))) << "the balance stays seen";

    ASSERT_TRUE(main->Press("UpgradeTabButton") == false ||
                !Object("UpgradeTabButton")->activeInHierarchy());
    // Calls the handler directly because the row of tab buttons is hidden. While isOpen is set,
    // the request for the money page must leave the diamond page in place.
    menu.OpenUpgradeMenu(layout::kUpgradePage);
    EXPECT_FALSE(Intersect(RectOf("ManualBuyButton"), kCanvas)) << "a second open is ignored";
    ASSERT_TRUE(main->Press("UpgradePageTab"));
    EXPECT_TRUE(Inside(RectOf("ManualBuyButton"), kCanvas)) << "the page tabs turn the pages";

    // The overlay goes off within the press, but isOpen holds while the panel slides out, so the
    // remaining flags and the button row are checked only after kCloseSeconds.
    ASSERT_TRUE(main->Press("MenuOverlay"));
    EXPECT_FALSE(Object("MenuOverlay")->activeSelf());
    EXPECT_TRUE(menu.isOpen) << "open until the slide has gone";
    h.RunFor(MenuHandler::kCloseSeconds + 0.1);
    EXPECT_FALSE(menu.isOpen);
    EXPECT_FALSE(menu.onUpgrade);
    EXPECT_TRUE(Object("MenuButtons")->activeSelf());
    EXPECT_FALSE(Intersect(RectOf("CloudPanel"), kCanvas));

    ASSERT_TRUE(main->Press("OfficeTabButton"));
    h.RunFor(layout::kCloudSlideSeconds + 0.1);
    EXPECT_TRUE(Inside(RectOf("FloorRightButton"), kCanvas)) << "the office page shows";
    ASSERT_TRUE(main->Press("MenuCloseButton"));
    h.RunFor(MenuHandler::kCloseSeconds + 0.1);
    EXPECT_FALSE(menu.isOpen);
}

TEST_F(MainSceneScreenTest, FloorArrowsMoveTheCarouselAndStopAtTheEnds) {
    ASSERT_TRUE(main->Press("OfficeTabButton"));
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(PanelX(), PanelSwipe::kLeftEndX);
    EXPECT_FALSE(main->Press("FloorLeftButton")) << "no floor before the first";

    const auto& places = PanelSwipe::kFloorX;
    // Index 0 is the floor already shown, so the loop makes one press fewer than there are places.
    // The message counts from one: index 1 reads as floor 2.
    for (std::size_t floor = 1; floor < places.size(); ++floor) {
        ASSERT_TRUE(main->Press("FloorRightButton")) << "to floor " << floor + 1;
        // No time has run since the first press. If this one were accepted too, the carousel could
        // pass the floor that the next check expects.
        EXPECT_FALSE(main->Press("FloorRightButton")) << "the arrows rest while moving";
        h.RunFor(0.6);
        EXPECT_FLOAT_EQ(PanelX(), places[floor]);
        // The floor shown stands in the middle of the page.
        const Rect slot = RectOf("FloorSlot" + std::to_string(floor));
        EXPECT_NEAR(slot.center().x, 0.0f, 0.01f);
    }
    EXPECT_FALSE(main->Press("FloorRightButton")) << "no floor after the sixth";
    ASSERT_TRUE(main->Press("FloorLeftButton"));
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(PanelX(), places[places.size() - 2]);
    EXPECT_TRUE(main->Press("FloorRightButton")) << "free again once away from the end";
}

TEST_F(MainSceneScreenTest, ATapsFloatingValueRisesNearThePointer) {
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector2 pointer{300.0f, 500.0f}; // canvas units, upper right of the office
    Input::SetMousePosition(Camera::CanvasToScreen(pointer));
    // The new value is appended as the last child, so the count before the press is also its
    // index: with 12 children before, it is GetChild(12). The count is asserted first so that this
    // index exists.
    const std::size_t before = Object("MainScreen")->childCount();
    ASSERT_TRUE(main->Press("TapArea"));
    ASSERT_EQ(Object("MainScreen")->childCount(), before + 1);
    const GameObject* value = Object("MainScreen")->GetChild(before);
    ASSERT_TRUE(value->transform.worldSpace);
    const Vector3 aimed = camera->CanvasToWorld(pointer);
    // The value may appear anywhere within a spread around the pointer, so each axis is held to a
    // bound, not to equality. No frame runs before the check, because the value rises with time
    // and could leave the bound in y.
    EXPECT_LE(std::abs(value->transform.position.x - aimed.x), OnClickParticles::SpreadX);
    EXPECT_LE(std::abs(value->transform.position.y - aimed.y), OnClickParticles::SpreadY);
    Input::Reset();
}

// The screens are visited one after another in the same scene, so each part puts away what it
// opened before the next begins, and the order of the blocks matters.
TEST_F(MainSceneScreenTest, NoTwoControlsOfAScreenShareCanvas) {
    ExpectApart("main screen",
                {"AvatarImage", "CashTextBox", "DiamondIcon", "ResetCurrencyBox", "RollCount",
                 "TicketTextBox", "ProductImage", "ProductName", "ProfileName", "ProfileCompany",
                 "TapArea", "ProductionText", "ProfitBarText", "ProductionBarBack",
                 "UpgradeTabButton", "OfficeTabButton", "DiamondTabButton", "StatisticsButton",
                 "SettingsButton"});
    // What the tap area holds is drawn under it, inside it.
    for (const char* inTap : {"OfficeFloor", "TapHint"}) {
        // These two lie within TapArea and would count as overlapping it, so they are left out of
        // the list above and tested for containment instead.
        EXPECT_TRUE(Inside(RectOf(inTap), RectOf("TapArea"))) << inTap;
    }
    // Over the office: its shortcuts, the reset, the goal buttons and the
    // construction's opener, all as they show later in the game.
    for (const char* later : {"BuildingButton", "MissionsButton"}) {
        Object(later)->SetActive(true);
    }
    ExpectApart("office view",
                {"MilestonesButton", "BonusButton", "DiamondShopButton", "ResetMenuButton",
                 "MissionsButton", "FranchiseButton", "BuildingButton"});
    for (const char* later : {"BuildingButton", "MissionsButton"}) {
        Object(later)->SetActive(false);
    }

    ASSERT_TRUE(main->Press("UpgradeTabButton"));
    h.RunFor(0.5);
    // The warning line reads over the open menu whose presses it answers:
    // between the profile card and the menu's top.
    const Rect warning = RectOf("WarningBacking");
    EXPECT_TRUE(Inside(RectOf("WarningText"), warning));
    // As y grows upward, this puts the warning's lower edge at or above the panel's top, and the
    // next check its upper edge at or below the profile button.
    EXPECT_GE(warning.y, RectOf("CloudPanel").max().y);
    EXPECT_LE(warning.max().y, RectOf("ProfileButton").y);
    std::vector<std::string> moneyPage = {"UpgradePageTab", "OfficePageTab", "DiamondPageTab",
                                          "MenuCloseButton", "LevelDescription"};
    // Each row name is joined to each part name, as in Manual + BuyButton. With the five names
    // above and six below, the page has 5 + 16 + 6 = 27 names.
    for (const char* row : {"Manual", "Auto", "Marketing", "OfflineIncome"}) {
        for (const char* part : {"Level", "Description", "Next", "BuyButton"}) {
            moneyPage.push_back(std::string(row) + part);
        }
    }
    moneyPage.insert(moneyPage.end(), {"FloorLevelTextBox", "LevelBuyButton", "AutoBar",
                                       "MarketingBar", "OfflineIncomeBar", "CashTextBox"});
    ExpectApart("money page", moneyPage);

    ASSERT_TRUE(main->Press("DiamondPageTab"));
    std::vector<std::string> diamondPage = {"DiamondPageTab", "CashTextBox"};
    for (const char* row : {"ManualReset", "AutoReset", "DiscountReset", "BoxPriceReset"}) {
        for (const char* part : {"Level", "Description", "NextLevel", "BuyButton"}) {
            diamondPage.push_back(std::string(row) + part);
        }
    }
    ExpectApart("diamond page", diamondPage);

    ASSERT_TRUE(main->Press("OfficePageTab"));
    ExpectApart("office page", {"OfficeTitle", "FloorLeftButton", "FloorSlot0", "FloorRightButton",
                                "ColorsHeader", "ColorEntry0", "ColorEntry5", "ColorEntry6",
                                "ColorEntry11", "ColorHint0", "OfficeHint"});
    ExpectApart("a floor of the office page",
                {"FloorPicture0", "FloorName0", "FloorChooseButton0"});
    ASSERT_TRUE(main->Press("MenuOverlay"));
    h.RunFor(0.5);

    // Opened by its flag instead of through play. Activating a parent does not activate a child
    // that is itself switched off, so the looks below get calls of their own.
    Object("ConstructionPopUp")->SetActive(true);
    for (const char* look : {"FloorBuildingUnlocked", "FasterFloorAdButton"}) {
        Object(look)->SetActive(true);
    }
    ExpectApart("construction", {"ConstructionTitle", "FloorBuildingLocked", "FloorCountdownText",
                                 "FloorBuildBarBack", "FasterFloorAdButton", "ClaimFloorButton",
                                 "ConstructionCloseButton"});
    Object("ConstructionPopUp")->SetActive(false);

    ASSERT_TRUE(main->Press("SettingsButton"));
    ExpectApart("settings",
                {"SettingsTitle", "MusicLabel", "MusicSlider", "MusicToggleButton", "SoundLabel",
                 "SoundSlider", "SoundToggleButton", "ServiceLoginText", "SignInButton",
                 "SaveProgressButton", "SettingsVersionText", "SettingsCloseButton"});
}

TEST_F(MainSceneScreenTest, TheAudioSwitchesShowTheirState) {
    ASSERT_TRUE(main->Press("SettingsButton"));
    const auto caption = [this] {
        return main->index().Get<Text>("MusicToggleButtonCaption")->text;
    };
    EXPECT_EQ(caption(), "On");
    // The knob is compared with its own earlier place, so the test needs no layout number: off
    // only has to lie left of on.
    const float knobOn = Object("MusicSliderKnob")->transform.anchoredPosition.x;
    ASSERT_TRUE(main->Press("MusicToggleButton"));
    EXPECT_EQ(caption(), "Off");
    EXPECT_LT(Object("MusicSliderKnob")->transform.anchoredPosition.x, knobOn);
    EXPECT_EQ(GameData::dataInstance().gameInfo.playerMusic, 0);
    ASSERT_TRUE(main->Press("MusicToggleButton"));
    EXPECT_EQ(caption(), "On");
}

} // namespace
} // namespace tessivane::test

namespace tessivane::test {
namespace {

TEST_F(MainSceneScreenTest, TheProductionBarIsEmptyWhileProductionIsLocked) {
    h.RunFrames(30);
    const auto* fill = main->index().Get<Image>("ProductionBarFill");
    // Level 0 is the locked state. Checking it as well shows that the empty bar belongs to locked
    // production and not to a cycle caught at its start.
    EXPECT_EQ(GameData::dataInstance().floorInfo.AutoProductionLevel, 0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

} // namespace
} // namespace tessivane::test
