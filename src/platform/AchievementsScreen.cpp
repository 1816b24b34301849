/*
 * Shows the achievement states from services as text rows with a summary line. Update matches the
 * panel to the open flag and, while it is open, fills the texts from a fresh list on each call.
 * Close only passes the request to services; the panel itself is switched in Update.
 */
#include "platform/AchievementsScreen.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

namespace tessivane {

void AchievementsScreen::Update() {
    const bool open = services != nullptr && services->achievementsScreenOpen();
    if (panel != nullptr && panel->activeSelf() != open) {
        panel->SetActive(open);
    }
    if (!open) {
        return;
    }
    const std::vector<AchievementState> states = services->Achievements();
    std::size_t unlocked = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AchievementState& state = states[i];
        unlocked += state.unlockedAt ? 1 : 0;
        // States beyond the available rows are not shown but still count in the summary.
        if (i < rows.size() && rows[i] != nullptr) {
            rows[i]->text = (state.unlockedAt ? "🏆 " : "🔒 ") + state.title +
                            (state.unlockedAt ? "  (" + state.unlockedAt->ToString() + ")" : "");
        }
    }
    if (summary != nullptr) {
        summary->text =
            std::to_string(unlocked) + " of " + std::to_string(states.size()) + " unlocked";
    }
}

void AchievementsScreen::Close() {
    if (services != nullptr) {
        services->CloseAchievementsUI();
    }
}

} // namespace tessivane
