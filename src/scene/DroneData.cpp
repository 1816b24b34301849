/*
 * Reads the wait bounds and the reward kind for both drones through one shared check, throwing at
 * the first bad value. In each entry minTime comes first, because maxTime is measured against it.
 */
#include "scene/DroneData.hpp"

#include "economy/GameManager.hpp"

#include <string>

namespace tessivane {

namespace {

DroneData::Kind ReadKind(const DataFile& file, const std::string& entry) {
    DroneData::Kind kind;
    kind.minTime = file.Int(entry + ".minTime");
    if (kind.minTime < 1) {
        file.Fail(entry + ".minTime", file.At(entry + ".minTime"), "a wait of at least 1 second");
    }
    kind.maxTime = file.Int(entry + ".maxTime");
    // Equal bounds are refused: with minTime 60, maxTime must be at least 61, which leaves one
    // second to draw.
    if (kind.maxTime <= kind.minTime) {
        file.Fail(entry + ".maxTime", file.At(entry + ".maxTime"),
                  "a bound above minTime (" + std::to_string(kind.minTime) + ")");
    }
    kind.reward = file.Int(entry + ".reward");
    if (kind.reward != GameManager::kDroneDiamonds && kind.reward != GameManager::kDroneMoney) {
        file.Fail(entry + ".reward", file.At(entry + ".reward"), "1 (diamonds) or 2 (coins)");
    }
    return kind;
}

} // namespace

DroneData DroneData::From(const DataFile& file) {
    DroneData data;
    data.drone = ReadKind(file, "drone");
    data.goldenDrone = ReadKind(file, "goldenDrone");
    return data;
}

} // namespace tessivane
