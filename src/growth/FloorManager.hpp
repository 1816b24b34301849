#pragma once

// FloorManager: the office's customisation menu and its colour schemes.
//
// It keeps the menu's locked and unlocked marks in step with the unlock
// flags of the game state (isFloorOpen, isColorOpen), records the player's
// floor and colour choices, paints a colour scheme onto the screen's
// elements and the music and sound switches, and plays the reveal of a
// newly built floor. It decides no unlock itself: floors are opened by the
// floor building timer, colours by missions, company resets and the shop.
//
// Choices come from controls that only unlocked entries show; an index
// outside the tables is refused with a warning instead of read past them.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "growth/ColorManager.hpp"
#include "growth/ColorOptions.hpp"
#include "growth/FloorOptions.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessivane {

class Animator;
class Camera;
class GameManager;
class Image;
class ImageHandler;
class ParticleSystem;
class RawImage;

class FloorManager : public Component {
public:
    static constexpr std::size_t kFloorCount = 6;
    static constexpr std::size_t kColorCount = 12;
    static constexpr float kRevealDelaySeconds = 0.3f; // before the fade starts
    static constexpr float kRevealFadeSeconds = 0.6f;  // the fade, before the new floor shows

    // The badges this component raises (the badge component's operations);
    // an empty entry is skipped.
    struct Badges {
        std::function<void()> colorNotification;
        std::function<void()> floorNotification;
    };

    // --- scene data ---
    std::array<ColorManager, kColorCount> colors{};
    std::array<ColorOptions, kColorCount> _colorOptions{};
    std::array<FloorOptions, kFloorCount> _floorOptions{};

    // --- references, set by the scene builder ---
    GameManager* _gManager = nullptr; // reached for its text display
    ImageHandler* _imgHandler = nullptr;
    Badges _notHandler;
    Animator* floorFade = nullptr; // the floor reveal, trigger "ShouldFade"
    ParticleSystem* _particles = nullptr;

    // --- what a scheme paints ---
    Camera* background = nullptr;
    Image* mask1 = nullptr;
    Image* mask2 = nullptr;
    std::vector<Image*> maskMenu;
    std::vector<Image*> menuButtonBackground;
    Image* barBackground = nullptr;
    std::vector<Image*> countBarBackground;
    Image* barFill = nullptr;
    std::vector<Image*> countBarFill;
    RawImage* barStripe = nullptr;
    std::vector<Image*> arrowButtonBackground;
    std::vector<Image*> arrowColor;
    std::vector<Image*> priceMenuButton;
    Image* buttonColor = nullptr;
    Image* cloudColor = nullptr;

    // --- the music and sound switches ---
    Image* _musicHandler = nullptr;
    Image* _musicBg = nullptr;
    Image* _soundHandler = nullptr;
    Image* _soundBg = nullptr;
    Color enabledColor;   // handle of a switch that is on: the scheme's buttonBackground
    Color enabledColorBg; // background of a switch that is on: the scheme's background
    Color disabledColor;
    Color disabledColorBg;

    // --- engine moments ---
    void Start() override;

    // --- choices, bound to the menu's controls ---
    void SetPlayerColor(std::int32_t index);
    void SetPlayerFloor(std::int32_t floorNumber);
    void SetFloor(std::int32_t floorNumber) const; // shows a floor without choosing it
    void SetSelectedColor() const;
    void SetSelectedFloor() const;

    // --- unlocks, called by the parts that grant them ---
    void UnlockColor(std::int32_t whichColor);
    void UnlockFloor(std::int32_t whichFloor);
    Routine FadeFloor(std::int32_t whichFloor);

    // --- the menu's marks, rebuilt from the unlock flags ---
    void CheckUnlockedColors() const;
    void CheckUnlockedFloors() const;

    // --- colours ---
    void SetColor(const ColorManager& colorToSet);
    void MusicColor(std::int32_t index) const;
    void SoundColor(std::int32_t index) const;
    void ColorSwap(bool On, std::int32_t index) const; // index 0 music, 1 sound
    void CheckColorSettings() const;

private:
    static bool IsFloor(std::int32_t floorNumber);
    static bool IsColor(std::int32_t index);
    void PaintSwitch(Image* handle, Image* backgroundImage, bool on) const;
    void ShowFloorOpen(std::int32_t floorNumber) const;
    void ShowColorOpen(std::int32_t index) const;
};

} // namespace tessivane
