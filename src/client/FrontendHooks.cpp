/*
 * Binds menu closing to the given scene by reference, so the scene must outlive the hooks.
 */
#include "client/FrontendHooks.hpp"

#include "scene/MainScene.hpp"

namespace tessivane {

FrontendHooks FrontendHooks::For(const MainScene& main) {
    FrontendHooks hooks;
    hooks.tapAreaName = "TapArea";
    hooks.closeMenu = [&main] { main.CloseOpenMenu(); };
    hooks.stateJson = [] { return MainScene::StateJson(); };
    return hooks;
}

} // namespace tessivane
