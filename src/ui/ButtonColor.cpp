/*
 * Sets the colour of the neighbouring Image, or does nothing without one.
 */
#include "ui/ButtonColor.hpp"

#include "engine/Image.hpp"

namespace tessivane {

void ButtonColor::Paint(Color color) const {
    if (auto* picture = GetComponent<Image>()) {
        picture->color = color;
    }
}

} // namespace tessivane
