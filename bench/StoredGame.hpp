#pragma once

// StoredGame: the save record a benchmark starts the main scene from, as a
// returning player's game: a company founded, the first-run tutorial done,
// and, by stage, nothing produced yet, production running, or the late game
// (LateGameState) with a balance of a chosen length. The record passes the
// limits a record read from disk must keep, so a benchmark cannot time a
// state no save could hold.

#include "LateGameState.hpp"
#include "engine/PlayerPrefs.hpp"
#include "goals/MilestoneStep.hpp"
#include "scene/SceneData.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordText.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessivane::bench {

enum class Stage {
    Founded,   // founded, nothing produced: the screen stays the same
    Producing, // production unlocked and running
    LateGame,  // LateGameState, production running
};

// The office milestones a company at `officeLevel` has reached.
inline std::int32_t MilestonesReached(std::int32_t officeLevel) {
    std::int32_t reached = 0;
    for (const MilestoneStep& step : SceneData::Load(TESSIVANE_DATA_DIR).milestones.officeLadder) {
        reached += step.threshold <= officeLevel ? 1 : 0;
    }
    return reached;
}

inline GameData StoredState(Stage stage, std::size_t cashDigits = 300) {
    GameData::ResetDataInstance();
    GameData& live = GameData::dataInstance();
    GameData::SetProfileAndCheckValues(live, 2, "Ada", "Widget Works", "Gizmo");
    live.gameInfo.tutorialFinised = true;
    if (stage != Stage::Founded) {
        live.floorInfo.AutoProductionLevel = 1;
    }
    if (stage == Stage::LateGame) {
        MakeLateGameState(live);
        // Twelve resets in: the reset tutorial was seen long ago, the office
        // milestones up to its level were reached (their notices shown) and
        // the rating pop-up answered.
        live.gameInfo.resetTutorialMiddleFinished = true;
        live.gameInfo.resetTutorialFinised = true;
        live.gameInfo.FloorMilestone = MilestonesReached(live.floorInfo.FloorLevel);
        live.gameInfo.RemindLater = false;
        live.gameInfo.totalCash = Digits(cashDigits, '7');
    }
    GameData stored = GameData::ToCloudData();
    GameData::ResetDataInstance();
    SaveRecordLimits::Check(stored); // throws naming the member over a limit
    return stored;
}

// Stores the stage's record where the game looks for it at start.
inline void StoreGame(Stage stage, std::size_t cashDigits = 300) {
    PlayerPrefs::SetString(GameData::StorageKey,
                           SaveRecordText::Encode(StoredState(stage, cashDigits)));
}

} // namespace tessivane::bench
