#pragma once

// AudioClip: a named sound of a known length. The sounds themselves are
// made by the front end (synthesized at start); the game only names them.

#include <string>

namespace tessivane {

struct AudioClip {
    std::string name;
    float length = 0.0f; // seconds

    bool operator==(const AudioClip&) const = default;
};

} // namespace tessivane
