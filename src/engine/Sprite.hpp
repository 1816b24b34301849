#pragma once

// Sprite: a named picture. Pictures are glyphs of a colour emoji font, so a
// sprite is the name the scene data uses for it and the glyph text the
// front end draws. An empty sprite is "no picture".

#include <string>

namespace tessivane {

struct Sprite {
    std::string name;
    std::string glyph;

    bool empty() const noexcept { return name.empty() && glyph.empty(); }
    bool operator==(const Sprite&) const = default;
};

} // namespace tessivane
