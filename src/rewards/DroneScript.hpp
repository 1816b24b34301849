#pragma once

// DroneScript: the ordinary delivery drone. Its presents grow rarer in
// coins and richer in diamonds as the office level rises.

#include "rewards/DroneFlight.hpp"

namespace tessivane {

class DroneScript : public DroneFlight {
public:
    static const std::string kSound;

    void StopDroneSound() const { StopSound(); }

    // The quantity of a present of kind `index` at office level `floorLevel`.
    static std::int32_t Quantity(SystemRandom& random, std::int32_t floorLevel, std::int32_t index);

protected:
    std::int32_t DrawQuantity(std::int32_t index) override;
    const std::string& soundName() const override { return kSound; }
};

} // namespace tessivane
