#pragma once

// AudioSource: a voice that plays clips. Play starts its clip (replacing
// what it played), PlayOneShot adds a sound that overlaps and is not
// tracked, Stop ends the clip. isPlaying follows frame time: a clip that
// does not loop ends after its length divided by the pitch. Everything is
// reported to the mixer through AudioEvents; the mixer reads volume and
// mute from the source each frame while its clip plays.

#include "engine/AudioClip.hpp"
#include "engine/Component.hpp"

#include <cstdint>

namespace tessivane {

class AudioSource : public Component {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    AudioSource(AudioSource&&) = delete;
    AudioSource& operator=(AudioSource&&) = delete;
    ~AudioSource() override = default;

    const AudioClip* clip = nullptr; // not owned: the scene's sound list
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const noexcept { return m_playing; }
    // Seconds into the clip.
    float time() const noexcept { return m_time; }
    std::uint64_t id() const noexcept { return m_id; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    float EffectiveVolume(float scale) const { return mute ? 0.0f : volume * scale; }

    std::uint64_t m_id;
    float m_time = 0.0f;
    bool m_playing = false;
};

} // namespace tessivane
