/*
 * Fills in and shows a banner, then hides it through a coroutine after shownSeconds; widgets left
 * null are skipped.
 */
#include "platform/NotificationBanner.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "engine/WaitForSeconds.hpp"

namespace tessivane {

void NotificationBanner::Start() {
    if (!pendingTitle.empty()) {
        Show(pendingTitle, pendingText);
    }
}

void NotificationBanner::Show(const std::string& heading, const std::string& body) {
    if (title != nullptr) {
        title->text = heading;
    }
    if (text != nullptr) {
        text->text = body;
    }
    if (banner != nullptr) {
        banner->SetActive(true);
    }
    // Stops the previous banner's timer, which would otherwise hide this one too early. Each Show
    // gets its full time.
    StopAllCoroutines();
    StartCoroutine(HideLater());
}

void NotificationBanner::Hide() {
    if (banner != nullptr) {
        banner->SetActive(false);
    }
}

Routine NotificationBanner::HideLater() {
    co_await WaitForSeconds{shownSeconds};
    Hide();
}

} // namespace tessivane
