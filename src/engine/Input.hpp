#pragma once

// Input: touches, the mouse and a few keys, as the game reads them during a
// frame. A front end (or a test) feeds it before Scene::Frame; the scene
// calls EndFrame after each frame, which clears what was "this frame only"
// (button and key down/up, ended touches) and turns new touches into
// stationary ones. A tap fed between two frames is seen as down and up in
// the next frame.

#include "engine/KeyCode.hpp"
#include "engine/Touch.hpp"
#include "engine/Vector2.hpp"
#include "engine/Vector3.hpp"

#include <cstddef>
#include <vector>

namespace tessivane {

class Input {
public:
    // --- reading (game) ---
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);     // held
    static bool GetMouseButtonDown(int button); // pressed this frame
    static bool GetMouseButtonUp(int button);   // released this frame
    static std::size_t touchCount();
    static Touch GetTouch(std::size_t index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // --- feeding (front end, tests) ---
    static void SetMousePosition(Vector2 position);
    static void PressMouse(int button = 0);
    static void ReleaseMouse(int button = 0);
    // A press and release at a position, seen in the next frame.
    static void Tap(Vector2 position);
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);

    static void EndFrame();
    static void Reset();
};

} // namespace tessivane
