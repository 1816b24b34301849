/*
 * Keeps the world point under the last touch current and spawns copies of the effect template
 * around it. Update refreshes the point, the two Call methods add a random offset to a stored
 * point, and Spawn clears room among the older values before it adds the new one.
 */
#include "ui/OnClickParticles.hpp"

#include "engine/Camera.hpp"
#include "engine/Debug.hpp"
#include "engine/Input.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "ui/ParticleFadeAndDestroy.hpp"

#include <vector>

namespace tessivane {

void OnClickParticles::Update() {
    if (Input::touchCount() > 0) {
        touch = Input::GetTouch(0);
    }
    // With no finger down the last touch is still converted, so a value spawned after the lift
    // lands where the finger was.
    touchPosition = touch.position;
    if (const Camera* camera = Camera::main()) {
        touchWorldPosition = camera->ScreenToWorldPoint(Vector3(touchPosition)).xy();
    }
}

void OnClickParticles::CallParticle() {
    const float x = touchWorldPosition.x + Random::Range(-SpreadX, SpreadX);
    const float y = touchWorldPosition.y + Random::Range(-SpreadY, SpreadY);
    Spawn({x, y, Depth});
}

void OnClickParticles::CallParticleOnMouse() {
    const auto x = mouseWorldPosition.x + static_cast<float>(Random::Range(-1, 1));
    const auto y = mouseWorldPosition.y + static_cast<float>(Random::Range(-1, 1));
    Spawn({x, y, Depth});
}

void OnClickParticles::Spawn(Vector3 position) {
    if (particleTemplate == nullptr || scene() == nullptr) {
        Debug::LogWarning("OnClickParticles: no effect template to spawn");
        return;
    }
    MakeRoomForOne();
    scene()->Instantiate(*particleTemplate, position, canvas);
}

void OnClickParticles::MakeRoomForOne() const {
    const std::vector<GameObject*>& siblings =
        canvas != nullptr ? canvas->children() : scene()->roots();
    std::vector<GameObject*> floating;
    for (GameObject* object : siblings) {
        if (!object->destroyed() && object->GetComponent<ParticleFadeAndDestroy>() != nullptr) {
            floating.push_back(object); // in the order they were made
        }
    }
    // With 12 afloat, 0 + 12 <= 12 removes the first and the new one makes 12 again; with 11 none
    // goes. Adding to i avoids size() - MaxShown, which would wrap around for a short list.
    for (std::size_t i = 0; i + MaxShown <= floating.size(); ++i) {
        Destroy(floating[i]);
    }
}

} // namespace tessivane
