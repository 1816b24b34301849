/*
 * Turns queued audio events into playing voices and sums those voices into interleaved stereo
 * floats. Follow drains the events, lets Apply start and remove voices, then copies current source
 * volumes onto the tracked ones; Mix advances the voices and drops those that have ended. Both
 * sides share m_voices under m_mutex, which each step locks for itself, so Follow must not hold it
 * across its calls.
 */
#include "client/AudioMixer.hpp"

#include "client/ClipSynthesizer.hpp"
#include "engine/AudioEvents.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Scene.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane {

AudioMixer::AudioMixer(ClipSamples clips, int sampleRate)
    : m_clips(std::move(clips)), m_sampleRate(sampleRate) {}

std::unique_ptr<AudioMixer>
AudioMixer::ForClips(const std::map<std::string, ClipDescription, std::less<>>& clips) {
    const ClipSynthesizer synthesizer;
    ClipSamples samples;
    for (const auto& [name, description] : clips) {
        samples.emplace(name, synthesizer.Synthesize(description));
    }
    return std::make_unique<AudioMixer>(std::move(samples), synthesizer.sampleRate());
}

void AudioMixer::Follow(const Scene& scene) {
    Apply(AudioEvents::Drain());
    if (voiceCount() == 0) {
        return; // nothing plays: no volumes to follow
    }
    std::unordered_map<std::uint64_t, float> volumes;
    // The game makes its sources as AudioSource itself, never a kind of it.
    for (const AudioSource* source : scene.FindObjectsOfExactType<AudioSource>(true)) {
        // Muting only zeroes the volume: Mix still advances the voice, so after unmuting it is
        // heard from where it would have been.
        volumes[source->id()] = source->mute ? 0.0f : source->volume;
    }
    SetSourceVolumes(volumes);
}

// Voices keep the returned pointer, so an entry of m_clips must stay in place while a voice plays
// it. An unknown name is recorded once in m_missing, however often it is requested.
const std::vector<float>* AudioMixer::SamplesOf(const std::string& clip) {
    if (auto found = m_clips.find(clip); found != m_clips.end()) {
        return &found->second;
    }
    if (std::find(m_missing.begin(), m_missing.end(), clip) == m_missing.end()) {
        m_missing.push_back(clip);
    }
    return nullptr;
}

void AudioMixer::Apply(const std::vector<AudioEvent>& events) {
    const std::lock_guard lock(m_mutex);
    for (const AudioEvent& event : events) {
        if (event.kind != AudioEvent::Kind::PlayOneShot) {
            // Play replaces the source's tracked voice, even when the new clip turns out to be
            // missing or empty; one-shots are untracked and play on through both Play and Stop.
            std::erase_if(m_voices, [&event](const Voice& voice) {
                return voice.tracked && voice.source == event.source;
            });
        }
        if (event.kind == AudioEvent::Kind::Stop) {
            continue;
        }
        const std::vector<float>* samples = SamplesOf(event.clip);
        // An empty clip must not become a voice, as Mix would take fmod by a length of zero when
        // looping.
        if (samples == nullptr || samples->empty()) {
            continue;
        }
        Voice voice;
        voice.source = event.source;
        voice.samples = samples;
        voice.volume = event.volume;
        // A zero pitch would never reach the end, and a negative one would index before the first
        // sample.
        voice.pitch = event.pitch > 0.0f ? event.pitch : 1.0f;
        voice.loop = event.loop && event.kind == AudioEvent::Kind::Play;
        voice.tracked = event.kind == AudioEvent::Kind::Play;
        m_voices.push_back(voice);
    }
}

void AudioMixer::SetSourceVolumes(const std::unordered_map<std::uint64_t, float>& volumes) {
    const std::lock_guard lock(m_mutex);
    for (Voice& voice : m_voices) {
        if (!voice.tracked) {
            continue;
        }
        // A source absent from the map leaves its voice at the last volume.
        if (auto found = volumes.find(voice.source); found != volumes.end()) {
            voice.volume = found->second;
        }
    }
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    const std::lock_guard lock(m_mutex);
    for (Voice& voice : m_voices) {
        const std::vector<float>& samples = *voice.samples;
        const auto length = static_cast<double>(samples.size());
        for (std::size_t i = 0; i < frames; ++i) {
            if (voice.position >= length) {
                if (!voice.loop) {
                    break;
                }
                // Keeps the fractional overshoot: with length 4, position 4.5 wraps to 0.5.
                voice.position = std::fmod(voice.position, length);
            }
            const float sample = samples[static_cast<std::size_t>(voice.position)] * voice.volume;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            // Pitch is the step in samples per frame: at 1.5, positions 0, 1.5 and 3 read samples
            // 0, 1 and 3.
            voice.position += voice.pitch;
        }
    }
    std::erase_if(m_voices, [](const Voice& voice) {
        return !voice.loop && voice.position >= static_cast<double>(voice.samples->size());
    });
    // Clamping waits for the full sum, so 0.8 + 0.7 - 0.6 gives 0.9 rather than 0.4.
    for (std::size_t i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

std::size_t AudioMixer::voiceCount() const {
    const std::lock_guard lock(m_mutex);
    return m_voices.size();
}

bool AudioMixer::IsPlaying(std::uint64_t source) const {
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [source](const Voice& voice) {
        return voice.tracked && voice.source == source;
    });
}

} // namespace tessivane
