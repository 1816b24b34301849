#pragma once

// BuyTicketScript: the diamond shop's ticket widget. Plus and minus choose
// how many tickets to buy (at least one, no upper limit); the buy button
// pays the shown price in diamonds. The count stays after a purchase.

#include "engine/Component.hpp"

#include <cstdint>

namespace tessivane {

class Button;
class GameObject;
class Text;

class BuyTicketScript : public Component {
public:
    std::int32_t numberOfTickets = 1; // tickets in the pending purchase
    std::int32_t priceInDiamond = 0;  // diamonds the pending purchase costs
    std::int32_t basePrice = 1;       // scene data: diamonds per ticket

    // --- references, set by the scene builder ---
    Text* numberOnScreen = nullptr;
    Text* priceOnScreen = nullptr;
    Button* oneLess = nullptr;
    GameObject* twoTicket = nullptr;   // the picture of a second ticket
    GameObject* threeTicket = nullptr; // the picture of a third ticket

    void Start() override;

    // --- bound to the widget's buttons ---
    void OneMore();
    void OneLess();
    void BuyTicket();

    void GetPrice(std::int32_t quantity);

private:
    void ShowCount() const;
};

} // namespace tessivane
