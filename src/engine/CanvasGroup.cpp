/*
 * Both checks walk from the object up its parents to the root, and a disabled group counts as
 * absent.
 */
#include "engine/CanvasGroup.hpp"

namespace tessivane {

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->enabled) {
            // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
            alpha *= group->alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->enabled) {
            // One blocking group settles it; an interactable group nearer the object can't
            // override it.
            if (!group->interactable) {
                return false;
            }
        }
    }
    return true;
}

} // namespace tessivane
