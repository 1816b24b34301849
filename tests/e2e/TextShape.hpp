#pragma once

// TextShape: the shape of a line of text as the game's text font draws it,
// measured by rendering it here with SDL_ttf. A screenshot's text is
// compared with it by the width-to-height ratio of its ink, which does not
// depend on the size the label fitted the text to.

#include <string>

namespace tessivane::e2e {

class TextShape {
public:
    // Width / height of the ink of `text` in DejaVu Sans, drawn at the size
    // whose ink is closest to `inkHeight` pixels tall (small sizes are
    // hinted to other shapes than large ones).
    static double InkAspect(const std::string& text, bool bold, int inkHeight);

private:
    struct Ink {
        int width = 0;
        int height = 0;
    };
    static Ink Measure(const std::string& text, bool bold, int pointSize);
};

} // namespace tessivane::e2e
