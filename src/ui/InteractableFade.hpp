#pragma once

// InteractableFade: shows whether the button it sits on can be used, by the
// opacity of the button's canvas group (full when usable, faded when not).

#include "engine/Component.hpp"

namespace tessivane {

class InteractableFade : public Component {
public:
    static constexpr float kUnusableAlpha = 0.5f;

    void Update() override;
};

} // namespace tessivane
