#include "economy/AutoProductionHandler.hpp"

#include "economy/GameManager.hpp"
#include "engine/Image.hpp"
#include "engine/RawImage.hpp"
#include "engine/Time.hpp"
#include "engine/WaitForSeconds.hpp"
#include "state/GameData.hpp"
#include "ui/TextManager.hpp"

#include <algorithm>
#include <cstdint>

namespace tessivane {

void AutoProductionHandler::Awake() {
    fillingInfo.barFillValue = 0.0f;
}

void AutoProductionHandler::Start() {
    StartIfProducing();
    CheckFillValue();
}

void AutoProductionHandler::StartIfProducing() {
    if (GameData::dataInstance().floorInfo.AutoProductionLevel > 0) {
        shouldStart = true;
    }
    if (shouldStart) {
        StartCycle();
    }
}

void AutoProductionHandler::StartRoutineAfterTutorial() {
    StartCycle();
    shouldStart = true;
}

void AutoProductionHandler::StartCycle() {
    // Two cycles side by side would pay every sale twice.
    if (!_cycle.running()) {
        _cycle = StartCoroutine(AutoProduce());
    }
}

void AutoProductionHandler::CheckFillValue() {
    fillingInfo.barFillTime = 1.0f / GameData::dataInstance().floorInfo.TimeToAutoClick;
}

void AutoProductionHandler::SetAutoProductionBar(float value) {
    if (GameData::dataInstance().floorInfo.TimeToAutoClick > 1.0f) {
        fillingInfo.barFillValue = std::clamp(value, minValue, maxValue);
        if (fillingInfo.barImage != nullptr) {
            fillingInfo.barImage->SetFillAmount(fillingInfo.barFillValue / maxValue);
        }
    } else if (fillingInfo.barImage != nullptr) {
        // A cycle this short would only flicker: the bar stays full.
        fillingInfo.barImage->SetFillAmount(maxValue);
    }
}

void AutoProductionHandler::Update() {
    const float step = Time::deltaTime();
    if (shouldStart) {
        const float towards = fillingInfo.barFillValue + step * fillingInfo.barFillTime;
        SetAutoProductionBar(std::min(towards, maxValue));
    }
    if (fillingInfo.barFillValue == maxValue) {
        SetAutoProductionBar(minValue); // the bar empties in the frame it becomes full
    }
    if (fillingInfo.barStripes != nullptr) {
        fillingInfo.barStripes->uvRect.x -= kStripeSpeed * step;
    }
}

Routine AutoProductionHandler::AutoProduce() {
    // One instance per cycle in the original design; a loop is the same
    // schedule without a new routine each time.
    for (;;) {
        co_await WaitForSeconds{GameData::dataInstance().floorInfo.TimeToAutoClick};
        AutoProduction();
        SetAutoProductionBar(0.0f);
    }
}

void AutoProductionHandler::AutoProduction() {
    GameData& data = GameData::dataInstance();
    GameInformation& info = data.gameInfo;
    FloorInformation& floor = data.floorInfo;
    // The state does not change between the uses, so one value serves them all.
    const BigInt sale = data.CalculateAutoProduction();
    info.allTimeCash += sale;
    info.totalCash += sale;
    info.thisResetCash += sale;
    if (_textManager != nullptr) {
        _textManager->CheckText();
    }
    if (floor.ProfitCounter < floor.ProfitToReset) {
        floor.ProfitCounter += sale;
        if (floor.ProfitCounter > floor.ProfitToReset) {
            floor.ProfitCounter = floor.ProfitToReset;
        }
    }
    if (floor.SalesCounter < floor.SalesToReset) {
        // Summed wide: box-price levels double SalesPerClick towards the int32 limit.
        const std::int64_t sales = std::int64_t{floor.SalesCounter} + floor.SalesPerClick;
        floor.SalesCounter =
            sales > floor.SalesToReset ? floor.SalesToReset : static_cast<std::int32_t>(sales);
    }
    _shouldDiskSave += 1;
    data.CheckCashMissionProgress(sale);
    if (_shouldDiskSave > kSalesBetweenSaves) {
        if (_gameData != nullptr) {
            _gameData->OnDiskSave();
        }
        _shouldDiskSave = 0;
    }
    if (_gameData != nullptr) {
        _gameData->CallFadeBuy();
    }
}

} // namespace tessivane
