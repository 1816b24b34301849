#pragma once

// PanelSwipe: slides a wide panel sideways between fixed places 1080 canvas
// units apart: three screens (left, middle, right) or the six office floors.
// The left and right buttons are blocked at the floor ends (x 2700 and
// -2700) and switched off while the panel is moving, so a move always starts
// and ends on the grid.
//
// Wiring (scene builder): `Left` and `Right`, the two arrow buttons (either
// may be absent, e.g. on a three-screen panel); `smoothTransition` and
// `timeToMove` for how the arrows move. The panel is this component's own
// object; its anchored position before the first frame gives the y that
// every place keeps. Bind the arrows to SwipeToLeft / SwipeToRight, the
// floor picker to FirstFloor ... SixthFloor.

#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Routine.hpp"
#include "engine/Vector3.hpp"

#include <array>
#include <cstddef>

namespace tessivane {

class Button;

class PanelSwipe : public Component {
public:
    // Places of the panel (x of its anchored position).
    static constexpr float kScreenStep = 1080.0f;
    static constexpr float kLeftScreenX = 1080.0f;
    static constexpr float kMiddleScreenX = 0.0f;
    static constexpr float kRightScreenX = -1080.0f;
    static constexpr std::array<float, 6> kFloorX = {2700.0f, 1620.0f,  540.0f,
                                                     -540.0f, -1620.0f, -2700.0f};
    static constexpr float kLeftEndX = 2700.0f;
    static constexpr float kRightEndX = -2700.0f;

    // --- set by the scene builder ---
    Button* Left = nullptr;  // NOLINT(readability-identifier-naming)
    Button* Right = nullptr; // NOLINT(readability-identifier-naming)
    float timeToMove = 0.5f; // seconds of a smooth move
    bool smoothTransition = false;

    // The panel's place at start (x, y, depth 0); y is kept by every move.
    Vector3 panelLocation;
    // The panel's own rectangle, remembered before the first frame.
    RectTransform* panelTransform = nullptr;

    void Start() override;

    // --- jumps without animation ---
    void SetScreenLeft() { PlaceAt(kLeftScreenX); }
    void SetScreenMiddle() { PlaceAt(kMiddleScreenX); }
    void SetScreenRight() { PlaceAt(kRightScreenX); }

    // --- smooth moves ---
    void SwipeToMiddle();
    void SwipeToLeft() { SwipeBy(kScreenStep); }
    void SwipeToRight() { SwipeBy(-kScreenStep); }
    void FirstFloor() { GoToFloor(0); }
    void SecondFloor() { GoToFloor(1); }
    void ThirdFloor() { GoToFloor(2); }
    void FourthFloor() { GoToFloor(3); }
    void FifthFloor() { GoToFloor(4); }
    void SixthFloor() { GoToFloor(5); }

    // Takes the current position as the panel's place.
    void SetLocation();

    // True while a smooth move is running.
    bool moving() const { return m_move.running(); }

private:
    RectTransform& Panel() const;
    Vector3 PlaceOf(float x) const { return {x, panelLocation.y, 0.0f}; }
    void PlaceAt(float x) const;
    void SwipeBy(float offset);
    void GoToFloor(std::size_t floor);
    void StartMove(Vector3 start, Vector3 end);
    Routine SmoothMove(Vector3 start, Vector3 end);
    void SwitchButtons(bool on) const;
    void BlockEnds(float targetX) const;

    Coroutine m_move;
};

} // namespace tessivane
