#pragma once

// Modal: a full-canvas dark shade that holds a card; the shade takes the
// taps that miss the card, so nothing below reacts. Starts hidden.

#include "scene/ScenePieces.hpp"

#include <string>
#include <utility>
#include <vector>

namespace tessivane::pieces {

inline SceneNode Modal(std::string name, std::string cardName, float width, float height,
                       Color card, std::vector<SceneNode> contents) {
    return Panel(std::move(name), 0.0f, 0.0f, 1080.0f, 1920.0f, palette::kShade)
        .Inactive()
        .Child(Card(std::move(cardName), 0.0f, 0.0f, width, height, card)
                   .Children(std::move(contents)));
}

} // namespace tessivane::pieces
