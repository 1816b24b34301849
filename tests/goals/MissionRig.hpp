/*
 * Builds the scene and state that the mission tests share. The constructor resets the live state,
 * creates the handler, gives it a known table and seeds, and then wires every control both into
 * the handler and into arrays indexed by slot. Tests change the state through the static helpers,
 * call the handler or run the harness, and read results from the same pointers the handler writes
 * to. Calls that would leave the handler are caught by small hooks that record them.
 */
#pragma once

// MissionRig: a mission handler with its three cards, bars, collect and
// skip controls, badge and points-reward control in a scene harness, a
// fresh live state, seeded generators and a mission table whose every row
// has ranges of its own, so a drawn value tells which row it came from.

#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Text.hpp"
#include "goals/MissionHandler.hpp"
#include "goals/TaskButtonHandler.hpp"
#include "goals/TaskButtonHandlerThree.hpp"
#include "goals/TaskButtonHandlerTwo.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane::test {

// Target low end of a row: tier, kind and variant in its digits.
inline std::int32_t RowTarget(std::int32_t tier, std::int32_t kind, std::int32_t variant) {
    // Tier 2, kind 3, variant 1 gives 2310. Variants lie 10 apart and a range is 5 wide, so no two
    // rows overlap.
    return 1000 * tier + 100 * kind + 10 * variant;
}
// Reward percentage low end of a row.
inline std::int32_t RowPercent(std::int32_t tier, std::int32_t kind, std::int32_t variant) {
    // Tier 2, kind 3, variant 1 gives 54. The steps fit exactly two variants and five kinds: tier
    // 1 ends at 45 and tier 2 starts at 46. More kinds or variants would make the rows overlap.
    return 20 * tier + 4 * kind + 2 * variant;
}

// Fills each row from the two formulas above, so a test can work out the expected range of a row
// without reading the table.
inline MissionTable DistinctRowsTable() {
    MissionTable table;
    for (std::int32_t tier = 1; tier <= MissionTable::kTiers; ++tier) {
        for (std::int32_t kind = 1; kind <= MissionTable::kKinds; ++kind) {
            for (std::int32_t variant = 1; variant <= MissionTable::kVariants; ++variant) {
                // Tiers, kinds and variants count from 1 while the arrays count from 0. The at
                // calls throw if the table is smaller than its own constants say.
                MissionTable::Draw& draw = table.draws.at(static_cast<std::size_t>(tier - 1))
                                               .at(static_cast<std::size_t>(kind - 1))
                                               .at(static_cast<std::size_t>(variant - 1));
                draw.target = {RowTarget(tier, kind, variant), RowTarget(tier, kind, variant) + 5};
                draw.rewardPercent = {RowPercent(tier, kind, variant),
                                      RowPercent(tier, kind, variant) + 1};
            }
        }
    }
    // One percentage per tier for the free mission, which has no row above. Tier 2 differs so that
    // a wrong tier can be noticed.
    table.freeRewardPercent = {5, 4, 5, 5};
    return table;
}

