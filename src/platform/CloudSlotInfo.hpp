#pragma once

// CloudSlotInfo: what the saved-games server tells about one version of a
// slot, as its JSON has it (docs/sync.md), summary included.

#include "platform/SavedGameMetadata.hpp"
#include "platform/SavedGameSummary.hpp"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace tessivane {

struct CloudSlotInfo {
    std::string name;
    std::int64_t version = 0;
    std::string description;
    std::int64_t playedTimeTicks = 0;
    std::int64_t savedAtMs = 0;
    std::string device;
    std::int64_t coverBytes = 0;
    SavedGameSummary summary;

    // Nothing when `json` is not a slot's metadata.
    static std::optional<CloudSlotInfo> FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;
    // As the game's saved-game requests tell it (not yet open).
    SavedGameMetadata Metadata() const;
};

} // namespace tessivane
