#pragma once

// ButtonColor: recolours the picture of the control it sits on, for
// controls and animations that signal a state by colour.

#include "engine/Color.hpp"
#include "engine/Component.hpp"

namespace tessivane {

class ButtonColor : public Component {
public:
    void ColorGreen() { Paint(Color::green()); }
    void ColorYellow() { Paint(Color::yellow()); }
    void ColorWhite() { Paint(Color::white()); }
    void ColorRed() { Paint(Color::red()); }
    void ColorBlue() { Paint(Color::blue()); }

private:
    void Paint(Color color) const;
};

} // namespace tessivane
