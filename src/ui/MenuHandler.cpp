/*
 * Keeps the two audio switches in step with the stored settings and runs the bottom menu's opening
 * and closing. Start copies the stored settings into the switch flags, and each toggle then flips
 * its flag and passes the result to the game state, slider, audio manager and recolouring event.
 * Closing the menu is split: the visible changes begin at once, while a coroutine resets the state
 * flags after the slide, so isOpen stays true until then.
 */
#include "ui/MenuHandler.hpp"

#include "engine/Animator.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Slider.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "state/GameData.hpp"
#include "ui/AudioManager.hpp"

#include <string_view>

namespace tessivane {

using wired::Show;

namespace {

// A switch's state as a setting: 1 on, 0 off.
std::int32_t SettingOf(bool on) {
    return on ? 1 : 0;
}

void SetBar(Scrollbar* bar, float value) {
    if (bar != nullptr) {
        bar->SetValue(value);
    }
}

void Fire(Animator* animator, std::string_view trigger) {
    if (animator != nullptr) {
        animator->SetTrigger(trigger);
    }
}

std::int32_t WholePart(const Slider* slider, std::int32_t fallback) {
    // The cast drops the fraction, so 0.9 gives 0 and only 1.0 gives 1; without a slider the
    // fallback stands.
    return slider == nullptr ? fallback : static_cast<std::int32_t>(slider->value());
}

} // namespace

void MenuHandler::Start() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    SetMusicAndSound(info.playerMusic, info.playerSound);
}

void MenuHandler::SetSlider(Slider* slider, std::int32_t value) {
    if (slider != nullptr) {
        slider->SetValue(static_cast<float>(value));
    }
}

void MenuHandler::SetMusicAndSound(std::int32_t music, std::int32_t sound) {
    if (music == 0 || music == 1) {
        musicOn = music == 1;
        SetSlider(musicSlider, music);
    }
    if (sound == 0 || sound == 1) {
        soundOn = sound == 1;
        SetSlider(soundSlider, sound);
    }
}

void MenuHandler::MusicToggle() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    // The flag is flipped, not the stored setting, so Start must have synced them: with 0 stored,
    // the flag is false and the first toggle stores 1.
    musicOn = !musicOn;
    info.playerMusic = SettingOf(musicOn);
    SetSlider(musicSlider, info.playerMusic);
    if (AudioManager::audioInstance != nullptr) {
        AudioManager::audioInstance->SetMusicVolume(static_cast<float>(info.playerMusic));
    }
    colorSwap.Invoke(musicOn, MusicSwitch);
}

void MenuHandler::SoundToggle() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    soundOn = !soundOn;
    info.playerSound = SettingOf(soundOn);
    SetSlider(soundSlider, info.playerSound);
    if (AudioManager::audioInstance != nullptr) {
        // CheckVolume sets the music entry too, then restores it from playerMusic, so switching
        // effects leaves the music as chosen.
        AudioManager::audioInstance->CheckVolume(info.playerSound);
    }
    colorSwap.Invoke(soundOn, SoundSwitch);
}

void MenuHandler::ChangeMusicValue() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    info.playerMusic = WholePart(musicSlider, info.playerMusic);
}

void MenuHandler::ChangeSoundValue() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    info.playerSound = WholePart(soundSlider, info.playerSound);
}

void MenuHandler::ReSetMusicValue() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    SetSlider(musicSlider, info.playerMusic);
    SetSlider(soundSlider, info.playerSound);
}

// --- the bottom menu ---

void MenuHandler::OpenUpgradeMenu(float scrollValue) {
    // This also ignores presses during the closing slide, whose coroutine would otherwise reset
    // the flags of a newly opened menu.
    if (isOpen) {
        return;
    }
    Fire(cloudAnimator, "ShouldOpen");
    Show(overlayPanel, true);
    onUpgrade = true;
    isOpen = true;
    SetBar(menuScrollBar, scrollValue);
    Show(menuButtons, false);
}

void MenuHandler::CloseByOverlay() {
    StartCoroutine(CloseMenu());
    Fire(cloudAnimator, "ShouldClose");
    Show(overlayPanel, false);
    ScrollbarReset();
}

void MenuHandler::ScrollbarReset() const {
    SetBar(diamondMenuScrollBar, kLongMenuTop);
    SetBar(franchiseScrollBar, kLongMenuTop);
}

Routine MenuHandler::CloseMenu() {
    co_await WaitForSeconds{kCloseSeconds};
    // The page moves only after the wait, so the player does not see it jump while the panel is
    // still sliding away.
    SetBar(menuScrollBar, kClosedPage);
    isOpen = false;
    onShop = false;
    onUpgrade = false;
    onQuest = false;
    Show(menuButtons, true);
}

} // namespace tessivane
