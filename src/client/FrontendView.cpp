/*
 * Feeds pointer and key events to the engine's input state and to the router, and draws the scene
 * through the renderer. Resize sets the canvas placement that pointer pixels are converted with,
 * so it has to come before drawing or input. Draw and UpdateTargets each hand the router a target
 * list, and later presses are resolved against the latest one.
 */
#include "client/FrontendView.hpp"

#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/InputField.hpp"
#include "engine/KeyCode.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"

namespace tessivane {

FrontendView::FrontendView(DrawTarget& target, TextureSource& textures)
    : m_target(target), m_sceneRenderer(target, textures) {}

void FrontendView::Resize(int outputWidth, int outputHeight) {
    m_view = CanvasView(outputWidth, outputHeight);
    Screen::SetSize(m_view.screenWidth(), m_view.screenHeight());
}

void FrontendView::Draw(const Scene& scene) {
    // The renderer needs the held and focused objects before it draws; the router gets the
    // resulting targets afterwards and may then let go of either.
    m_sceneRenderer.SetPressed(m_router.pressed());
    m_sceneRenderer.SetFocused(m_router.focusedObject());
    m_sceneRenderer.Draw(scene, m_view);
    m_router.SetTargets(m_sceneRenderer.hitTargets());
}

void FrontendView::UpdateTargets(const Scene& scene) {
    m_router.SetTargets(m_hitTargets.Collect(scene));
}

std::optional<Texture2D> FrontendView::Capture() const {
    const PixelRect& area = m_view.area();
    const PixelBox box{static_cast<int>(area.x), static_cast<int>(area.y), m_view.screenWidth(),
                       m_view.screenHeight()};
    if (box.empty()) {
        return std::nullopt;
    }
    return m_target.Capture(box);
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
    // Without a held pointer only the mouse position changes, as touch 0 exists just between down
    // and up.
    if (m_pointerHeld) {
        Input::MoveTouch(0, screen);
        m_router.Move(m_view.PixelToCanvas(x, y));
    }
}

void FrontendView::PointerUp(float x, float y) {
    m_pointerHeld = false;
    const Vector2 screen = m_view.PixelToScreen(x, y);
    Input::SetMousePosition(screen);
    // The finger is moved to the lifting point first, so the touch ends there and not at the last
    // reported move.
    Input::MoveTouch(0, screen);
    Input::ReleaseMouse(0);
    Input::EndTouch(0);
    m_router.Release(m_view.PixelToCanvas(x, y));
}

const GameObject* FrontendView::PressableAtCentreOf(const GameObject& object) const {
    return m_router.PressableAt(object.CanvasRect().center());
}

const GameObject* FrontendView::CatcherAtCentreOf(const GameObject& object) const {
    return m_router.CatcherAt(object.CanvasRect().center());
}

void FrontendView::Tap(const GameObject& object) {
    // The centre is turned into output pixels so that the tap runs through the same path as a real
    // pointer; whatever covers the centre receives it.
    const PixelPoint pixel = m_view.CanvasToPixel(object.CanvasRect().center());
    PointerDown(pixel.x, pixel.y);
    PointerUp(pixel.x, pixel.y);
}

void FrontendView::PressKey(Key key, bool repeat, const Scene& scene, const FrontendHooks& hooks) {
    switch (key) {
    case Key::Backspace:
        m_router.Backspace();
        break;
    case Key::Enter:
        m_router.Submit();
        break;
    case Key::Escape:
        Input::PressKey(KeyCode::Escape);
        // Submit returns true when a field had focus, so the first Escape ends editing and leaves
        // the menu open; the next one closes it.
        if (!m_router.Submit() && hooks.closeMenu) {
            hooks.closeMenu();
        }
        break;
    case Key::Space:
        if (m_router.focused() == nullptr && !repeat) {
            if (const GameObject* area = scene.Find(hooks.tapAreaName)) {
                Tap(*area);
            }
        }
        break;
    }
}

} // namespace tessivane
