/*
 * Switches groups of badges on or off through one shared helper; the start-up reset calls the
 * public hide operations, so it follows any change to their groups.
 */
#include "services/NotificationHandler.hpp"

#include "engine/GameObject.hpp"

namespace tessivane {

void NotificationHandler::AllNotificationOff() {
    FranchiseNotificationOff();
    DiamondMenuNotificationOff();
    MenuNotificationOff();
    BuyGoldShopNotificationOff();
    ColorNotificationOff();
    FloorNotificationOff();
}

void NotificationHandler::Set(std::initializer_list<GameObject*> badges, bool shown) {
    for (GameObject* badge : badges) {
        if (badge != nullptr) {
            badge->SetActive(shown);
        }
    }
}

} // namespace tessivane
