#pragma once

// DroneHandler: sends the delivery drones. Two independent routines, one
// per kind, each wait a whole number of seconds drawn from the kind's
// bounds, put a copy of the kind's template at the spawn point (its height
// varied at random) and start the kind's sound, then wait again. A drone is
// sent whether or not the previous one is still flying.

#include "base/SystemRandom.hpp"
#include "engine/Component.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

class GameObject;

class DroneHandler : public Component {
public:
    static constexpr float kHeightSpread = 2.4f; // world units either way
    static constexpr float kDepth = 50.0f;

    SystemRandom timeToShow; // draws the waits

    // --- set by the scene builder ---
    GameObject* whereTo = nullptr; // spawn point and parent of every drone
    std::int32_t minTime = 0;      // seconds; the upper bounds are excluded
    std::int32_t maxTime = 0;
    std::int32_t goldeMinTime = 0;
    std::int32_t goldenMaxTime = 0;
    const GameObject* droneTemplate = nullptr;
    const GameObject* goldenDroneTemplate = nullptr;

    DroneHandler() = default;
    DroneHandler(const DroneHandler& other);
    DroneHandler& operator=(const DroneHandler&) = delete;
    DroneHandler(DroneHandler&&) = delete;
    DroneHandler& operator=(DroneHandler&&) = delete;
    ~DroneHandler() override = default;

    void Start() override;

private:
    Routine ShouldShowDrone();
    Routine ShowGoldenDrone();
    Routine SendDrones(const std::int32_t& low, const std::int32_t& high,
                       const GameObject* const& original, const std::string& sound);
    void Spawn(const GameObject& original, const std::string& sound);
};

} // namespace tessivane
