#pragma once

// SavedGameMetadataUpdate: the changes a commit makes to a saved game's
// metadata. Fields left unset keep their stored value.
//
//     SavedGameMetadataUpdate update = SavedGameMetadataUpdate::Builder()
//         .WithUpdatedPlayedTime(TimeSpan())
//         .WithUpdatedDescription("Saved Game at ...")
//         .WithUpdatedPngCoverImage(png)
//         .Build();

#include "base/TimeSpan.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessivane {

struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<TimeSpan> playedTime;
    std::optional<std::vector<std::uint8_t>> pngCoverImage;
    std::optional<std::string> summary;

    class Builder;
};

class SavedGameMetadataUpdate::Builder {
public:
    Builder& WithUpdatedDescription(std::string text) {
        m_update.description = std::move(text);
        return *this;
    }
    Builder& WithUpdatedPlayedTime(TimeSpan played) {
        m_update.playedTime = played;
        return *this;
    }
    Builder& WithUpdatedPngCoverImage(std::vector<std::uint8_t> png) {
        m_update.pngCoverImage = std::move(png);
        return *this;
    }
    Builder& WithUpdatedSummary(std::string text) {
        m_update.summary = std::move(text);
        return *this;
    }
    SavedGameMetadataUpdate Build() { return std::move(m_update); }

private:
    SavedGameMetadataUpdate m_update;
};

} // namespace tessivane
