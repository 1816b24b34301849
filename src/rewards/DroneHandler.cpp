/*
 * Runs one wait-and-spawn loop per kind of drone. Start launches both loops, which share
 * SendDrones and the random source timeToShow, yet neither waits for the other. Each pass draws a
 * delay, checks the template and the spawn point, then hands over to Spawn.
 */
#include "rewards/DroneHandler.hpp"

#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "engine/WaitForSeconds.hpp"
#include "rewards/DroneScript.hpp"
#include "rewards/GoldenDroneScript.hpp"
#include "ui/AudioManager.hpp"

namespace tessivane {

DroneHandler::DroneHandler(const DroneHandler& other)
    : Component(other), whereTo(other.whereTo), minTime(other.minTime), maxTime(other.maxTime),
      goldeMinTime(other.goldeMinTime), goldenMaxTime(other.goldenMaxTime),
      droneTemplate(other.droneTemplate), goldenDroneTemplate(other.goldenDroneTemplate) {}

void DroneHandler::Start() {
    StartCoroutine(ShouldShowDrone());
    StartCoroutine(ShowGoldenDrone());
}

Routine DroneHandler::ShouldShowDrone() {
    // SendDrones keeps its references across the waits, so it is given members and a static
    // string; a local or a temporary passed here would dangle after the first suspension.
    return SendDrones(minTime, maxTime, droneTemplate, DroneScript::kSound);
}

Routine DroneHandler::ShowGoldenDrone() {
    return SendDrones(goldeMinTime, goldenMaxTime, goldenDroneTemplate, GoldenDroneScript::kSound);
}

// The bounds are read at every wait, so a change to them takes effect with
// the next drone.
Routine DroneHandler::SendDrones(const std::int32_t& low, const std::int32_t& high,
                                 const GameObject* const& original, const std::string& sound) {
    for (;;) {
        // With bounds 5 and 8 the wait is 5, 6 or 7 seconds.
        co_await WaitForSeconds{static_cast<float>(timeToShow.Next(low, high))};
        // Checked after the wait, so wiring done meanwhile still counts. Once it fails, this
        // kind's loop ends for good.
        if (original == nullptr || whereTo == nullptr) {
            Debug::LogWarning("DroneHandler: no drone template or spawn point");
            co_return;
        }
        Spawn(*original, sound);
    }
}

void DroneHandler::Spawn(const GameObject& original, const std::string& sound) {
    const Vector3 origin = whereTo->transform.position;
    const float y = origin.y + Random::Range(-kHeightSpread, kHeightSpread);
    scene()->Instantiate(original, Vector3(origin.x, y, kDepth), whereTo);
    if (AudioManager::audioInstance != nullptr) {
        AudioManager::audioInstance->Play(sound);
    }
}

} // namespace tessivane
