/*
 * Places the shortcut buttons and their badges over the office, together with the marker where
 * drones start. A click looks up its panel in the shared SceneParts when it is pressed, so panels
 * that are built after these buttons still work. The badges are only bound here; other classes
 * hold the pointers and switch them.
 */
#include "scene/panels/OfficeShortcutsPanel.hpp"

#include "engine/GameObject.hpp"
#include "engine/Scrollbar.hpp"
#include "rewards/BonusTimer.hpp"
#include "rewards/DroneHandler.hpp"
#include "scene/ScenePieces.hpp"
#include "services/NotificationHandler.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

std::vector<SceneNode> OfficeShortcutsPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    nodes.push_back(
        CaptionButton("MilestonesButton", -440.0f, 470.0f, 130.0f, 110.0f, "🏆", colour::kGold, 56)
            .OnClick([&parts] { parts.milestonesPanel->SetActive(true); }));
    // The red badge is one object with two holders, the scene parts and the notification handler,
    // so a change made through either shows for both. It sits on the right corner and the coin
    // badge on the left, so both can be visible at once.
    nodes.push_back(
        CaptionButton("DiamondShopButton", 440.0f, 470.0f, 130.0f, 110.0f, "🛒", colour::kGold,
                      56)
            .OnClick([&parts] {
                // Set on each press, which drops the scroll position left by an earlier visit.
                parts.diamondShopScroll->SetValue(1.0f); // opens at the top
                parts.diamondShopPanel->SetActive(true);
            })
            .Children({
                Disc("DiamondShopBadge", 50.0f, 40.0f, 40.0f, Color(0.9f, 0.15f, 0.15f, 1.0f))
                    .Inactive()
                    .BindObject(Into(parts.diamondShopBadge),
                                Into(&NotificationHandler::boardNotification)),
                // The coin packs, after a company reset brought diamonds.
                Badge("CoinShopBadge", -50.0f, 40.0f)
                    .BindObject(Into(&NotificationHandler::buyGoldNotification)),
            }));
    nodes.push_back(
        CaptionButton("BonusButton", -300.0f, 470.0f, 130.0f, 110.0f, "×2", colour::kGold, 52)
            .OnClick([&parts] {
                // Brought up to date before the pop-up is activated, so it does not open with what
                // it showed last time.
                parts.bonus->SetBonusUI();
                parts.bonusPanel->SetActive(true);
            })
            .Child(Disc("BonusBadge", 50.0f, 40.0f, 40.0f, Color(0.9f, 0.15f, 0.15f, 1.0f))
                       .BindObject(Into(&NotificationHandler::tempBonusNotification))));
    // Where drones set off: left of the office, at its middle height (world
    // units); drones fly above the office and below the menus.
    nodes.push_back(Box("DroneSpawn", 0.0f, 0.0f, 10.0f, 10.0f)
                        .World(-3.4f, 0.26f)
                        .BindObject(Into(&DroneHandler::whereTo)));
    return nodes;
}

} // namespace tessivane