class MissionRig : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the members that the hooks write to. The raw
    // pointers below refer to objects created through it and own nothing.
    SceneHarness h;
    MissionHandler* missions = nullptr;
    std::array<TaskCard*, 3> cards{};
    std::array<Image*, 3> fills{};
    std::array<Button*, 3> collect{};
    std::array<Button*, 3> skip{};
    std::array<Animator*, 3> animations{};
    GameObject* badge = nullptr;
    Text* rewardText = nullptr;
    Button* rewardButton = nullptr;
    Image* colorCircle = nullptr;
    GameObject* ticketCircle = nullptr;
    // Colour numbers in the order in which the handler asked for them, so a test can see both
    // which colour was opened and how often.
    std::vector<std::int32_t> unlockedColours;
    int achievements = 0;

    MissionRig() {
        // Comes before the handler is created, so nothing left by an earlier test can reach it.
        GameData::ResetDataInstance();
        missions = h.Create("Missions")->AddComponent<MissionHandler>();
        missions->missionTable = DistinctRowsTable();
        // Fixed seeds make each run draw the same missions. A test that needs other draw orders
        // replaces this generator itself.
        missions->chooseMissionIndex = SystemRandom(11);
        missions->randomInt = SystemRandom(12);
        // The hooks capture this, so the fixture must stay at one address. That is why copying and
        // moving are deleted below.
        missions->later.unlockColor = [this](std::int32_t c) { unlockedColours.push_back(c); };
        missions->later.colorAchievement = [this] { ++achievements; };
        missions->taskCardOne = h.Create("Card0")->AddComponent<TaskButtonHandler>();
        missions->taskCardTwo = h.Create("Card1")->AddComponent<TaskButtonHandlerTwo>();
        missions->taskCardThree = h.Create("Card2")->AddComponent<TaskButtonHandlerThree>();
        // The three cards are of different classes, and holding them as TaskCard lets the tests
        // address them by slot.
        cards = {missions->taskCardOne, missions->taskCardTwo, missions->taskCardThree};
        for (std::size_t s = 0; s < 3; ++s) {
            const std::string n = std::to_string(s);
            TaskCard* card = cards[s];
            card->missionTitle = h.Create("Title" + n)->AddComponent<Text>();
            card->missionReward = h.Create("Reward" + n)->AddComponent<Text>();
            card->barText = h.Create("Bar" + n)->AddComponent<Text>();
            card->pointsReward = h.Create("Points" + n)->AddComponent<Text>();
            // The order matters: reward kind 1 shows the first image and kind 2 the second.
            card->missionRewardImage = {h.Create("Coin" + n), h.Create("Diamond" + n)};
            card->missionHandler = missions;
            fills[s] = h.Create("Fill" + n)->AddComponent<Image>();
            collect[s] = h.Create("Collect" + n)->AddComponent<Button>();
            skip[s] = h.Create("Skip" + n)->AddComponent<Button>();
            animations[s] = card->gameObject()->AddComponent<Animator>();
        }
        missions->missionFillOne = fills[0];
        missions->missionFillTwo = fills[1];
        missions->missionFillThree = fills[2];
        missions->CollectBtOne = collect[0];
        missions->CollectBtTwo = collect[1];
        missions->CollectBtThree = collect[2];
        missions->AdBtOne = skip[0];
        missions->AdBtTwo = skip[1];
        missions->AdBtThree = skip[2];
        // Listed in slot order, so the animator at index 1 belongs to the card of slot 1.
        missions->taskButton = {animations.begin(), animations.end()};
        badge = h.Create("MissionBadge");
        missions->notification = badge;
        rewardButton = h.Create("RewardButton")->AddComponent<Button>();
        rewardText = h.Create("RewardText")->AddComponent<Text>();
        missions->rewardButton = rewardButton;
        missions->rewardText = rewardText;
        colorCircle = h.Create("ColorCircle")->AddComponent<Image>();
        ticketCircle = h.Create("TicketCircle");
        // Starts hidden, so the colour circle is the one showing until a reward step switches
        // them.
        ticketCircle->SetActive(false);
        missions->colorCircle = colorCircle;
        missions->ticketCircle = ticketCircle;
        missions->colorParticle = h.Create("ColorParticle")->AddComponent<ParticleSystem>();
        missions->ticketParticle = h.Create("TicketParticle")->AddComponent<ParticleSystem>();
    }
    MissionRig(const MissionRig&) = delete;
    MissionRig& operator=(const MissionRig&) = delete;
    MissionRig(MissionRig&&) = delete;
    MissionRig& operator=(MissionRig&&) = delete;
    // The live state is shared by the whole test program, so it is cleared here for tests that do
    // not use this fixture.
    ~MissionRig() override { GameData::ResetDataInstance(); }

    static GameData& Live() { return GameData::dataInstance(); }
    static GameInformation& Info() { return Live().gameInfo; }
    // Slots count from 0 to 2. The reference gives direct access to the live mission, so writing
    // through it changes what the handler reads.
    static MissionInfo& Slot(std::size_t slot) { return (*Info().missionList)[slot]; }
};

} // namespace tessivane::test
