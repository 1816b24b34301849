#include "ui/MenuHandler.hpp"

#include "engine/Slider.hpp"
#include "state/GameData.hpp"
#include "ui/AudioManager.hpp"

namespace tessivane {

namespace {

// A switch's state as a setting: 1 on, 0 off.
std::int32_t SettingOf(bool on) {
    return on ? 1 : 0;
}

std::int32_t WholePart(const Slider* slider, std::int32_t fallback) {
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

} // namespace tessivane
