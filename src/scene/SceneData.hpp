#pragma once

// SceneData: every data file the main scene reads at start, loaded and
// checked at once so that a bad value stops the start with an error that
// names the file, the field and the value:
//   economy.json   price tables and cycle times      (EconomyTables)
//   units.json     units of the short money notation (BigIntParseLoader)
//   sounds.json    the sound list                    (SoundList)
//   pictures.json  avatars, products, office floors  (PictureTable)
//   milestones.json  the milestone ladders and letters (MilestoneData)
//   diamondshop.json the shop's prices and the dice board (DiamondShopData)
//   missions.json  draw ranges of new missions       (MissionData)
//   franchises.json prices, multipliers, payouts     (FranchiseData)
//   colors.json    the office's colour schemes       (ColorSchemeTable)
//   services.json  sign-in, saved games, achievements, ads, notification
//                  (ServicesData)
//   drones.json    when drones come, what they offer (DroneData)
//   reset-tutorial.json  the reset tutorial's bubbles (ResetTutorialTexts)
//   tutorial.json  the first-run tutorial's lines and pace (TutorialTexts)
//   texts.json     the warning line: its fade and messages (TextDisplayData)

#include "goals/MilestoneTables.hpp"
#include "numbers/BigIntParse.hpp"
#include "rewards/DiamondShopTables.hpp"
#include "scene/ColorSchemeTable.hpp"
#include "scene/DroneData.hpp"
#include "scene/EconomyTables.hpp"
#include "scene/FranchiseData.hpp"
#include "scene/MissionData.hpp"
#include "scene/ServicesData.hpp"
#include "scene/TextDisplayData.hpp"
#include "ui/PictureTable.hpp"
#include "ui/ResetTutorialTexts.hpp"
#include "ui/SoundList.hpp"
#include "ui/TutorialTexts.hpp"

#include <filesystem>
#include <memory>

namespace tessivane {

class PlatformServices;

struct SceneData {
    EconomyTables economy;
    BigIntParse notation;
    SoundList sounds;
    PictureTable pictures;
    MilestoneTables milestones;
    DiamondShopTables diamondShop;
    MissionData missions;
    FranchiseData franchises;
    ColorSchemeTable colors;
    ServicesData services;

    // The platform stand-ins the run talks to; none in a scene without them
    // (tests), where every service request is a logged no-op.
    std::shared_ptr<PlatformServices> platform;
    DroneData drones;
    ResetTutorialTexts resetTutorial;
    TutorialTexts tutorial;
    TextDisplayData texts;

    static SceneData Load(const std::filesystem::path& dataDir);
};

} // namespace tessivane
