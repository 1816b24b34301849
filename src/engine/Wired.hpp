#pragma once

// Show / Write: a component's references to scene objects and texts stay
// empty where the scene does not build that part; these act on a wired
// reference and do nothing on an empty one.

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

#include <string>
#include <utility>

namespace tessivane::wired {

inline void Show(GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

inline void Write(Text* target, std::string value) {
    if (target != nullptr) {
        target->text = std::move(value);
    }
}

} // namespace tessivane::wired
