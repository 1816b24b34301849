/*
 * Builds the bottom menu as a tree of nodes and then wires it. Nodes describes the overlay, tabs,
 * scrollbar and pages, and names the pointers the build has to fill; OnBuilt uses those pointers,
 * so it has to run after the tree exists. The scrollbar's value is the record of the current page:
 * a tab click sets it, and its change listener calls ShowPage, which moves the pages and recolours
 * the tabs. Opening and closing go through two animator triggers that start the cloud panel's
 * slide.
 */
#include "scene/panels/BottomMenuPanel.hpp"

#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Scrollbar.hpp"
#include "growth/FloorManager.hpp"
#include "scene/PanelSlide.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/MenuPages.hpp"
#include "services/NotificationHandler.hpp"
#include "ui/MenuHandler.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// Where a badge sits on a page tab: its top right corner.
constexpr float kBadgeX = 120.0f;
constexpr float kBadgeY = 32.0f;

// The badges are given as pointers to members, because this table is filled before any
// NotificationHandler is at hand. A nullptr slot means there is no badge.
struct PageTabSpec {
    const char* name;
    float x;
    const char* caption;
    float page;
    std::array<GameObject * NotificationHandler::*, 2> badges; // the badges on the tab
    void (*hideBadges)(NotificationHandler&);                  // opening the page hides them
};

const auto kPageTabs = std::to_array<PageTabSpec>({
    {"UpgradePageTab",
     -370.0f,
     "Upgrades",
     layout::kUpgradePage,
     {&NotificationHandler::menuNotificationTwo, nullptr},
     [](NotificationHandler& n) { n.MenuNotificationOff(); }},
    {"OfficePageTab",
     -80.0f,
     "Office",
     layout::kOfficePage,
     {&NotificationHandler::colorNotification, &NotificationHandler::floorNotification},
     [](NotificationHandler& n) {
         n.ColorNotificationOff();
         n.FloorNotificationOff();
     }},
    {"DiamondPageTab",
     210.0f,
     "Diamonds",
     layout::kDiamondPage,
     {&NotificationHandler::diamondMenuNotificationTwo, nullptr},
     [](NotificationHandler& n) { n.DiamondMenuNotificationOff(); }},
});
// m_tabs has kPageCount entries and Nodes fills one per row of this table. A longer table would
// write past the array, a shorter one would leave null pointers for ShowPage to follow.
static_assert(kPageTabs.size() == layout::kPageCount);

} // namespace

std::vector<SceneNode> BottomMenuPanel::Nodes(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    const auto close = [&parts] { parts.menu->CloseByOverlay(); };

    SceneNode tabs = Box("PageTabs", 0.0f, 690.0f, 1080.0f, 100.0f);
    for (std::size_t i = 0; i < kPageTabs.size(); ++i) {
        const PageTabSpec& tab = kPageTabs[i];
        const float page = tab.page;
        SceneNode button =
            CaptionButton(tab.name, tab.x, 0.0f, 280.0f, 100.0f, tab.caption, colour::kMuted, 38)
                .Bind<Image>(Into(m_tabs[i]))
                .OnClick([&parts, page, hide = tab.hideBadges] {
                    // The tab does not move the pages itself: the new value reaches ShowPage
                    // through the listener added in OnBuilt. The pointers in parts are read at the
                    // click, by which time the build has filled them.
                    parts.menu->menuScrollBar->SetValue(page);
                    hide(*parts.notifications);
                });
        // The slot number keeps the names apart: the office tab gets OfficePageTabBadge0 and
        // OfficePageTabBadge1. Both sit on the same spot, so two raised badges look like one.
        for (std::size_t b = 0; b < tab.badges.size(); ++b) {
            if (tab.badges[b] != nullptr) {
                button.Child(
                    Badge(std::string(tab.name) + "Badge" + std::to_string(b), kBadgeX, kBadgeY)
                        .BindObject(Into(tab.badges[b])));
            }
        }
        tabs.Child(std::move(button));
    }
    tabs.Child(
        CaptionButton("MenuCloseButton", 440.0f, 0.0f, 110.0f, 100.0f, "X", colour::kOrange, 44)
            .OnClick(close));

    std::vector<SceneNode> nodes;
    nodes.push_back(
        Panel("MenuOverlay", 0.0f, 0.0f, 1080.0f, 1920.0f, Color(0.0f, 0.0f, 0.0f, 0.5f))
            .With<Button>()
            .BindObject(Into(&MenuHandler::overlayPanel))
            .OnClick(close)
            .Inactive());
    nodes.push_back(Card("CloudPanel", 0.0f, layout::kCloudClosedY, 1080.0f, layout::kCloudHeight,
                         colour::kCream)
                        .With<Animator>(Into(&MenuHandler::cloudAnimator))
                        .With<PanelSlide>(
                            [](PanelSlide& slide) { slide.duration = layout::kCloudSlideSeconds; })
                        .Bind<PanelSlide>(Into(context.parts.cloud))
                        .Bind<Image>(Into(&FloorManager::cloudColor))
                        .Children({
                            Card("CloudHandle", 0.0f, 760.0f, 160.0f, 12.0f, colour::kTrack)
                                .Bind<Image>(Into(&FloorManager::maskMenu)),
                            std::move(tabs),
                            Box("MenuScrollBar", 0.0f, 630.0f, 300.0f, 8.0f)
                                .With<Scrollbar>([](Scrollbar& bar) {
                                    // One step per page, and a handle covering one page's share of
                                    // the bar: a third with three pages.
                                    bar.numberOfSteps = static_cast<int>(layout::kPageCount);
                                    bar.SetSize(1.0f / static_cast<float>(layout::kPageCount));
                                })
                                .Bind<Scrollbar>(Into(&MenuHandler::menuScrollBar)),
                            Box("MenuPages", 0.0f, -40.0f, 1080.0f, 1320.0f)
                                .BindObject(Into(m_pages))
                                .Children({pages::UpgradePage(context), pages::OfficePage(context),
                                           pages::DiamondPage(context)}),
                        }));
    return nodes;
}

void BottomMenuPanel::OnBuilt(const PanelContext& context) {
    MenuHandler& menu = *context.parts.menu;
    PanelSlide* slide = context.parts.cloud;
    menu.cloudAnimator->OnTrigger("ShouldOpen",
                                  [slide](Animator&) { slide->SlideTo(layout::kCloudOpenY); });
    menu.cloudAnimator->OnTrigger("ShouldClose",
                                  [slide](Animator&) { slide->SlideTo(layout::kCloudClosedY); });
    menu.menuScrollBar->onValueChanged.AddListener([this](float page) { ShowPage(page); });
    // The listener hears later changes but not the starting value, and the tabs are built in the
    // muted colour, so the first page is shown by hand.
    ShowPage(menu.menuScrollBar->value());
}

// Turns a scrollbar value into a position and a tab. With three pages last is 2, so 0.5 shifts the
// pages left by one kPageStep and picks tab 1, and 1 shifts them by two steps. In between, the
// nearest tab is marked: 0.3 gives 0.6, which rounds to 1.
void BottomMenuPanel::ShowPage(float page) const {
    const auto last = static_cast<float>(layout::kPageCount - 1);
    m_pages->transform.anchoredPosition.x = -page * last * layout::kPageStep;
    const auto shown = static_cast<std::size_t>(std::lround(page * last));
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->color = i == shown ? colour::kOrange : colour::kMuted;
    }
}

} // namespace tessivane
