/*
 * Keeps a pending purchase, its count and its price, and spends diamonds on it. OneMore and
 * OneLess change the count, then call GetPrice and ShowCount in that order, since ShowCount prints
 * the price GetPrice stored. BuyTicket charges that stored price, so it relies on one of them or
 * Start having run.
 */
#include "rewards/BuyTicketScript.hpp"

#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "engine/Wired.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "ui/AudioManager.hpp"

#include <string>

namespace tessivane {

using wired::Show;

namespace {

void SetInteractable(Button* button, bool interactable) {
    if (button != nullptr) {
        button->interactable = interactable;
    }
}

} // namespace

void BuyTicketScript::Start() {
    GetPrice(numberOfTickets);
    ShowCount();
    if (numberOfTickets == 1) {
        SetInteractable(oneLess, false);
    }
}

void BuyTicketScript::OneMore() {
    numberOfTickets = SaturatingAdd(numberOfTickets, 1);
    GetPrice(numberOfTickets);
    ShowCount();
    if (numberOfTickets >= 2) {
        SetInteractable(oneLess, true);
        // The count moves by one, so each picture is switched just as its number is passed: 2
        // shows the second, 3 the third, and higher counts leave both on. OneLess undoes this in
        // reverse.
        if (numberOfTickets == 2) {
            Show(twoTicket, true);
        }
        if (numberOfTickets == 3) {
            Show(threeTicket, true);
        }
    }
}

void BuyTicketScript::OneLess() {
    // The minus button is off at one ticket; a purchase is never of none.
    if (numberOfTickets <= 1) {
        return;
    }
    numberOfTickets -= 1;
    GetPrice(numberOfTickets);
    ShowCount();
    if (numberOfTickets == 1) {
        SetInteractable(oneLess, false);
        Show(twoTicket, false);
    }
    if (numberOfTickets == 2) {
        Show(threeTicket, false);
    }
}

void BuyTicketScript::BuyTicket() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    // The balance must cover the whole price, so the subtraction below cannot take it under zero.
    if (info.resetCurrency < priceInDiamond) {
        return;
    }
    info.resetCurrency -= priceInDiamond;
    info.playerTickets = SaturatingAdd(info.playerTickets, numberOfTickets);
    if (AudioManager* audio = AudioManager::audioInstance) {
        audio->PlayIndex(AudioManager::DiamondShopPurchase);
    }
}

void BuyTicketScript::GetPrice(std::int32_t quantity) {
    priceInDiamond = SaturatingMultiply(quantity, basePrice);
}

void BuyTicketScript::ShowCount() const {
    if (numberOnScreen != nullptr) {
        numberOnScreen->text = std::to_string(numberOfTickets);
    }
    if (priceOnScreen != nullptr) {
        priceOnScreen->text = std::to_string(priceInDiamond);
    }
}

} // namespace tessivane
