#include "scene/panels/TapValueTemplate.hpp"

#include "engine/CanvasGroup.hpp"
#include "engine/Outline.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "ui/ParticleFadeAndDestroy.hpp"

namespace tessivane {

using namespace pieces;

// No plate behind the value: plates of many quick taps overlap into a dark
// smear. The contour keeps the gold figures readable over any picture.
SceneNode TapValueTemplate() {
    return Box("TapValue", 0.0f, 0.0f, 260.0f, 100.0f)
        .With<CanvasGroup>(Into(&ParticleFadeAndDestroy::alpha))
        .With<ParticleFadeAndDestroy>()
        .Child(Label("TapValueText", 0.0f, 0.0f, 240.0f, 86.0f, "$1", Bold(56, palette::kGold))
                   .With<Outline>([](Outline& contour) {
                       contour.effectColor = Color(0.07f, 0.10f, 0.22f, 0.9f);
                       contour.effectDistance = {3.0f, -3.0f};
                   })
                   .Bind<Text>(Into(&ParticleFadeAndDestroy::valueAdded)));
}

} // namespace tessivane
