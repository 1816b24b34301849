#pragma once

// ScrollContent: the content of a long menu follows its vertical scroll bar.
// At value 1 (the top) the content stands at topY; at value 0 it has moved
// up by `travel`, showing its bottom. Sections (the content's children) that
// do not fit wholly in the view, `viewHeight` tall around the content's
// parent centre, are hidden, so nothing spills over the menu's frame. The
// bar's handle, when given, moves along the bar's `handleTravel` with it.

#include "engine/Component.hpp"

namespace tessivane {

class GameObject;
class Scrollbar;

class ScrollContent : public Component {
public:
    Scrollbar* bar = nullptr;
    float topY = 0.0f;
    float travel = 0.0f;
    float viewHeight = 0.0f;
    GameObject* handle = nullptr;
    float handleTravel = 0.0f;

    void Update() override;
};

} // namespace tessivane
