#pragma once

// FrontendView: what every way of showing the game shares (a window, a
// headless run, a browser page): the canvas placement, the scene renderer
// and the pointer router, and the screen capture. It owns no output: it
// draws into the target it is given with the textures it is given.

#include "client/CanvasView.hpp"
#include "client/DrawTarget.hpp"
#include "client/FrontendHooks.hpp"
#include "client/HitTargetCache.hpp"
#include "client/PointerRouter.hpp"
#include "client/SceneRenderer.hpp"
#include "engine/Texture2D.hpp"

#include <optional>

namespace tessivane {

class GameObject;
class Scene;

class FrontendView {
public:
    FrontendView(DrawTarget& target, TextureSource& textures);

    // The output size in pixels; tells the engine's Screen the canvas area.
    void Resize(int outputWidth, int outputHeight);
    void Draw(const Scene& scene);
    // The pressable things of the scene as it stands, for input between
    // drawings (what Draw finds as it draws).
    void UpdateTargets(const Scene& scene);
    // The pixels of the canvas area after the last Draw.
    std::optional<Texture2D> Capture() const;

    // Pointer in output pixels: fed to the engine's Input and to the router.
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // A press and release at the centre of an object's rectangle.
    void Tap(const GameObject& object);
    // What a tap at the centre of `object` would press (the object itself
    // when nothing covers it there), and what catches the finger there.
    const GameObject* PressableAtCentreOf(const GameObject& object) const;
    const GameObject* CatcherAtCentreOf(const GameObject& object) const;

    // The keys the game answers: Backspace and Enter edit the focused
    // field; Escape ends editing, else closes the open menu; Space taps the
    // tap area when no field has the keyboard (held down, it taps once).
    enum class Key { Backspace, Enter, Escape, Space };
    void PressKey(Key key, bool repeat, const Scene& scene, const FrontendHooks& hooks);

    const CanvasView& view() const noexcept { return m_view; }
    PointerRouter& router() noexcept { return m_router; }
    const PointerRouter& router() const noexcept { return m_router; }
    SceneRenderer& sceneRenderer() noexcept { return m_sceneRenderer; }

private:
    DrawTarget& m_target;
    CanvasView m_view;
    SceneRenderer m_sceneRenderer;
    PointerRouter m_router;
    HitTargetCache m_hitTargets;
    bool m_pointerHeld = false;
};

} // namespace tessivane
