#pragma once

// Text: a UI text as the player sees it. Data only: the front end draws it
// in the object's canvas rectangle.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/TextAnchor.hpp"

#include <string>

namespace tessivane {

class Text final : public Component {
public:
    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    std::string text;
    Color color = Color::black();
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // With bestFit the front end shrinks the font between the two sizes so
    // the text fits its rectangle.
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
};

} // namespace tessivane
