/*
 * Each frame sets the image's alpha to opacity times the text's clamped alpha: 0.8 and 0.5 give
 * 0.4.
 */
#include "scene/TextBacking.hpp"

#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"

#include <algorithm>

namespace tessivane {

void TextBacking::Update() {
    auto* image = gameObject()->GetComponent<Image>();
    if (image == nullptr || text == nullptr) {
        return;
    }
    const float shown = text->text.empty() ? 0.0f : std::clamp(text->color.a, 0.0f, 1.0f);
    image->color.a = opacity * shown;
}

} // namespace tessivane
