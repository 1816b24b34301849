/*
 * Resets the bonus menu once when the time reaches exactly zero, and rearms when time is left
 * again.
 */
#include "rewards/CheckBonusColor.hpp"

#include "rewards/BonusTimer.hpp"

namespace tessivane {

void CheckBonusColor::Update() {
    if (bonus == nullptr) {
        return;
    }
    if (bonus->timeRemaining == 0.0 && !hasReset) {
        bonus->ResetBonus();
        hasReset = true;
    } else if (bonus->timeRemaining > 0.0 && hasReset) {
        hasReset = false;
    }
}

} // namespace tessivane
