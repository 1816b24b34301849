/*
 * Builds the strip of five menu buttons as one scene node with everything nested under it.
 * MenuButton lays out the shared look, and Nodes adds the clicks and the badges. Three buttons
 * carry two click handlers, one that opens the menu on a page and one that turns notifications
 * off, while the other two show a panel directly. The handlers hold the scene parts by reference
 * and follow their pointers at the click, so the parts must outlive the nodes.
 */
#include "scene/panels/MenuButtonsPanel.hpp"

#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "scene/MainLayout.hpp"
#include "scene/ScenePieces.hpp"
#include "services/NotificationHandler.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/MenuHandler.hpp"

#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// Where a badge sits on a menu button: its top right corner.
constexpr float kBadgeX = 72.0f;
// Measured from the button's centre: the card reaches 100 to the right and 83 up, so (72, 56) lies
// 28 in from the right edge and 27 below the top.
constexpr float kBadgeY = 56.0f;

// The name also prefixes the keys of the inner pieces, as in UpgradeTabButtonIconBack, so it must
// differ from button to button to keep those keys apart.
SceneNode MenuButton(const std::string& name, float x, const std::string& glyph,
                     std::string caption) {
    return Card(name, x, 0.0f, 200.0f, 166.0f, colour::kOrange)
        .With<Button>()
        .Children({
            // Painted by the colour scheme, so each button carries the scheme's main colour.
            Disc(name + "IconBack", 0.0f, 24.0f, 100.0f, colour::kSky)
                .Bind<Image>(Into(&FloorManager::menuButtonBackground)),
            Icon(name + "Icon", 0.0f, 24.0f, 84.0f, glyph),
            Label(name + "Caption", 0.0f, -52.0f, 188.0f, 44.0f, std::move(caption),
                  Bold(30, colour::kWhite)),
        });
}

} // namespace

std::vector<SceneNode> MenuButtonsPanel::Nodes(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    // The page is copied into the inner handler because the parameter is gone by the time of the
    // click.
    const auto openMenuAt = [&parts](float page) {
        return [&parts, page] { parts.menu->OpenUpgradeMenu(page); };
    };
    std::vector<SceneNode> nodes;
    // Buttons 200 wide stand 216 apart, which leaves gaps of 16; the outer ones end at 532, inside
    // the strip's half width of 540.
    nodes.push_back(
        Panel("MenuButtons", 0.0f, -865.0f, 1080.0f, 190.0f, colour::kNavy)
            .BindObject(Into(&MenuHandler::menuButtons))
            .Bind<Image>(Into(&FloorManager::mask2))
            .Children({
                MenuButton("UpgradeTabButton", -432.0f, "🛠️", "Upgrades")
                    .OnClick(openMenuAt(layout::kUpgradePage))
                    .OnClick([&parts] { parts.notifications->MenuNotificationOff(); })
                    .Child(Badge("UpgradeTabBadge", kBadgeX, kBadgeY)
                               .BindObject(Into(&NotificationHandler::menuNotification))),
                MenuButton("OfficeTabButton", -216.0f, "🏢", "Office")
                    .OnClick(openMenuAt(layout::kOfficePage))
                    .OnClick([&parts] {
                        // Two badges share one spot on this button, so a click has to call both
                        // switches.
                        parts.notifications->ColorNotificationOff();
                        parts.notifications->FloorNotificationOff();
                    })
                    .Children({
                        Badge("OfficeTabColourBadge", kBadgeX, kBadgeY)
                            .BindObject(Into(&NotificationHandler::customMenuNotification)),
                        Badge("OfficeTabFloorBadge", kBadgeX, kBadgeY)
                            .BindObject(Into(&NotificationHandler::customMenuNotificationTwo)),
                    }),
                MenuButton("DiamondTabButton", 0.0f, "💎", "Diamonds")
                    .OnClick(openMenuAt(layout::kDiamondPage))
                    .OnClick([&parts] { parts.notifications->DiamondMenuNotificationOff(); })
                    .Child(Badge("DiamondTabBadge", kBadgeX, kBadgeY)
                               .BindObject(Into(&NotificationHandler::diamondMenuNotification))),
                MenuButton("StatisticsButton", 216.0f, "📊", "Stats").OnClick([&parts] {
                    // The statistics are checked on each opening, once the panel is active.
                    parts.statisticsPanel->SetActive(true);
                    parts.images->CheckStatistics();
                }),
                MenuButton("SettingsButton", 432.0f, "⚙️", "Settings").OnClick([&parts] {
                    parts.settingsPanel->SetActive(true);
                }),
            }));
    return nodes;
}

} // namespace tessivane
