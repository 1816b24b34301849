#pragma once

// FrontendHooks: what the front end needs to know about the game it shows,
// given by whoever built the scene: which control is the tap area, how to
// close an open menu (Escape, the phone's back button), and how to write
// the game state as text (headless runs' `state` command).

#include <functional>
#include <string>

namespace tessivane {

struct FrontendHooks {
    std::string tapAreaName;
    std::function<void()> closeMenu;
    std::function<std::string()> stateJson;
};

} // namespace tessivane
