// The bottom menu of MenuHandler: opening from a menu button, closing
// through the overlay, and the slide time before it counts as closed.

#include "engine/Animator.hpp"
#include "engine/Scrollbar.hpp"
#include "support/SceneHarness.hpp"
#include "ui/MenuHandler.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

// Drives the bottom menu through opening, closing and the slide between them. SetUp builds and
// wires the objects the handler works on, then runs one frame so that its start is over before a
// test acts. Tests call OpenUpgradeMenu or CloseByOverlay and read the outcome from the flags, the
// objects' active states, the scrollbar values and the triggers the animator recorded. Closing has
// two stages, one at the call and one after the slide, so the timed tests move the harness clock
// forward with RunFor.
class MenuHandlerMenuTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    MenuHandler* menu = nullptr;
    Animator* cloud = nullptr;
    GameObject* overlay = nullptr;
    GameObject* buttons = nullptr;
    Scrollbar* pages = nullptr;
    Scrollbar* diamonds = nullptr;
    Scrollbar* franchises = nullptr;

    void SetUp() override {
        menu = h.Create("Menu")->AddComponent<MenuHandler>();
        cloud = h.Create("Cloud")->AddComponent<Animator>();
        overlay = h.Create("Overlay");
        overlay->SetActive(false);
        buttons = h.Create("MenuButtons");
        pages = h.Create("Pages")->AddComponent<Scrollbar>();
        diamonds = h.Create("DiamondMenu")->AddComponent<Scrollbar>();
        franchises = h.Create("FranchiseMenu")->AddComponent<Scrollbar>();
        menu->cloudAnimator = cloud;
        menu->overlayPanel = overlay;
        menu->menuButtons = buttons;
        menu->menuScrollBar = pages;
        menu->diamondMenuScrollBar = diamonds;
        menu->franchiseScrollBar = franchises;
        // Comes after the wiring, so that the handler's first frame already finds its references.
        h.RunFrame();
    }

    // Counts over the whole life of the animator, not since the last call. A count that stays at 1
    // after a second open therefore proves that the second one fired nothing.
    long Fired(const std::string& trigger) const {
        const auto& fired = cloud->firedTriggers();
        return std::count(fired.begin(), fired.end(), trigger);
    }
};

TEST_F(MenuHandlerMenuTest, StartsClosed) {
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(menu->onShop);
    EXPECT_FALSE(menu->onUpgrade);
    EXPECT_FALSE(menu->onQuest);
}

TEST_F(MenuHandlerMenuTest, OpeningShowsThePageUnderTheOverlayAndHidesTheButtons) {
    menu->OpenUpgradeMenu(0.75f);

    EXPECT_EQ(Fired("ShouldOpen"), 1);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_TRUE(menu->isOpen);
    EXPECT_TRUE(menu->onUpgrade);
    EXPECT_FLOAT_EQ(pages->value(), 0.75f);
}

TEST_F(MenuHandlerMenuTest, ASecondOpenWhileOpenDoesNothing) {
    menu->OpenUpgradeMenu(0.25f);
    menu->OpenUpgradeMenu(1.0f);

    EXPECT_EQ(Fired("ShouldOpen"), 1);
    // The refused call asked for 1.0. The page staying at 0.25 shows that it is ignored as a
    // whole, not just its animation.
    EXPECT_FLOAT_EQ(pages->value(), 0.25f);
}

TEST_F(MenuHandlerMenuTest, ClosingSlidesAwayAtOnceAndResetsTheLongMenus) {
    menu->OpenUpgradeMenu(0.75f);
    // Both are moved away from 1.0 first; otherwise the reset on closing could not be seen.
    diamonds->SetValue(0.2f);
    franchises->SetValue(0.3f);

    menu->CloseByOverlay();

    EXPECT_EQ(Fired("ShouldClose"), 1);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(diamonds->value(), 1.0f);
    EXPECT_FLOAT_EQ(franchises->value(), 1.0f);
    // Still open until the slide is over.
    EXPECT_TRUE(menu->isOpen);
    EXPECT_FALSE(buttons->activeSelf());
    // The page scrollbar belongs to the second stage: it keeps its value while the menu is still
    // sliding out of view.
    EXPECT_FLOAT_EQ(pages->value(), 0.75f);
}

TEST_F(MenuHandlerMenuTest, TheMenuCountsAsClosedAfterFourTenthsOfASecond) {
    menu->OpenUpgradeMenu(0.75f);
    // Set by hand, since opening the upgrade page is not what raises these two. The end of the
    // slide must clear all three page flags, whichever were set.
    menu->onShop = true;
    menu->onQuest = true;
    menu->CloseByOverlay();

    // 0.36 s is two frames of 0.02 s short of the slide time; the 0.04 s further down completes
    // the 0.4 s.
    h.RunFor(0.36);
    EXPECT_TRUE(menu->isOpen);
    EXPECT_TRUE(menu->onUpgrade);
    EXPECT_FALSE(buttons->activeSelf());

    h.RunFor(0.04);
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(menu->onShop);
    EXPECT_FALSE(menu->onUpgrade);
    EXPECT_FALSE(menu->onQuest);
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FLOAT_EQ(pages->value(), 0.5f);
}

TEST_F(MenuHandlerMenuTest, OpeningDuringTheSlideIsIgnoredAndWorksAfterIt) {
    menu->OpenUpgradeMenu(0.75f);
    menu->CloseByOverlay();
    // Half of the slide has passed and isOpen is still true, so the next open is refused like any
    // second open.
    h.RunFor(0.2);

    menu->OpenUpgradeMenu(0.0f);
    EXPECT_EQ(Fired("ShouldOpen"), 1);

    // Brings the total to 0.5 s, past the 0.4 s. The refused call neither lengthened the slide nor
    // kept the menu open, so this open is accepted.
    h.RunFor(0.3);
    menu->OpenUpgradeMenu(0.0f);
    EXPECT_EQ(Fired("ShouldOpen"), 2);
    EXPECT_TRUE(menu->isOpen);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(pages->value(), 0.0f);
}

TEST_F(MenuHandlerMenuTest, WorksWithNothingWired) {
    // None of the scene references is set, yet the timed close must still run to its end and log
    // no error.
    auto* bare = h.Create("Bare")->AddComponent<MenuHandler>();
    h.RunFrame();
    bare->OpenUpgradeMenu(0.5f);
    bare->CloseByOverlay();
    h.RunFor(0.5);
    EXPECT_FALSE(bare->isOpen);
    EXPECT_EQ(h.ErrorCount(), 0U);
}

} // namespace
} // namespace tessivane
