#pragma once

// Outline: a contour around the texts of its object, so that they read over
// any background (a floating value over a picture). The front end draws
// each text again in the effect colour, moved by the distance each way,
// below the text itself. Data only.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Vector2.hpp"

namespace tessivane {

class Outline final : public Component {
public:
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 effectDistance{1.0f, -1.0f}; // canvas units
};

} // namespace tessivane
