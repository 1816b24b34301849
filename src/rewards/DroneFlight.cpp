#include "rewards/DroneFlight.hpp"

#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "ui/AudioManager.hpp"

namespace tessivane {

// gameManager is not copied: it stays null until the copy's own Start finds it.
DroneFlight::DroneFlight(const DroneFlight& other)
    : Component(other), time(other.time), tapReward(other.tapReward) {}

void DroneFlight::Awake() {
    if (auto* button = gameObject()->GetComponent<Button>()) {
        button->onClick.AddListener([this] { OpenPopUp(tapReward); });
    }
}

void DroneFlight::Start() {
    gameManager = scene()->FindObjectOfType<GameManager>();
    if (!GameData::dataInstance().gameInfo.tutorialFinised) {
        Leave();
    }
}

void DroneFlight::FixedUpdate() {
    ++time;
    transform().position.x += kStepDistance;
    if (time > kLastStep) {
        // The looping hum leaves with the drone, unless another drone of
        // its kind is still on its way (they share one sound).
        if (!AnotherOfItsKindFlies()) {
            StopSound();
        }
        scene()->Destroy(gameObject());
    }
}

bool DroneFlight::AnotherOfItsKindFlies() const {
    for (const DroneFlight* other : scene()->FindObjectsOfType<DroneFlight>()) {
        if (other != this && other->soundName() == soundName()) {
            return true;
        }
    }
    return false;
}

void DroneFlight::OpenPopUp(std::int32_t index) {
    // One flight brings one present: the caught drone leaves with it, so a
    // second tap on it cannot open (and pay) another.
    if (m_caught) {
        return;
    }
    m_caught = true;
    StopSound();
    const std::int32_t quantity = DrawQuantity(index);
    if (gameManager != nullptr) {
        gameManager->OpenDronePopUp(quantity, index);
    }
    GameInformation& info = GameData::dataInstance().gameInfo;
    info.droneCounter = SaturatingAdd(info.droneCounter, 1);
    scene()->Destroy(gameObject());
}

void DroneFlight::Leave() {
    StopSound();
    scene()->Destroy(gameObject());
}

void DroneFlight::StopSound() const {
    if (AudioManager::audioInstance != nullptr) {
        AudioManager::audioInstance->Stop(soundName());
    }
}

} // namespace tessivane
