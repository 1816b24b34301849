/*
 * Copies the button's usable state into the canvas group's opacity on each update, provided both
 * components are present.
 */
#include "ui/InteractableFade.hpp"

#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"

namespace tessivane {

void InteractableFade::Update() {
    const auto* button = GetComponent<Button>();
    auto* group = GetComponent<CanvasGroup>();
    if (button != nullptr && group != nullptr) {
        group->alpha = button->interactable ? 1.0f : kUnusableAlpha;
    }
}

} // namespace tessivane
