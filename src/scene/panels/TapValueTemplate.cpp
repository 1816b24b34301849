/*
 * Describes the translucent card that carries a tap's value, with its CanvasGroup and its text
 * bound to the ParticleFadeAndDestroy on the same card.
 */
#include "scene/panels/TapValueTemplate.hpp"

#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "ui/ParticleFadeAndDestroy.hpp"

namespace tessivane {

using namespace pieces;

SceneNode TapValueTemplate() {
    // The low alpha lets the game show through, and "$1" is only the text the label starts with.
    return Card("TapValue", 0.0f, 0.0f, 260.0f, 100.0f, Color(0.07f, 0.10f, 0.22f, 0.45f))
        .With<CanvasGroup>(Into(&ParticleFadeAndDestroy::alpha))
        // Taps go through to the tap area.
        .Configure<Image>([](Image& image) { image.raycastTarget = false; })
        .With<ParticleFadeAndDestroy>()
        .Child(Label("TapValueText", 0.0f, 0.0f, 240.0f, 86.0f, "$1", Bold(56, palette::kGold))
                   .Bind<Text>(Into(&ParticleFadeAndDestroy::valueAdded)));
}

} // namespace tessivane
