#pragma once

// StatisticsUpdater: keeps the statistics panel current by asking the text
// display to rewrite it every frame while this component is active.

#include "engine/Component.hpp"

namespace tessivane {

class TextManager;

class StatisticsUpdater : public Component {
public:
    TextManager* _textManager = nullptr; // set by the scene builder

    void Update() override;
};

} // namespace tessivane
