#pragma once

// The shape shared by the rows of the bottom menu's upgrade pages: the
// icon on the left, the texts in the middle, the buy button on the right.

#include "economy/UpgradeScript.hpp"
#include "engine/Color.hpp"
#include "engine/TextAnchor.hpp"
#include "scene/ScenePanel.hpp"
#include "scene/ScenePieces.hpp"
#include "ui/TextManager.hpp"

#include <functional>
#include <string>
#include <utility>

namespace tessivane::pages::rows {

inline constexpr float kRowWidth = 1040.0f;
inline constexpr float kTextX = -150.0f;
inline constexpr float kTextWidth = 470.0f;
inline constexpr float kButtonX = 380.0f;
inline constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;

// The row's icon on a disc of colour `back`.
inline SceneNode RowIcon(const std::string& key, const std::string& glyph, Color back) {
    return pieces::Disc(key + "IconBack", -440.0f, 0.0f, 140.0f, back)
        .Child(pieces::Icon(key + "Icon", 0.0f, 0.0f, 96.0f, glyph));
}

using Purchase = UpgradeScript::Outcome (UpgradeScript::*)();

// What a buy button does: the purchase, and the row's warning when the
// balance was short of the price (a row at its limit shows MAX already).
inline std::function<void()> BuyAction(const SceneParts& parts, Purchase buy,
                                       std::string shortMessage) {
    return [&parts, buy, message = std::move(shortMessage)] {
        if ((parts.upgrades->*buy)() == UpgradeScript::Outcome::Unaffordable) {
            parts.texts->WarningText(message);
        }
    };
}

} // namespace tessivane::pages::rows
