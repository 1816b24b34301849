/*
 * Mirrors the client's current ad into the panel's texts once per Update, holding no ad state of
 * its own. Close only passes the request on; the panel disappears at the next Update, when
 * showing() is empty.
 */
#include "platform/HouseAdPanel.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

#include <cmath>

namespace tessivane {

void HouseAdPanel::Update() {
    const bool shown = client != nullptr && client->showing().has_value();
    if (panel != nullptr && panel->activeSelf() != shown) {
        panel->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    const AdPresentation& ad = *client->showing();
    if (title != nullptr) {
        title->text = ad.title;
    }
    if (body != nullptr) {
        body->text = ad.text;
    }
    if (countdown != nullptr) {
        // Rounded up, so 4.2 seconds left reads 5 and the count does not reach 0 while time
        // remains.
        const int seconds = static_cast<int>(std::ceil(ad.secondsLeft));
        if (ad.format == AdFormat::Rewarded) {
            countdown->text =
                ad.rewardEarned ? "Reward earned!" : "Reward in " + std::to_string(seconds) + " s";
        } else {
            countdown->text = ad.rewardEarned ? "Thanks for watching!"
                                              : "Ad ends in " + std::to_string(seconds) + " s";
        }
    }
}

void HouseAdPanel::Close() {
    if (client != nullptr) {
        client->Close();
    }
}

} // namespace tessivane
