#pragma once

// MenuHandler: the bottom menu's controls. So far it holds the settings
// menu's two audio switches (sliders used as on/off switches, 0 or 1): they
// store the player's choice in the game state (playerMusic, playerSound),
// apply it to the audio manager and ask the floor component to recolour
// the switch.

#include "engine/Component.hpp"
#include "engine/Event.hpp"

#include <cstdint>

namespace tessivane {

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

    // Shows the stored settings on the switches.
    void Start() override;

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
};

} // namespace tessivane
