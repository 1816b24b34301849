#pragma once

// PanelSlide: eases its object's anchored y to a new place over a short
// time. The bottom menu's open and close animations are slides started by
// the menu's Animator triggers ("ShouldOpen", "ShouldClose"), so the panel
// moves up and down instead of jumping.

#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Routine.hpp"

namespace tessivane {

class PanelSlide : public Component {
public:
    float duration = 0.3f; // seconds of one slide

    // Starts a slide from where the panel is now to `y`, replacing a running
    // one. An inactive panel, or a slide without time, lands at once.
    void SlideTo(float y);

    bool sliding() const { return m_slide.running(); }
    float target() const noexcept { return m_target; }

private:
    Routine Slide(float from, float to);

    Coroutine m_slide;
    float m_target = 0.0f;
};

} // namespace tessivane
