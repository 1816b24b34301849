#pragma once

// AchievementsScreen: the local game services' achievements screen. While
// the screen is open it shows its panel with one row per achievement of
// the game: its title and whether (and when) it was unlocked.

#include "engine/Component.hpp"
#include "platform/IGameServicesScreens.hpp"

#include <vector>

namespace tessivane {

class Text;

class AchievementsScreen : public Component {
public:
    IGameServicesScreens* services = nullptr; // not owned
    GameObject* panel = nullptr;
    std::vector<Text*> rows;
    Text* summary = nullptr; // "3 of 15 unlocked"

    void Update() override;
    void Close(); // bound to the close control
};

} // namespace tessivane
