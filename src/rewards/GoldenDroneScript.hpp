#pragma once

// GoldenDroneScript: the golden delivery drone, richer than the ordinary
// one whatever the office level. It only flies once a company reset has
// been made: before that it leaves on its first physics step.

#include "rewards/DroneFlight.hpp"

namespace tessivane {

class GoldenDroneScript : public DroneFlight {
public:
    static const std::string kSound;

    void FixedUpdate() override;
    void StopGoldenSound() const { StopSound(); }

    // The quantity of a golden present of kind `index`.
    static std::int32_t Quantity(SystemRandom& random, std::int32_t index);

protected:
    std::int32_t DrawQuantity(std::int32_t index) override;
    const std::string& soundName() const override { return kSound; }
};

} // namespace tessivane
