/*
 * Writes the tap's income once at start, then lifts the object in physics steps while a coroutine
 * fades it frame by frame and finally destroys it.
 */
#include "ui/ParticleFadeAndDestroy.hpp"

#include "engine/CanvasGroup.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Scene.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"
#include "state/GameData.hpp"
#include "ui/TextManager.hpp"

namespace tessivane {

void ParticleFadeAndDestroy::Start() {
    _textManager = scene()->FindObjectOfType<TextManager>();
    if (valueAdded == nullptr) {
        return;
    }
    const BigInt perTap = GameData::dataInstance().CalculateManualProduction();
    valueAdded->text =
        "$" + (_textManager != nullptr ? _textManager->CashFormatting(perTap) : perTap.ToString());
}

void ParticleFadeAndDestroy::FixedUpdate() {
    // A reference into the transform, so the assignment below moves the object itself.
    Vector3& position = transform().position;
    position = {position.x, position.y + RisePerStep, Depth};
    // Physics steps repeat, and without this flag each one would start another fade.
    if (!m_fadeStarted) {
        m_fadeStarted = true;
        StartCoroutine(FadeAndDestroy());
    }
}

Routine ParticleFadeAndDestroy::FadeAndDestroy() {
    float elapsed = 0.0f;
    while (elapsed < FadeSeconds) {
        if (alpha != nullptr) {
            // After 0.5 of the 2 seconds this gives 1 - 0.25 = 0.75.
            alpha->alpha = 1.0f - elapsed / FadeSeconds; // linear from 1 to 0
        }
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    // The loop's last written value is still above 0, so the end is set explicitly.
    if (alpha != nullptr) {
        alpha->alpha = 0.0f;
    }
    Destroy(gameObject());
}

void ParticleFadeAndDestroy::RemapReferences(const ReferenceMap& map) {
    map.Remap(alpha);
    map.Remap(valueAdded);
}

} // namespace tessivane
