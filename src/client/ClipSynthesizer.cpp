/*
 * Synthesize appends its notes one after another to a single vector, each sample being a waveform
 * or filtered noise times envelope and gain. The noise state and filter value are passed by
 * reference through all the notes, so noise runs on across their borders, while a tone starts its
 * phase anew in each note.
 */
#include "client/ClipSynthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tessivane {

namespace {

float Wave(ClipDescription::Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case ClipDescription::Wave::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
    case ClipDescription::Wave::Square:
        return cycle < 0.5 ? 1.0f : -1.0f;
    case ClipDescription::Wave::Triangle:
        // Rises from -1 at 0 to 1 at the half cycle, then falls back.
        return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case ClipDescription::Wave::Sawtooth:
        return static_cast<float>(2.0 * cycle - 1.0);
    case ClipDescription::Wave::Noise:
        break;
    }
    return 0.0f;
}

// The state must not be zero, since xorshift would then stay at zero.
float NextNoise(std::uint32_t& state) {
    // xorshift32: cheap, and the same sound every run.
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

} // namespace

void ClipSynthesizer::AppendNote(std::vector<float>& out, const ClipDescription& clip,
                                 const ClipDescription::Note& note, std::uint32_t& noiseState,
                                 float& lowPass) const {
    const auto rate = static_cast<double>(m_sampleRate);
    const auto count = static_cast<std::size_t>(std::lround(note.seconds * rate));
    // At least one sample, so the envelope never divides by zero.
    const auto attack = std::max(1.0, clip.attack * rate);
    const auto release = std::max(1.0, clip.release * rate);
    // One-pole low-pass for coloured noise; the note's pitch is its cut-off.
    const double cutoff = std::clamp(static_cast<double>(note.hz), 20.0, rate / 2.0);
    // The share of the gap to the new noise value closed per sample: about 0.13 for 1000 Hz at a
    // rate of 44100.
    const auto smoothing =
        static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate));
    for (std::size_t i = 0; i < count; ++i) {
        // A note without a pitch is a rest: it keeps its length in silence and leaves the noise
        // state alone.
        if (note.hz <= 0.0f) {
            out.push_back(0.0f);
            continue;
        }
        const auto t = static_cast<double>(i);
        // With 100 samples, an attack of 10 and a release of 20, sample 5 and sample 90 both get
        // 0.5. Where the ramps overlap in a short note, the lower one wins.
        const double envelope =
            std::min({1.0, t / attack, (static_cast<double>(count) - t) / release});
        float sample = 0.0f;
        if (clip.wave == ClipDescription::Wave::Noise) {
            lowPass += smoothing * (NextNoise(noiseState) - lowPass);
            sample = lowPass * 2.0f;
        } else {
            sample = Wave(clip.wave, t * note.hz / rate);
        }
        out.push_back(static_cast<float>(sample * envelope * clip.gain));
    }
}

std::vector<float> ClipSynthesizer::Synthesize(const ClipDescription& clip) const {
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(clip.Length() * static_cast<float>(m_sampleRate)) + 1);
    std::uint32_t noiseState = 0x9E3779B9U;
    float lowPass = 0.0f;
    for (const ClipDescription::Note& note : clip.notes) {
        AppendNote(samples, clip, note, noiseState, lowPass);
    }
    return samples;
}

} // namespace tessivane
