#pragma once

// Camera: the orthographic view of the world. With orthographicSize 5 it
// shows 10 world units of height over the 1920 canvas units, so one world
// unit is 192 canvas units; its object's world position is the point shown
// at the canvas centre. The screen (Screen::width x Screen::height pixels,
// origin at the lower left) shows the whole canvas height.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Vector2.hpp"
#include "engine/Vector3.hpp"

namespace tessivane {

class Camera : public Component {
public:
    float orthographicSize = 5.0f; // half the visible height, world units
    Color backgroundColor = Color(0.07f, 0.07f, 0.094f, 1.0f); // clear colour around the canvas

    // The camera the game looks through: the first one made that is live.
    static Camera* main();

    float canvasUnitsPerWorldUnit() const;
    Vector2 WorldToCanvas(Vector3 world) const;
    Vector3 CanvasToWorld(Vector2 canvas) const;
    // Screen pixels (origin lower left) to world; z is kept from the input.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    static Vector2 ScreenToCanvas(Vector2 screen);
    static Vector2 CanvasToScreen(Vector2 canvas);

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
    Camera() = default;
    Camera(const Camera& other) = default;
    Camera& operator=(const Camera&) = delete;
    Camera(Camera&&) = delete;
    Camera& operator=(Camera&&) = delete;
};

} // namespace tessivane
