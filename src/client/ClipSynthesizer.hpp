#pragma once

// ClipSynthesizer: turns a clip description (notes on one waveform with a
// short envelope) into mono float samples, so that the game ships no
// recorded sound. Deterministic: the noise generator has a fixed seed.

#include "engine/ClipDescription.hpp"

#include <vector>

namespace tessivane {

class ClipSynthesizer {
public:
    explicit ClipSynthesizer(int sampleRate = 44100) : m_sampleRate(sampleRate) {}

    std::vector<float> Synthesize(const ClipDescription& clip) const;
    int sampleRate() const noexcept { return m_sampleRate; }

private:
    void AppendNote(std::vector<float>& out, const ClipDescription& clip,
                    const ClipDescription::Note& note, std::uint32_t& noiseState,
                    float& lowPass) const;

    int m_sampleRate;
};

} // namespace tessivane
