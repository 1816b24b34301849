/*
 * Builds both drones from one recipe: Drone makes a caption button of 200 by 150 and puts on it
 * the script type given as its template argument, which takes its tap reward from the kind passed
 * in.
 */
#include "scene/panels/DroneTemplates.hpp"

#include "rewards/DroneScript.hpp"
#include "rewards/GoldenDroneScript.hpp"
#include "scene/ScenePieces.hpp"

namespace tessivane {

using namespace pieces;

namespace {

constexpr float kWidth = 200.0f;
constexpr float kHeight = 150.0f;

template <typename Script>
SceneNode Drone(const std::string& name, const std::string& glyph, Color colour,
                const DroneData::Kind& kind) {
    // The reward is captured by value, so the handler keeps nothing of kind itself.
    return CaptionButton(name, 0.0f, 0.0f, kWidth, kHeight, glyph, colour, 90)
        .With<Script>([reward = kind.reward](Script& script) { script.tapReward = reward; });
}

} // namespace

SceneNode DroneTemplate(const DroneData::Kind& kind) {
    return Drone<DroneScript>("Drone", "🚁", Color(0.55f, 0.80f, 0.95f, 0.95f), kind);
}

SceneNode GoldenDroneTemplate(const DroneData::Kind& kind) {
    return Drone<GoldenDroneScript>("GoldenDrone", "🚁", palette::kGold, kind);
}

} // namespace tessivane
