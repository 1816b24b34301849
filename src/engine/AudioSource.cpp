/*
 * Turns play and stop calls into queued events and tracks the current clip's position by frame
 * time. One-shots leave that position alone, so they never affect isPlaying.
 */
#include "engine/AudioSource.hpp"

#include "engine/AudioEvents.hpp"
#include "engine/Time.hpp"

namespace tessivane {

namespace {

std::uint64_t NextSourceId() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

AudioSource::AudioSource() : m_id(NextSourceId()) {}

// A copy gets its own id, so its events can be told from the original's, and it starts out not
// playing at time 0.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch),
      loop(other.loop), mute(other.mute), playOnAwake(other.playOnAwake), m_id(NextSourceId()) {}

void AudioSource::Play() {
    if (clip == nullptr || !isActiveAndEnabled()) {
        return;
    }
    m_time = 0.0f;
    m_playing = true;
    AudioEvents::Push(
        {AudioEvent::Kind::Play, m_id, clip->name, EffectiveVolume(1.0f), pitch, loop});
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        return;
    }
    AudioEvents::Push({AudioEvent::Kind::PlayOneShot, m_id, oneShot.name,
                       EffectiveVolume(volumeScale), pitch, false});
}

void AudioSource::Stop() {
    // No Stop event is sent for a source that is idle, so disabling one stays silent in the queue.
    if (!m_playing) {
        return;
    }
    m_playing = false;
    m_time = 0.0f;
    AudioEvents::Push({AudioEvent::Kind::Stop, m_id, {}, 0.0f, pitch, false});
}

void AudioSource::Awake() {
    if (playOnAwake && enabled) {
        Play();
    }
}

void AudioSource::Update() {
    if (!m_playing || clip == nullptr) {
        return;
    }
    // Pitch scales the speed: a 3 second clip at pitch 1.5 ends after 2 seconds. Zero or negative
    // pitch holds the position.
    m_time += Time::deltaTime() * (pitch > 0.0f ? pitch : 0.0f);
    if (m_time < clip->length) {
        return;
    }
    // A clip of length 0 would never leave the loop below, so it ends even when set to loop.
    // Otherwise whole lengths are taken off: 1.2 in a 0.5 second clip becomes 0.2.
    if (loop && clip->length > 0.0f) {
        while (m_time >= clip->length) {
            m_time -= clip->length;
        }
    } else {
        m_playing = false; // ended by itself: the mixer knows the length too
        m_time = 0.0f;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace tessivane
