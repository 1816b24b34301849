/*
 * Converts points between world, canvas and screen, with the canvas as the middle step: world to
 * screen goes through WorldToCanvas, then CanvasToScreen, and back in reverse. Enabled cameras
 * register in a shared list, whose front is the main one.
 */
#include "engine/Camera.hpp"

#include "engine/Canvas.hpp"
#include "engine/Screen.hpp"

#include <algorithm>
#include <vector>

namespace tessivane {

namespace {

std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Height alone sets the scale for both axes: a screen 960 pixels high gives 2 canvas units per
// pixel.
float CanvasUnitsPerPixel() {
    return Canvas::height / static_cast<float>(Screen::height());
}

} // namespace

Camera* Camera::main() {
    auto& cameras = LiveCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    // Joining at the back means a camera that is disabled and enabled again comes after those that
    // stayed enabled.
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(LiveCameras(), this);
}

Camera::~Camera() {
    // Keeps a dead pointer out of the list; erasing does nothing if OnDisable already removed it.
    std::erase(LiveCameras(), this);
}

float Camera::canvasUnitsPerWorldUnit() const {
    return Canvas::height / (2.0f * orthographicSize);
}

Vector2 Camera::WorldToCanvas(Vector3 world) const {
    const Vector3 centre = transform().position;
    return Vector2{world.x - centre.x, world.y - centre.y} * canvasUnitsPerWorldUnit();
}

Vector3 Camera::CanvasToWorld(Vector2 canvas) const {
    const Vector3 centre = transform().position;
    const Vector2 offset = canvas / canvasUnitsPerWorldUnit();
    return {centre.x + offset.x, centre.y + offset.y, 0.0f};
}

Vector2 Camera::ScreenToCanvas(Vector2 screen) {
    const Vector2 centre{static_cast<float>(Screen::width()) / 2.0f,
                         static_cast<float>(Screen::height()) / 2.0f};
    // On a 540 x 960 screen, pixel (270, 960) is (0, 480) from the centre, which gives canvas (0,
    // 960), the middle of the top edge.
    return (screen - centre) * CanvasUnitsPerPixel();
}

Vector2 Camera::CanvasToScreen(Vector2 canvas) {
    const Vector2 centre{static_cast<float>(Screen::width()) / 2.0f,
                         static_cast<float>(Screen::height()) / 2.0f};
    return canvas / CanvasUnitsPerPixel() + centre;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 world = CanvasToWorld(ScreenToCanvas(screen.xy()));
    // CanvasToWorld returns z 0, so the caller's depth is put back here.
    world.z = screen.z;
    return world;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 screen = CanvasToScreen(WorldToCanvas(world));
    return {screen.x, screen.y, world.z};
}

} // namespace tessivane
