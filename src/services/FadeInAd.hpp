#pragma once

// FadeInAd: reveals the contents of an ad panel a moment after it opens:
// every frame it starts a routine that waits timeToFade seconds and then
// activates the game icon, the name text, the play button and the store
// button. So they appear timeToFade seconds after the component's first
// frame, and are activated again every frame after that while it is live.

#include "engine/Component.hpp"

namespace tessivane {

class FadeInAd : public Component {
public:
    GameObject* gameIcon = nullptr;
    GameObject* nameText = nullptr;
    GameObject* playButton = nullptr;
    GameObject* storeButton = nullptr;
    float timeToFade = 1.0f;

    void Update() override;

private:
    Routine FadeIn();
};

} // namespace tessivane
