#pragma once

// Button: a pressable UI element. Click() is how the front end (a tap on
// the button's rectangle) or a script presses it: the handlers run only
// when the button can be pressed now (see IsInteractable).

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace tessivane {

class Button final : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    // Interactable, enabled, on an object active in the hierarchy, and not
    // under a canvas group that blocks interaction.
    bool IsInteractable() const;

    // Runs the click handlers if the button can be pressed; returns whether
    // it was.
    bool Click();
};

} // namespace tessivane
