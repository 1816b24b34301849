#pragma once

// AudioManager: the one source of all sound. It holds the authored sound
// list, gives every entry an audio source, starts the background music and
// applies the player's two settings: sound effects and music, each on (1)
// or off (0) in the game state. Switching is done by volume: an effect that
// is off still plays, at volume 0, so it is silent.
//
// It is a scene singleton: the first manager registers itself in
// audioInstance, and a later one destroys its own object when it wakes.

#include "base/SystemRandom.hpp"
#include "engine/Component.hpp"
#include "ui/Sound.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tessivane {

class AudioManager : public Component {
public:
    // --- the indices the game plays by ---
    static constexpr std::int32_t DiamondShopPurchase = 4;
    static constexpr std::int32_t Music = 6;
    static constexpr std::int32_t Refused = 7;
    static constexpr std::int32_t DiceRollStart = 8;
    static constexpr std::int32_t DiceStep = 9;
    static constexpr std::int32_t PurchaseFirst = 11;        // 11, 12, 13
    static constexpr std::int32_t DiamondPurchaseFirst = 15; // 15, 16, 17
    static constexpr std::int32_t DiceRollStartSecond = 20;
    static constexpr std::int32_t MissionCollected = 21;
    static constexpr std::int32_t MilestoneMessage = 22;
    static constexpr std::size_t MinimumSoundCount = 23;

    std::vector<Sound> sounds;  // set by the scene builder before Awake
    SystemRandom purchaseSound; // draws which purchase sound plays

    static AudioManager* audioInstance; // the live manager, or nullptr

    // --- moments ---
    void Awake() override;     // registers, or removes this second copy; makes the sources
    void Start() override;     // applies the sound setting and starts the music
    void OnDestroy() override; // unregisters

    // --- playing ---
    // The first entry named exactly `name`; a missing name is logged.
    void Play(const std::string& name);
    void Stop(const std::string& name);
    // Starts entry `index`; an index outside the list is logged.
    void PlayIndex(std::int32_t index);
    void PlayPurchaseRandom();
    void PlayDiamondPurchaseRandom();

    // --- settings ---
    // Every entry's volume becomes `vol`, then the music's becomes playerMusic.
    void CheckVolume(std::int32_t vol);
    // Sets the music entry's volume (the music switch).
    void SetMusicVolume(float volume);

    // The entry at `index`, or nullptr outside the list.
    Sound* SoundAt(std::int32_t index);
    Sound* Find(const std::string& name);

private:
    void MakeSources();
};

} // namespace tessivane
