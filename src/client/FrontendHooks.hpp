#pragma once

// FrontendHooks: what a front end needs to know about the game it shows:
// which control is the tap area, how to close an open menu (Escape, the
// phone's back button), and how to write the game state as text (headless
// runs' `state` command).

#include <functional>
#include <string>

namespace tessivane {

class MainScene;

struct FrontendHooks {
    std::string tapAreaName;
    std::function<void()> closeMenu;
    std::function<std::string()> stateJson;

    // The hooks of the game's main scene.
    static FrontendHooks For(const MainScene& main);
};

} // namespace tessivane
