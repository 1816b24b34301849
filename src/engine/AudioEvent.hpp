#pragma once

// AudioEvent: one thing an AudioSource asked the mixer to do. The front end
// drains AudioEvents each frame and plays what they say; tests read them to
// know what the player would hear.

#include <cstdint>
#include <string>

namespace tessivane {

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop };

    Kind kind = Kind::Play;
    std::uint64_t source = 0; // AudioSource::id()
    std::string clip;         // clip name (empty for Stop)
    float volume = 1.0f;      // already multiplied by the one-shot scale; 0 when muted
    float pitch = 1.0f;
    bool loop = false;
};

} // namespace tessivane
