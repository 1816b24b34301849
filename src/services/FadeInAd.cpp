/*
 * Reveals the panel's objects through overlapping timed routines: at 60 frames per second and a
 * one-second wait, about sixty are pending at once.
 */
#include "services/FadeInAd.hpp"

#include "engine/GameObject.hpp"
#include "engine/WaitForSeconds.hpp"

namespace tessivane {

void FadeInAd::Update() {
    StartCoroutine(FadeIn());
}

Routine FadeInAd::FadeIn() {
    co_await WaitForSeconds{timeToFade};
    for (GameObject* shown : {gameIcon, nameText, playButton, storeButton}) {
        if (shown != nullptr) {
            shown->SetActive(true);
        }
    }
}

} // namespace tessivane
