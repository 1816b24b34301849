#pragma once

// RectTransform: where an object sits. UI objects are placed on the canvas
// (1080 x 1920 units, origin at its centre) by anchors, anchored position,
// size, pivot and scale, relative to their parent's rectangle, as in common
// UI layout engines. Sprites, drones and floating values instead use the
// world `position` (world units, see Camera); the two are independent.
//
// This is plain data: GameObject::CanvasRect() resolves the layout.

#include "engine/Rect.hpp"
#include "engine/Vector2.hpp"
#include "engine/Vector3.hpp"

namespace tessivane {

struct RectTransform {
    // --- canvas layout (canvas units) ---
    Vector2 anchorMin{0.5f, 0.5f};     // anchors in the parent's rectangle, 0..1
    Vector2 anchorMax{0.5f, 0.5f};     // equal to anchorMin: a point anchor
    Vector2 anchoredPosition;          // pivot relative to the anchor point
    Vector2 sizeDelta{100.0f, 100.0f}; // size beyond what the anchors span
    Vector2 pivot{0.5f, 0.5f};         // 0..1 inside the own rectangle
    Vector3 localScale = Vector3::one();
    float rotationZ = 0.0f; // degrees, counter-clockwise (drawn, not laid out)

    // --- world placement (world units) ---
    Vector3 position;
    // True for objects that live in the world (drones, floating values): the
    // own rectangle is sizeDelta around `position` as the main camera shows
    // it, whatever the parent's layout.
    bool worldSpace = false;

    // The own rectangle, in the parent's (unscaled) coordinates, for a parent
    // rectangle given in the same coordinates.
    Rect RectIn(const Rect& parentRect) const;

    // The pivot point, in the parent's coordinates.
    Vector2 PivotIn(const Rect& parentRect) const;

    // Size of the own rectangle inside a parent rectangle.
    Vector2 SizeIn(const Rect& parentRect) const;
};

} // namespace tessivane
