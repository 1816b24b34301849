#pragma once

// Particle: one live particle of a ParticleSystem, in world units.

#include "engine/Color.hpp"
#include "engine/Vector3.hpp"

namespace tessivane {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color = Color::white();
};

} // namespace tessivane
