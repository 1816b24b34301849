/*
 * Runs a countdown that Show refills and Update drains by frame time, hiding the banner in the
 * frame that uses it up.
 */
#include "ui/Notice.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"

namespace tessivane {

void Notice::Show(const std::string& text) {
    if (message != nullptr) {
        message->text = text;
    }
    if (banner != nullptr) {
        banner->SetActive(true);
    }
    m_left = ShownSeconds;
}

void Notice::Update() {
    if (m_left <= 0.0f) {
        return;
    }
    m_left -= Time::deltaTime();
    if (m_left <= 0.0f && banner != nullptr) {
        banner->SetActive(false);
    }
}

const std::string& Notice::shownText() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return message != nullptr && showing() ? message->text : none;
}

} // namespace tessivane
