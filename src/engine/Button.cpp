/*
 * Runs the click handlers only after the button's own state and the canvas groups above it allow
 * it.
 */
#include "engine/Button.hpp"

#include "engine/CanvasGroup.hpp"

namespace tessivane {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

} // namespace tessivane
