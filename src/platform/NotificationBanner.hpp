#pragma once

// NotificationBanner: how the local notifications service shows a
// notification that reached the player: a banner at the top of the screen
// with its title and text, for a few seconds (or until tapped away).

#include "engine/Component.hpp"

#include <string>

namespace tessivane {

class Text;

class NotificationBanner : public Component {
public:
    GameObject* banner = nullptr;
    Text* title = nullptr;
    Text* text = nullptr;
    float shownSeconds = 6.0f;
    // Shown at the first frame (what was delivered while the game was closed).
    std::string pendingTitle;
    std::string pendingText;

    void Start() override;
    void Show(const std::string& heading, const std::string& body);
    void Hide(); // bound to the banner's control

private:
    Routine HideLater();
};

} // namespace tessivane
