#pragma once

// DroneFlight: what both delivery drones share. A drone finds the game
// controller before its first frame and leaves at once while the first-run
// tutorial is not finished; it flies along x one fixed distance a physics
// step and is gone after its full flight, its sound with it; a tap stops
// its sound, draws the present's quantity and opens the controller's drone
// pop-up. The kinds differ in their quantities and their sound
// (DroneScript, GoldenDroneScript).

#include "base/SystemRandom.hpp"
#include "engine/Component.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

class GameManager;

class DroneFlight : public Component {
public:
    static constexpr float kStepDistance = 0.025f; // world units a physics step
    static constexpr std::int32_t kLastStep = 650; // gone on the step after this

    GameManager* gameManager = nullptr; // found when the drone starts
    std::int32_t time = 0;              // physics steps flown
    // The reward kind its tap passes (GameManager::kDroneDiamonds or
    // kDroneMoney); set on the template.
    std::int32_t tapReward = 0;
    SystemRandom quantityCalculator;

    DroneFlight() = default;
    // A copy draws its own quantities.
    DroneFlight(const DroneFlight& other);
    DroneFlight& operator=(const DroneFlight&) = delete;
    DroneFlight(DroneFlight&&) = delete;
    DroneFlight& operator=(DroneFlight&&) = delete;
    ~DroneFlight() override = default;

    void Awake() override; // the tap on its own button opens the pop-up
    void Start() override;
    void FixedUpdate() override;

    void OpenPopUp(std::int32_t index);

protected:
    // The quantity of a present of kind `index`; 0 for an unknown kind.
    virtual std::int32_t DrawQuantity(std::int32_t index) = 0;
    virtual const std::string& soundName() const = 0;
    // Leaves now, silencing its sound.
    void Leave();
    void StopSound() const;

private:
    bool AnotherOfItsKindFlies() const;

    bool m_caught = false; // tapped: its present is on the pop-up
};

} // namespace tessivane
