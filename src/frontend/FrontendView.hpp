#pragma once

// FrontendView: what a window and a headless run share: a renderer with
// its canvas placement, the scene renderer and the pointer router, and the
// screen capture. It owns no window: it draws into whatever renderer it is
// given (a window's, or a software renderer on a surface).

#include "engine/Texture2D.hpp"
#include "frontend/CanvasView.hpp"
#include "frontend/PointerRouter.hpp"
#include "frontend/SceneRenderer.hpp"

#include <optional>

namespace tessivane {

class GameObject;
class Scene;

class FrontendView {
public:
    FrontendView(SDL_Renderer& renderer, FontLibrary& fonts);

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

    const CanvasView& view() const noexcept { return m_view; }
    PointerRouter& router() noexcept { return m_router; }
    SceneRenderer& sceneRenderer() noexcept { return m_sceneRenderer; }

private:
    SDL_Renderer& m_renderer;
    CanvasView m_view;
    SceneRenderer m_sceneRenderer;
    PointerRouter m_router;
    bool m_pointerHeld = false;
};

} // namespace tessivane
