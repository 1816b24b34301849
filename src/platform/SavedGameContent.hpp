#pragma once

// SavedGameContent: one version of a saved game as its file holds it: the
// metadata, the PNG cover (empty: none) and the game's bytes (absent: the
// slot was created but nothing has been written to it yet).

#include "platform/SavedGameMetadata.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tessivane {

struct SavedGameContent {
    SavedGameMetadata metadata;
    std::vector<std::uint8_t> pngCover;
    std::optional<std::vector<std::uint8_t>> data;
};

} // namespace tessivane
