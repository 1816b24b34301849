/*
 * Sits between an SDL renderer and the engine, carrying pictures out and pointer input in. Resize
 * sets the placement that drawing, capture and pointer conversion share, so it comes first. Each
 * Draw hands the router the targets it has just found, and the next pointer call works on those
 * until Draw or UpdateTargets replaces them.
 */
#include "frontend/FrontendView.hpp"

#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/InputField.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"

namespace tessivane {

FrontendView::FrontendView(SDL_Renderer& renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_sceneRenderer(renderer, fonts) {}

void FrontendView::Resize(int outputWidth, int outputHeight) {
    m_view = CanvasView(outputWidth, outputHeight);
    Screen::SetSize(m_view.screenWidth(), m_view.screenHeight());
}

void FrontendView::Draw(const Scene& scene) {
    // The pressed and focused objects go in before drawing, so the picture shows the router's
    // present state; the targets can only come out afterwards.
    m_sceneRenderer.SetPressed(m_router.pressed());
    m_sceneRenderer.SetFocused(m_router.focusedObject());
    m_sceneRenderer.Draw(scene, m_view);
    m_router.SetTargets(m_sceneRenderer.hitTargets());
}

void FrontendView::UpdateTargets(const Scene& scene) {
    m_sceneRenderer.CollectHitTargets(scene);
    m_router.SetTargets(m_sceneRenderer.hitTargets());
}

std::optional<Texture2D> FrontendView::Capture() const {
    const SDL_FRect& area = m_view.area();
    const SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), m_view.screenWidth(),
                        m_view.screenHeight()};
    if (rect.w <= 0 || rect.h <= 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rect.w) *
                                    static_cast<std::size_t>(rect.h) * 4);
    // ABGR8888 names a packed 32-bit value, so on a little-endian machine the bytes lie in memory
    // as R, G, B, A, the order the loop below reads them in.
    if (SDL_RenderReadPixels(&m_renderer, &rect, SDL_PIXELFORMAT_ABGR8888, bytes.data(),
                             rect.w * 4) != 0) {
        return std::nullopt;
    }
    Texture2D picture(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.w) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            picture.SetPixel(x, y, {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        }
    }
    return picture;
}

void FrontendView::PointerDown(float x, float y) {
    m_pointerHeld = true;
    const Vector2 screen = m_view.PixelToScreen(x, y);
    // The pointer is both the mouse and the first finger, as on a phone.
    Input::SetMousePosition(screen);
    Input::PressMouse(0);
    Input::BeginTouch(0, screen);
    m_router.Press(m_view.PixelToCanvas(x, y));
}

void FrontendView::PointerMove(float x, float y) {
    const Vector2 screen = m_view.PixelToScreen(x, y);
    Input::SetMousePosition(screen);
    // With no button held the mouse only hovers: a finger that is not down cannot move, and the
    // router has no press to follow.
    if (m_pointerHeld) {
        Input::MoveTouch(0, screen);
        m_router.Move(m_view.PixelToCanvas(x, y));
    }
}

void FrontendView::PointerUp(float x, float y) {
    m_pointerHeld = false;
    const Vector2 screen = m_view.PixelToScreen(x, y);
    Input::SetMousePosition(screen);
    // The touch moves to the release point before it ends, so its last position is where the
    // pointer was let go.
    Input::MoveTouch(0, screen);
    Input::ReleaseMouse(0);
    Input::EndTouch(0);
    m_router.Release(m_view.PixelToCanvas(x, y));
}

void FrontendView::Tap(const GameObject& object) {
    const SDL_FPoint pixel = m_view.CanvasToPixel(object.CanvasRect().center());
    PointerDown(pixel.x, pixel.y);
    PointerUp(pixel.x, pixel.y);
}

} // namespace tessivane
