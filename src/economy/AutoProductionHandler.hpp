#pragma once

// AutoProductionHandler: the automatic production cycle.
//
// Once production is unlocked a routine makes one automatic sale every
// TimeToAutoClick seconds, for the rest of the app's life. Beside it the
// production bar fills once per cycle and empties when full (and on every
// sale, so the two stay in step), and its stripes scroll all the time.
// Every 31st sale since the app started saves the state locally.

#include "economy/BarFillInfo.hpp"
#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"

#include <cstdint>

namespace tessivane {

class GameManager;
class TextManager;

class AutoProductionHandler : public Component {
public:
    // Sales after which the periodic local save runs (on the one after).
    static constexpr std::int32_t kSalesBetweenSaves = 30;
    // Scroll speed of the stripes, in texture widths per second.
    static constexpr float kStripeSpeed = 0.2f;

    // --- references, set by the scene builder ---
    GameManager* _gameData = nullptr;
    TextManager* _textManager = nullptr;
    BarFillInfo fillingInfo;

    bool shouldStart = false; // the bar is animated
    float maxValue = 1.0f;
    float minValue = 0.0f;

    // --- engine moments ---
    void Awake() override;
    void Start() override;
    void Update() override;

    // Starts the cycle when the first-run tutorial closes (or the menu sells the
    // first production level). A cycle that already runs is not doubled.
    void StartRoutineAfterTutorial();
    // Starts the cycle when the game in play has production (at the start,
    // and when another game replaces it).
    void StartIfProducing();
    // The bar follows the current cycle time.
    void CheckFillValue();
    void BarValueCheck() { SetAutoProductionBar(0.0f); }

    // One automatic sale.
    void AutoProduction();

    // The bar's fill. Writing it with a cycle of 1 s or less keeps the bar full.
    float AutoProductionBar() const { return fillingInfo.barFillValue; }
    void SetAutoProductionBar(float value);

    std::int32_t shouldDiskSave() const { return _shouldDiskSave; }
    bool cycleRunning() const { return _cycle.running(); }

private:
    Routine AutoProduce();
    void StartCycle();

    std::int32_t _shouldDiskSave = 0; // sales since the last periodic save
    Coroutine _cycle;
};

} // namespace tessivane
