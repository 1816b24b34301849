#pragma once

// ResetManager: the company reset and its window.
//
// Every frame it shows the run's progress towards the three targets (office
// level, sales, profit) as counts and bars, and makes the reset control
// usable, with its badge, once the controller finds the targets met. The
// reset records the run as the last (and perhaps best) one, pays the reset's
// diamonds and installs the next run: higher targets and a higher base tap
// price, with the meta-progress carried over and the product name the
// player typed. The first reset continues the reset tutorial and brings
// the missions in. It also starts the floor constructions that fixed office
// levels unlock (NeedTimer) and holds the rank bonus of the window.
//
// Parts of the game that other components own (floors and colours,
// franchises, badges, missions, achievements, the floor timer) are reached
// through `later`; an empty entry is skipped. The floor, franchise, mission
// and badge components, the floor timer and the achievements are found when
// created and plugged in by themselves.

#include "engine/Color.hpp"
#include "engine/Component.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class Button;
class FloorManager;
class FranchiseManager;
class GameManager;
class GameObject;
class Image;
class ImageHandler;
class InputField;
class MissionHandler;
class NotificationHandler;
class Text;
class TextManager;
class Timer;

class ResetManager : public Component {
public:
    struct LaterParts {
        std::function<void(std::int32_t)> unlockColor;     // floor component
        std::function<void(std::int32_t)> unlockFranchise; // franchise component
        std::function<void()> diamondMenuNotification;     // badges
        std::function<void()> buyGoldShopNotification;
        std::function<void()> menuNotification;
        std::function<void(std::int32_t slot)> resetMissionData; // missions
        std::function<void(std::int32_t slot, std::int32_t tier)> newTask;
        std::function<void(std::int32_t resets, std::int32_t which)> rankAchievements;
    };

    // --- references, set by the scene builder or looked up in Awake ---
    GameManager* _gManager = nullptr;
    TextManager* _textManager = nullptr;
    ImageHandler* _imgHandler = nullptr;
    Timer* calcFloorTime = nullptr; // the floor building timer
    LaterParts later;

    GameObject* firstReset = nullptr;  // the first reset's explanation
    GameObject* normalReset = nullptr; // the reset window
    InputField* newProductName = nullptr;
    Button* resetButton = nullptr; // the window's confirm control
    Button* resetUnlock = nullptr; // usable only while a reset is available
    GameObject* resetNotification = nullptr;
    GameObject* missionBt = nullptr;
    Text* _sales = nullptr;
    Text* _profit = nullptr;
    Text* _level = nullptr;
    Image* sales = nullptr;
    Image* profit = nullptr;
    Image* level = nullptr;
    GameObject* rankBonus = nullptr;
    Text* _rankBonusText = nullptr; // the display's line: the next rank's bonus
    std::vector<std::string> newColorName;
    std::vector<Color> newColor;
    GameObject* newColorObj = nullptr;
    Image* newColorCircle = nullptr;
    std::vector<std::string> newFloorName;
    GameObject* newFloorObj = nullptr;

    float salesFloat = 0;
    float profitFloat = 0;
    float levelFloat = 0;
    std::int32_t newIconNumber = 0;

    // --- engine moments ---
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- bound to controls ---
    void OpenResetMenu() const;
    void DisplayResetText() const;
    void ResetNow();
    // The window's confirm: ResetNow, then the new rank's bonus and an empty
    // name field; false when no reset happened (the targets are not met).
    bool ResetWithRankBonus();
    void ResetBonus(std::int32_t playerRank) const;
    std::optional<std::string> RankBonusSetString(std::int32_t index) const;
    void NewColor(std::size_t index) const;
    void NewFloor(std::size_t index) const;
    // What the next reset's rank bonus brings, as the window shows it
    // ("Rank 3 bonus: x2 price"); shows the rank-bonus display.
    std::string NextRankBonusText() const;

    // --- called by the office-level purchase: the floor timer's start ---
    void NeedTimer(std::int32_t playerLevel) const;

    // Fills the franchise and mission hooks the scene left empty.
    void PlugIn(FranchiseManager* franchises, MissionHandler* missions);
    // Fills the colour hook from the floor component.
    void PlugInFloors(FloorManager* floors);
    // Fills the badge hooks from the badge component and the rank
    // achievements from the achievements component.
    void PlugInServices(NotificationHandler* badges);

    // --- the pieces of the window refresh ---
    void RefreshWindow();
    static bool IsFirstReset();
    static float ProfitFloatCalculation();
};

} // namespace tessivane
