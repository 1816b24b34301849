/*
 * Passes each frame's update on to the text manager, if one is set.
 */
#include "ui/StatisticsUpdater.hpp"

#include "ui/TextManager.hpp"

namespace tessivane {

void StatisticsUpdater::Update() {
    if (_textManager != nullptr) {
        _textManager->StatisticsUpdate();
    }
}

} // namespace tessivane
