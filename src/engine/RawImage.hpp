#pragma once

// RawImage: a UI picture showing a rectangle of a texture (uvRect, in 0..1
// texture coordinates); moving uvRect scrolls a tiled background. Data only.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Rect.hpp"

#include <string>

namespace tessivane {

class RawImage final : public Component {
public:
    std::string texture; // the texture's name
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    Color color = Color::white();
};

} // namespace tessivane
