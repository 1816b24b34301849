#pragma once

// OnClickParticles: follows the player's finger and, on every tap, spawns a
// floating value (a copy of the effect template) near it. At most MaxShown
// values float at once: a new one beyond that removes the oldest, so that
// quick tapping leaves a few readable figures, not a heap of them.

#include "engine/Component.hpp"
#include "engine/Touch.hpp"
#include "engine/Vector2.hpp"
#include "engine/Vector3.hpp"

#include <cstddef>

namespace tessivane {

class GameObject;

class OnClickParticles : public Component {
public:
    static constexpr float SpreadX = 1.1f; // world units either side of the finger
    static constexpr float SpreadY = 1.5f;
    static constexpr float Depth = 50.0f;
    static constexpr std::size_t MaxShown = 12;

    // --- scene data ---
    const GameObject* particleTemplate = nullptr; // the floating value
    GameObject* canvas = nullptr;                 // parent of the spawned values

    // --- what the finger did ---
    Touch touch;                // the last touch seen (none yet: screen point 0, 0)
    Vector2 touchPosition;      // its screen position
    Vector2 touchWorldPosition; // and the world point under it
    Vector2 mouseWorldPosition; // never set: the mouse variant spawns around 0, 0

    // Remembers the first finger and converts its position to the world.
    void Update() override;

    // Spawns one value at the finger, offset at random within the spread.
    void CallParticle();
    // The same around the mouse point, with whole offsets of -1 or 0.
    void CallParticleOnMouse();

private:
    void Spawn(Vector3 position);
    void MakeRoomForOne() const;
};

} // namespace tessivane
