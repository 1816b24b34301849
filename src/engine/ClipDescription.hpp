#pragma once

// ClipDescription: how to synthesize one sound of the sound list, so that
// the repository holds no recorded audio. A clip is a sequence of notes on
// one waveform; every note is shaped by the same short envelope (a linear
// rise over `attack` seconds at its start and a fall over `release` seconds
// at its end, both within the note) and scaled by `gain`. A note of 0 Hz is
// a rest. For the noise waveform the frequency is the cut-off of the
// low-pass filter that colours the noise.

#include <optional>
#include <string_view>
#include <vector>

namespace tessivane {

struct ClipDescription {
    enum class Wave { Sine, Square, Triangle, Sawtooth, Noise };

    struct Note {
        float hz = 0.0f;      // 0: silence
        float seconds = 0.0f; // above 0
    };

    static constexpr float MaximumHz = 20000.0f;
    static constexpr float MaximumNoteSeconds = 10.0f;
    static constexpr float MaximumEnvelopeSeconds = 1.0f;

    Wave wave = Wave::Sine;
    float gain = 1.0f;    // 0-1
    float attack = 0.0f;  // seconds
    float release = 0.0f; // seconds
    std::vector<Note> notes;

    // The clip's length: the notes one after the other.
    float Length() const {
        float total = 0.0f;
        for (const Note& note : notes) {
            total += note.seconds;
        }
        return total;
    }

    static std::optional<Wave> WaveNamed(std::string_view name) {
        if (name == "sine") {
            return Wave::Sine;
        }
        if (name == "square") {
            return Wave::Square;
        }
        if (name == "triangle") {
            return Wave::Triangle;
        }
        if (name == "sawtooth") {
            return Wave::Sawtooth;
        }
        if (name == "noise") {
            return Wave::Noise;
        }
        return std::nullopt;
    }
};

} // namespace tessivane
