#pragma once

// AudioMixer: plays what the game's audio sources ask for. The main thread
// hands it the frame's audio events and the sources' current volumes; the
// output (an audio device's thread, a browser's audio callback) pulls mixed
// stereo samples. Without an output (a headless run) it mixes nothing but
// still follows the events, so what is playing can be inspected.
//
// A Play replaces what its source was playing; a one-shot overlaps and
// keeps the volume it started with; a Stop ends the source's own voice.

#include "engine/AudioEvent.hpp"
#include "engine/ClipDescription.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessivane {

class Scene;

class AudioMixer {
public:
    using ClipSamples = std::map<std::string, std::vector<float>, std::less<>>;

    AudioMixer(ClipSamples clips, int sampleRate);
    // A mixer with every clip synthesised from its description.
    static std::unique_ptr<AudioMixer>
    ForClips(const std::map<std::string, ClipDescription, std::less<>>& clips);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    AudioMixer(AudioMixer&&) = delete;
    AudioMixer& operator=(AudioMixer&&) = delete;
    ~AudioMixer() = default;

    void Apply(const std::vector<AudioEvent>& events);
    // Takes the frame's audio events and the volumes of the scene's sources.
    void Follow(const Scene& scene);
    // The current volume of every source (0 when muted), by source id.
    void SetSourceVolumes(const std::unordered_map<std::uint64_t, float>& volumes);

    int sampleRate() const noexcept { return m_sampleRate; }
    // Mixes `frames` stereo frames into `out` (interleaved, overwritten).
    void Mix(float* out, std::size_t frames);

    std::size_t voiceCount() const;
    bool IsPlaying(std::uint64_t source) const;
    // Clip names asked for that have no samples (each once).
    const std::vector<std::string>& missingClips() const noexcept { return m_missing; }

private:
    struct Voice {
        std::uint64_t source = 0;
        const std::vector<float>* samples = nullptr;
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool tracked = true; // follows its source's volume; one-shots do not
    };

    const std::vector<float>* SamplesOf(const std::string& clip);

    ClipSamples m_clips;
    int m_sampleRate;
    std::vector<Voice> m_voices;
    std::unordered_map<std::uint64_t, float> m_volumes;
    std::vector<std::string> m_missing;
    mutable std::mutex m_mutex;
};

} // namespace tessivane
