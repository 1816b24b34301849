#pragma once

// NotificationHandler: the in-game badges -- small marks on menu buttons
// and tabs that point to something new. A badge is a scene object: shown
// by activating it, hidden by deactivating it; badges are not saved.
//
// How to raise a badge from a feature: hold a NotificationHandler* that
// the scene builder sets (or look it up in Awake with
// scene()->FindObjectOfType<NotificationHandler>()), and call the show
// operation of the event; the control that opens the place calls the
// matching hide operation:
//
//   event                               show                       hide
//   a colour unlocked                   ColorNotification          ColorNotificationOff
//   a floor unlocked                    FloorNotification          FloorNotificationOff
//   a floor build started/finished      NewFloorNotification       NewFloorNotificationOff
//   a franchise unlocked                FranchiseNotification      FranchiseNotificationOff
//   a company reset                     MenuNotification,          MenuNotificationOff, ...
//                                       DiamondMenuNotification,
//                                       BuyGoldShopNotification
//   the dice rolls refilled             BoardNotification          BoardNotificationOff
//   the temporary bonus ended           TemporaryBonusNotification TemporaryBonusNotificationOff
//   (menu controls only)                ResetNotification,         ResetNotificationOff,
//                                       ProfileNotification        ProfileNotificationOff
//
// Each operation shows or hides its whole group (ColorNotification also
// marks the profile and custom-menu buttons, for example). Before its first
// frame the handler hides the colour, floor, franchise, menu, diamond-menu
// and coin-shop groups (AllNotificationOff); the others keep the state the
// scene gives them. A badge object left unset is skipped.

#include "engine/Component.hpp"

#include <initializer_list>

namespace tessivane {

class NotificationHandler : public Component {
public:
    // --- badge objects, set by the scene builder ---
    GameObject* colorNotification = nullptr;
    GameObject* profileNotification = nullptr;
    GameObject* customMenuNotification = nullptr;
    GameObject* floorNotification = nullptr;
    GameObject* profileNotificationTwo = nullptr;
    GameObject* customMenuNotificationTwo = nullptr;
    GameObject* newFloorNotification = nullptr;
    GameObject* menuNotification = nullptr;
    GameObject* menuNotificationTwo = nullptr;
    GameObject* tempBonusNotification = nullptr;
    GameObject* diamondMenuNotification = nullptr;
    GameObject* diamondMenuNotificationTwo = nullptr;
    GameObject* buyGoldNotification = nullptr;
    GameObject* buyGoldNotificationTwo = nullptr;
    GameObject* franchiseNotification = nullptr;
    GameObject* franchiseNotificationTwo = nullptr;
    GameObject* resetNotification = nullptr;
    GameObject* boardNotification = nullptr;

    void Start() override { AllNotificationOff(); }

    void ColorNotification() {
        Set({colorNotification, profileNotification, customMenuNotification}, true);
    }
    void ColorNotificationOff() {
        Set({colorNotification, profileNotification, customMenuNotification}, false);
    }
    void FloorNotification() {
        Set({floorNotification, profileNotificationTwo, customMenuNotificationTwo}, true);
    }
    void FloorNotificationOff() {
        Set({floorNotification, profileNotificationTwo, customMenuNotificationTwo}, false);
    }
    void NewFloorNotification() { Set({newFloorNotification}, true); }
    void NewFloorNotificationOff() { Set({newFloorNotification}, false); }
    void FranchiseNotification() { Set({franchiseNotification, franchiseNotificationTwo}, true); }
    void FranchiseNotificationOff() {
        Set({franchiseNotification, franchiseNotificationTwo}, false);
    }
    void MenuNotification() { Set({menuNotification, menuNotificationTwo}, true); }
    void MenuNotificationOff() { Set({menuNotification, menuNotificationTwo}, false); }
    void DiamondMenuNotification() {
        Set({diamondMenuNotification, diamondMenuNotificationTwo}, true);
    }
    void DiamondMenuNotificationOff() {
        Set({diamondMenuNotification, diamondMenuNotificationTwo}, false);
    }
    void BuyGoldShopNotification() { Set({buyGoldNotification, buyGoldNotificationTwo}, true); }
    void BuyGoldShopNotificationOff() { Set({buyGoldNotification, buyGoldNotificationTwo}, false); }
    void BoardNotification() { Set({boardNotification}, true); }
    void BoardNotificationOff() { Set({boardNotification}, false); }
    void TemporaryBonusNotification() { Set({tempBonusNotification}, true); }
    void TemporaryBonusNotificationOff() { Set({tempBonusNotification}, false); }
    void ResetNotification() { Set({resetNotification}, true); }
    void ResetNotificationOff() { Set({resetNotification}, false); }
    void ProfileNotification() { Set({profileNotification}, true); }
    void ProfileNotificationOff() { Set({profileNotification}, false); }

    void AllNotificationOff();

private:
    static void Set(std::initializer_list<GameObject*> badges, bool shown);
};

} // namespace tessivane
