#pragma once

// IGameServicesScreens: what the in-game screens of a game-services back
// end read and answer: the open saved-game picker and the achievements
// screen. The local folder back end and the cloud back end both show them.

#include "platform/AchievementLedger.hpp"
#include "platform/SavedGamePicker.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace tessivane {

class IGameServicesScreens {
public:
    IGameServicesScreens() = default;
    IGameServicesScreens(const IGameServicesScreens&) = delete;
    IGameServicesScreens& operator=(const IGameServicesScreens&) = delete;
    IGameServicesScreens(IGameServicesScreens&&) = delete;
    IGameServicesScreens& operator=(IGameServicesScreens&&) = delete;
    virtual ~IGameServicesScreens() = default;

    // --- the picker panel ---
    virtual const std::optional<SavedGamePicker>& picker() const = 0;
    virtual void PickSlot(std::size_t entry) = 0;
    virtual void PickNew() = 0;
    virtual void DeleteSlot(std::size_t entry) = 0;
    virtual void ClosePicker() = 0;

    // --- the achievements screen ---
    virtual bool achievementsScreenOpen() const = 0;
    virtual void CloseAchievementsUI() = 0;
    virtual std::vector<AchievementState> Achievements() const = 0;
};

} // namespace tessivane
