/*
 * Fills one SceneData from the JSON files of a single folder, file by file, each through the
 * loader of its own table.
 */
#include "scene/SceneData.hpp"

#include "numbers/BigIntParseLoader.hpp"
#include "scene/DiamondShopData.hpp"
#include "scene/MilestoneData.hpp"

namespace tessivane {

// The first loader to throw ends the load, so a caller gets either a full set of tables or the
// exception, not a half-filled SceneData. With several bad files, only the earliest in this order
// is reported.
SceneData SceneData::Load(const std::filesystem::path& dataDir) {
    SceneData data;
    data.economy = EconomyTables::From(DataFile::Read(dataDir / "economy.json"));
    data.notation = BigIntParseLoader::LoadFile(dataDir / "units.json");
    data.sounds = SoundList::LoadFile(dataDir / "sounds.json");
    data.pictures = PictureTable::LoadFile(dataDir / "pictures.json");
    data.milestones = MilestoneData::From(DataFile::Read(dataDir / "milestones.json"));
    data.diamondShop = DiamondShopData::From(DataFile::Read(dataDir / "diamondshop.json"));
    data.missions = MissionData::From(DataFile::Read(dataDir / "missions.json"));
    data.franchises = FranchiseData::From(DataFile::Read(dataDir / "franchises.json"));
    data.colors = ColorSchemeTable::From(DataFile::Read(dataDir / "colors.json"));
    data.services = ServicesData::From(DataFile::Read(dataDir / "services.json"));
    data.drones = DroneData::From(DataFile::Read(dataDir / "drones.json"));
    data.resetTutorial = ResetTutorialTexts::LoadFile(dataDir / "reset-tutorial.json");
    data.tutorial = TutorialTexts::LoadFile(dataDir / "tutorial.json");
    data.texts = TextDisplayData::From(DataFile::Read(dataDir / "texts.json"));
    // The platform pointer is still null here, as no file provides it; whoever wants services sets
    // it afterwards.
    return data;
}

} // namespace tessivane
