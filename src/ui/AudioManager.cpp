/*
 * Gives each authored sound its own audio source, then plays, stops and adjusts sounds through
 * those sources, by name or by index. Awake has to run before Start, which sets the volumes of the
 * sources made there and plays one of them. An entry without a source counts as missing: playing
 * or stopping it logs a message, and volume changes skip it.
 */
#include "ui/AudioManager.hpp"

#include "engine/AudioSource.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "state/GameData.hpp"

#include <algorithm>

namespace tessivane {

AudioManager* AudioManager::audioInstance = nullptr;

void AudioManager::Awake() {
    if (audioInstance != nullptr && audioInstance != this) {
        Destroy(gameObject());
        // Returning here keeps the duplicate from making sources of its own; the registered
        // manager stays in place.
        return;
    }
    audioInstance = this;
    MakeSources();
}

void AudioManager::MakeSources() {
    for (Sound& sound : sounds) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        // The source keeps a pointer into the list element, so sounds must not be resized or
        // reordered after this.
        source->clip = &sound.clip;
        source->volume = sound.volume;
        source->pitch = sound.pitch;
        source->loop = sound.loop;
        sound.source = source;
    }
}

void AudioManager::Start() {
    // The volumes are set first, so the music starts at the stored setting and not at its authored
    // volume.
    CheckVolume(GameData::dataInstance().gameInfo.playerSound);
    PlayIndex(Music);
}

void AudioManager::OnDestroy() {
    // A duplicate destroyed in Awake must not clear the pointer to the manager that is still live.
    if (audioInstance == this) {
        audioInstance = nullptr;
    }
}

Sound* AudioManager::SoundAt(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sounds.size()) {
        return nullptr;
    }
    return &sounds[static_cast<std::size_t>(index)];
}

Sound* AudioManager::Find(const std::string& name) {
    const auto found =
        std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    return found == sounds.end() ? nullptr : &*found;
}

void AudioManager::Play(const std::string& name) {
    Sound* sound = Find(name);
    if (sound == nullptr || sound->source == nullptr) {
        Debug::Log("Sound: " + name + " wasnt found.");
        return;
    }
    sound->source->Play();
}

void AudioManager::Stop(const std::string& name) {
    Sound* sound = Find(name);
    if (sound == nullptr || sound->source == nullptr) {
        Debug::Log("Sound: " + name + " wasnt found.");
        return;
    }
    sound->source->Stop();
}

void AudioManager::PlayIndex(std::int32_t index) {
    Sound* sound = SoundAt(index);
    if (sound == nullptr || sound->source == nullptr) {
        Debug::LogWarning("Sound: no entry " + std::to_string(index) + " in the sound list.");
        return;
    }
    sound->source->Play();
}

void AudioManager::PlayPurchaseRandom() {
    // The upper bound is exclusive: 11 and 14 give 11, 12 or 13.
    PlayIndex(purchaseSound.Next(PurchaseFirst, PurchaseFirst + 3));
}

void AudioManager::PlayDiamondPurchaseRandom() {
    PlayIndex(purchaseSound.Next(DiamondPurchaseFirst, DiamondPurchaseFirst + 3));
}

void AudioManager::CheckVolume(std::int32_t vol) {
    for (const Sound& sound : sounds) {
        if (sound.source != nullptr) {
            sound.source->volume = static_cast<float>(vol);
        }
    }
    // The loop also overwrote the music entry, so this must come last. With sound 0 and music 1,
    // entry 6 drops to 0 and returns to 1.
    SetMusicVolume(static_cast<float>(GameData::dataInstance().gameInfo.playerMusic));
}

void AudioManager::SetMusicVolume(float volume) {
    if (Sound* music = SoundAt(Music); music != nullptr && music->source != nullptr) {
        music->source->volume = volume;
    }
}

} // namespace tessivane
