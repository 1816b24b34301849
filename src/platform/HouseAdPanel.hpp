#pragma once

// HouseAdPanel: the house ad on screen. While the client shows an ad, the
// panel covers the screen with the ad's texts and its countdown; the close
// control ends the ad at any moment (before the countdown is over, a
// rewarded ad then pays nothing).

#include "engine/Component.hpp"
#include "platform/HouseAdsClient.hpp"

namespace tessivane {

class Text;

class HouseAdPanel : public Component {
public:
    HouseAdsClient* client = nullptr; // not owned
    GameObject* panel = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    Text* countdown = nullptr;

    void Update() override;
    void Close(); // bound to the close control
};

} // namespace tessivane
