#pragma once

// CanvasGroup: opacity and interactivity for a whole UI subtree. The front
// end multiplies the alphas of all groups above an element; a group that is
// not interactable makes every button below it refuse clicks.

#include "engine/Component.hpp"

namespace tessivane {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the live groups on this object and above.
    static float EffectiveAlpha(const GameObject& object);
    // False when a live group on the object or above is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

} // namespace tessivane
