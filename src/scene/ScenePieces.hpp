#pragma once

// ScenePieces: the small vocabulary the main scene is written in (labels,
// pictures, rounded cards, buttons with captions, icons, input fields) and
// the colour scheme they share, so every screen region looks alike.

#include "engine/Color.hpp"
#include "engine/Text.hpp"
#include "engine/TextAnchor.hpp"
#include "scene/Into.hpp"
#include "scene/SceneNode.hpp"

#include <string>

namespace tessivane::pieces {

// --- the colour scheme ---
namespace palette {
inline constexpr Color kSky{0.45f, 0.74f, 0.95f};
inline constexpr Color kNavy{0.12f, 0.16f, 0.32f};
inline constexpr Color kNavyDeep{0.07f, 0.10f, 0.22f};
inline constexpr Color kCream{0.99f, 0.97f, 0.92f};
inline constexpr Color kCard{1.0f, 1.0f, 1.0f};
inline constexpr Color kCardBlue{0.90f, 0.95f, 1.0f};
inline constexpr Color kInk{0.14f, 0.16f, 0.24f};
inline constexpr Color kMuted{0.42f, 0.45f, 0.54f};
inline constexpr Color kGold{1.0f, 0.84f, 0.25f};
inline constexpr Color kOrange{0.98f, 0.56f, 0.18f};
inline constexpr Color kGreen{0.26f, 0.72f, 0.38f};
inline constexpr Color kDeepGreen{0.13f, 0.55f, 0.27f};
inline constexpr Color kPurple{0.45f, 0.38f, 0.90f};
inline constexpr Color kTrack{0.86f, 0.88f, 0.92f};
inline constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kWhite = Color::white();
} // namespace palette

struct TextStyle {
    int size = 40;
    Color color = palette::kInk;
    TextAnchor align = TextAnchor::MiddleCenter;
    bool bold = false;
};

inline TextStyle Bold(int size, Color color = palette::kInk,
                      TextAnchor align = TextAnchor::MiddleCenter) {
    return {size, color, align, true};
}
inline TextStyle Plain(int size, Color color = palette::kInk,
                       TextAnchor align = TextAnchor::MiddleCenter) {
    return {size, color, align, false};
}

// An empty rectangle at (x, y) of the parent.
SceneNode Box(std::string name, float x, float y, float width, float height);
// A text that shrinks to fit its rectangle.
SceneNode Label(std::string name, float x, float y, float width, float height, std::string text,
                TextStyle style);
// A solid rectangle.
SceneNode Panel(std::string name, float x, float y, float width, float height, Color color);
// A rounded card.
SceneNode Card(std::string name, float x, float y, float width, float height, Color color);
// A disc.
SceneNode Disc(std::string name, float x, float y, float size, Color color);
// A badge: a small red disc that marks something new on a button; hidden
// until NotificationHandler shows it. It lets taps through.
SceneNode Badge(std::string name, float x, float y);
// An emoji picture that keeps its shape; it lets taps through.
SceneNode Icon(std::string name, float x, float y, float size, std::string glyph);
// A picture the game fills in (avatar, product, floor).
SceneNode Picture(std::string name, float x, float y, float width, float height);
// A rounded button whose caption is the child `name + "Caption"`.
SceneNode CaptionButton(const std::string& name, float x, float y, float width, float height,
                        std::string caption, Color color, int fontSize = 44);
// A buy button: fades as a group; its caption `priceName` shows the price
// and is bound into `price`.
SceneNode BuyButton(const std::string& name, float x, float y, std::string priceName, Color color,
                    const BindingTarget<Text>& price);
// A rounded white text input.
SceneNode Input(std::string name, float x, float y, std::string placeholder);

} // namespace tessivane::pieces
