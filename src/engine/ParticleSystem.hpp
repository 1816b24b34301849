#pragma once

// ParticleSystem: a burst of particles (tap sparkles, coin showers). Play
// emits `burstCount` particles at the object's world position, flying out
// at random directions with `startSpeed`; Update moves and ages them. It is
// playing for `duration` seconds or while particles live (or, with loop,
// until Stop, bursting again every `duration`). The front end draws
// particles(); sprite names the picture drawn for each particle.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Particle.hpp"
#include "engine/Sprite.hpp"

#include <vector>

namespace tessivane {

class ParticleSystem final : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    int burstCount = 12;
    float startLifetime = 0.8f;
    float startSpeed = 3.0f;
    float startSize = 0.15f;
    Color startColor = Color::white();
    float gravity = 0.0f; // world units per second squared, downwards
    Sprite sprite;

    void Play();
    // Stops emitting; live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    bool isPlaying() const noexcept { return m_playing; }
    bool isEmitting() const noexcept { return m_emitting; }
    const std::vector<Particle>& particles() const noexcept { return m_particles; }

    void Update() override;
    void OnDisable() override { Stop(true); }

private:
    void Burst();

    std::vector<Particle> m_particles;
    float m_elapsed = 0.0f;
    bool m_playing = false;
    bool m_emitting = false;
};

} // namespace tessivane
