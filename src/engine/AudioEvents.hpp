#pragma once

// AudioEvents: the queue between the audio sources and the mixer of the
// front end. Sources push; the mixer drains once per frame.

#include "engine/AudioEvent.hpp"

#include <vector>

namespace tessivane {

class AudioEvents {
public:
    static void Push(AudioEvent event);
    // Everything pushed since the last drain, oldest first.
    static std::vector<AudioEvent> Drain();
    static const std::vector<AudioEvent>& Pending();
    static void Reset();
};

} // namespace tessivane
