#pragma once

// TextBacking: a picture behind a transient text, shown only while the text
// is: each frame its opacity follows the text's, so a text that fades out
// takes its background with it, and an empty text has none.

#include "engine/Component.hpp"

namespace tessivane {

class Text;

class TextBacking : public Component {
public:
    Text* text = nullptr; // the text it backs
    float opacity = 1.0f; // the picture's opacity while the text is fully shown

    void Update() override;
};

} // namespace tessivane
