#pragma once

// SoundList: the authored sound list (data/sounds.json) and the clips its
// entries play.
//
//   {"clips":  {"tap": {"wave": "sine", "gain": 0.5, "attack": 0.002,
//                       "release": 0.04, "notes": [[880, 0.05]]}, ...},
//    "sounds": [{"name": "Click", "clip": "tap", "loop": false,
//                "volume": 0.8, "pitch": 1.0}, ...]}
//
// Entries are played by index and by name, so the list keeps the indices
// the game plays (at least MinimumCount entries) and holds the entries
// looked up by name. Several entries may share a name or a clip. Any fault
// throws UiDataError naming the field and the value.

#include "engine/ClipDescription.hpp"
#include "ui/Sound.hpp"

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class SoundList {
public:
    static constexpr std::size_t MinimumCount = 23;
    // Entries the game looks up by name.
    static constexpr std::array<std::string_view, 2> RequiredNames = {"DroneSound",
                                                                      "GoldenDroneSound"};

    struct Entry {
        std::string name;
        std::string clip; // key into clips
        bool loop = false;
        float volume = 1.0f; // 0-1
        float pitch = 1.0f;  // 0.1-3
    };

    std::map<std::string, ClipDescription, std::less<>> clips;
    std::vector<Entry> entries;

    static SoundList LoadFile(const std::filesystem::path& path);
    // `source` names the text in error messages.
    static SoundList LoadText(std::string_view text, const std::string& source);

    // The entries as the audio manager holds them, each clip named by its
    // key and lasting as long as its notes.
    std::vector<Sound> MakeSounds() const;
};

} // namespace tessivane
