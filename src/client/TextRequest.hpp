#pragma once

// TextRequest: a UI text as it is to be drawn: its words, the font size in
// output pixels and weight, the width it wraps at, its colour and how its
// lines align.

#include "client/DrawTypes.hpp"

#include <string_view>

namespace tessivane {

enum class TextAlign { Left, Center, Right };

struct TextRequest {
    std::string_view text;
    int pixelSize = 20;
    bool bold = false;
    int wrapWidth = 0; // pixels; 0: no wrapping
    Rgba color{255, 255, 255, 255};
    TextAlign align = TextAlign::Center;
};

} // namespace tessivane
