/*
 * Play and looping add particles through Burst, and Update moves, fades and removes them. Emitting
 * and playing are separate states: emission may be over while the last particles still live, and
 * playing ends once both are done.
 */
#include "engine/ParticleSystem.hpp"

#include "engine/Random.hpp"
#include "engine/Time.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane {

void ParticleSystem::Play() {
    m_playing = true;
    m_emitting = true;
    m_elapsed = 0.0f;
    Burst();
}

void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    if (clear) {
        m_particles.clear();
    }
    // Depends on the clearing above: with clear, playing ends at once; without it, Update goes on
    // until the last particle expires.
    m_playing = !m_particles.empty();
}

void ParticleSystem::Burst() {
    const Vector3 origin = transform().position;
    for (int i = 0; i < burstCount; ++i) {
        const float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        Particle particle;
        particle.position = origin;
        particle.velocity = Vector3{std::cos(angle), std::sin(angle), 0.0f} * startSpeed;
        particle.lifetime = startLifetime;
        particle.size = startSize;
        particle.color = startColor;
        m_particles.push_back(particle);
    }
}

void ParticleSystem::Update() {
    if (!m_playing) {
        return;
    }
    const float dt = Time::deltaTime();
    for (Particle& particle : m_particles) {
        particle.age += dt;
        // Velocity changes before position, so each step already moves with the new speed.
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
        // Alpha falls linearly with age: at age 0.2 of a 0.8 lifetime, 0.75 of the start alpha
        // remains.
        const float left = 1.0f - particle.age / particle.lifetime;
        particle.color.a = startColor.a * std::clamp(left, 0.0f, 1.0f);
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_emitting) {
        m_elapsed += dt;
        if (m_elapsed >= duration) {
            if (loop) {
                // Keeps the overshoot so the rhythm doesn't drift: 1.05 elapsed of a duration of
                // 1.0 carries 0.05 over.
                m_elapsed -= duration;
                Burst();
            } else {
                m_emitting = false;
            }
        }
    }
    m_playing = m_emitting || !m_particles.empty();
}

} // namespace tessivane
