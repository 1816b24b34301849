#pragma once

// CheckBonusColor: returns the bonus menu to its start once each time the
// temporary bonus runs out (and once when it starts with no bonus time).

#include "engine/Component.hpp"

namespace tessivane {

class BonusTimer;

class CheckBonusColor : public Component {
public:
    BonusTimer* bonus = nullptr; // set by the scene builder
    bool hasReset = false;       // the menu was reset for the current run-out

    void Update() override;
};

} // namespace tessivane
