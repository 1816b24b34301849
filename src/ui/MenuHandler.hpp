#pragma once

// MenuHandler: the bottom menu's controls. It holds the settings
// menu's two audio switches (sliders used as on/off switches, 0 or 1): they
// store the player's choice in the game state (playerMusic, playerSound),
// apply it to the audio manager and ask the floor component to recolour
// the switch.
//
// It also opens the bottom menu (the cloud panel sliding up, with a
// horizontal scroll bar of pages) from the menu buttons and closes it
// through the dark overlay. Wiring for that (scene builder): `cloudAnimator`
// (its triggers "ShouldOpen" and "ShouldClose" carry the slide),
// `overlayPanel`, `menuButtons` (the row hidden while the menu is open),
// `menuScrollBar`, and the two long menus' `diamondMenuScrollBar` and
// `franchiseScrollBar`. Bind the menu buttons to OpenUpgradeMenu with their
// page (0..1) and the overlay to CloseByOverlay.

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Routine.hpp"

#include <cstdint>

namespace tessivane {

class Animator;
class GameObject;
class Scrollbar;
class Slider;

class MenuHandler : public Component {
public:
    // Switch indices of the recolouring: 0 the music switch, 1 the sound switch.
    static constexpr std::int32_t MusicSwitch = 0;
    static constexpr std::int32_t SoundSwitch = 1;

    // --- audio switches (set by the scene builder) ---
    Slider* musicSlider = nullptr;
    Slider* soundSlider = nullptr;
    bool musicOn = true;
    bool soundOn = true;
    // Recolours a switch: (on, switch index). The scene wires it to the floor
    // component's ColorSwap.
    Event<bool, std::int32_t> colorSwap;

    // --- the bottom menu (set by the scene builder) ---
    Animator* cloudAnimator = nullptr;
    GameObject* overlayPanel = nullptr;
    GameObject* menuButtons = nullptr;
    Scrollbar* menuScrollBar = nullptr;
    Scrollbar* diamondMenuScrollBar = nullptr;
    Scrollbar* franchiseScrollBar = nullptr;
    // Seconds the close animation takes before the menu counts as closed.
    static constexpr float kCloseSeconds = 0.4f;
    // Page shown while the menu is closed, and the long menus' top.
    static constexpr float kClosedPage = 0.5f;
    static constexpr float kLongMenuTop = 1.0f;

    // --- the bottom menu's state ---
    bool isOpen = false;
    bool onShop = false;
    bool onUpgrade = false;
    bool onQuest = false;

    // Shows the stored settings on the switches.
    void Start() override;

    // --- the bottom menu ---
    // Opens the menu on page `scrollValue` (0..1); ignored while it is open.
    void OpenUpgradeMenu(float scrollValue);
    // Slides the menu away; it counts as closed once the slide is over.
    void CloseByOverlay();
    // Scrolls both long menus back to their top.
    void ScrollbarReset() const;

    // --- audio switches ---
    void MusicToggle();
    void SoundToggle();
    // The sliders' change events: store the slider's whole value, volumes untouched.
    void ChangeMusicValue();
    void ChangeSoundValue();
    // Puts the stored settings back on the sliders.
    void ReSetMusicValue();
    // 0 switches off, 1 on; any other value leaves that switch as it is.
    void SetMusicAndSound(std::int32_t music, std::int32_t sound);
    // Bound in the scene but without effect.
    void SoundEffectsOn() {}
    void SoundEffectsOff() {}

private:
    static void SetSlider(Slider* slider, std::int32_t value);
    Routine CloseMenu();
};

} // namespace tessivane
