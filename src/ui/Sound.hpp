#pragma once

// Sound: one entry of the authored sound list. The manager gives each entry
// its own audio source when it is created; `source` points at it from then
// on (it is owned by the manager's object). The source plays `clip` by
// address, so the list must not be resized once the manager has woken.

#include "engine/AudioClip.hpp"

#include <string>

namespace tessivane {

class AudioSource;

struct Sound {
    AudioClip clip;
    std::string name; // for lookups by name; several entries may share one
    bool loop = false;
    float volume = 1.0f; // 0-1: the source's volume when it is made
    float pitch = 1.0f;  // 0.1-3
    AudioSource* source = nullptr;
};

} // namespace tessivane
