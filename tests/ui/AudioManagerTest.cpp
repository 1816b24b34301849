// The audio manager with the real sound list, and the settings menu's two
// switches: what the player hears is read from the engine's audio events.

#include "ui/AudioManager.hpp"

#include "engine/AudioEvents.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Slider.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/SoundList.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;

const SoundList& RealSounds() {
    // Loaded on first use and then shared by the tests of this program, which get their own sounds
    // through MakeSounds().
    static const SoundList list =
        SoundList::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/sounds.json");
    return list;
}

class AudioTest : public ::testing::Test {
protected:
    // The game data is one global instance, so it is reset on both sides of a test. The harness is
    // a member: it already exists when this body runs, and still exists while the destructor's
    // body runs.
    AudioTest() { GameData::ResetDataInstance(); }
    ~AudioTest() override { GameData::ResetDataInstance(); }

    // Makes the manager and runs its first frame; returns what it played.
    std::vector<AudioEvent> StartManager(std::vector<Sound> sounds = RealSounds().MakeSounds()) {
        audio = harness.Create("Audio")->AddComponent<AudioManager>();
        // The list has to be in place before the frame below, in which the manager makes its
        // sources and starts the music.
        audio->sounds = std::move(sounds);
        // A fixed seed makes the random purchase sounds the same on each run.
        audio->purchaseSound = SystemRandom(7);
        harness.RunFrame();
        // Draining empties the event list, so a later Drain() shows only what the test itself
        // caused.
        return AudioEvents::Drain();
    }

    // Refers to the live data, so settings meant for the start must be changed before
    // StartManager() or StartMenu().
    static GameInformation& Game() { return GameData::dataInstance().gameInfo; }
    // Only for indexes that are in the list, since the result is used without a check.
    AudioSource& SourceOf(std::int32_t index) const { return *audio->SoundAt(index)->source; }
    const std::string& ClipOf(std::int32_t index) const { return audio->SoundAt(index)->clip.name; }

    SceneHarness harness;
    AudioManager* audio = nullptr;
};

TEST_F(AudioTest, StartsTheMusicAndGivesEveryEntryASource) {
    const std::vector<AudioEvent> played = StartManager();
    ASSERT_EQ(played.size(), 1U);
    EXPECT_EQ(played[0].clip, ClipOf(AudioManager::Music));
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].volume, 1.0f);
    EXPECT_EQ(AudioManager::audioInstance, audio);
    EXPECT_EQ(audio->gameObject()->GetComponents<AudioSource>().size(),
              RealSounds().entries.size());
    // The source points to the clip inside the manager's own entry, not to a copy, so the entries
    // must stay where they are after the start.
    EXPECT_EQ(SourceOf(18).clip, &audio->SoundAt(18)->clip);
    EXPECT_EQ(SourceOf(9).pitch, RealSounds().entries[9].pitch);
}

TEST_F(AudioTest, SoundOffSilencesEffectsWhileTheMusicPlays) {
    // Set before the start, so the manager has to pick the setting up by itself.
    Game().playerSound = 0;
    const std::vector<AudioEvent> started = StartManager();
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started[0].volume, 1.0f); // the music
    audio->PlayPurchaseRandom();
    audio->PlayIndex(AudioManager::Refused);
    audio->Play("DroneSound");
    const std::vector<AudioEvent> effects = AudioEvents::Drain();
    // Tries all three ways of playing an effect. Silenced effects still produce events, only with
    // volume 0, so the count stays at three.
    ASSERT_EQ(effects.size(), 3U);
    for (const AudioEvent& effect : effects) {
        EXPECT_EQ(effect.volume, 0.0f) << effect.clip;
    }
}

TEST_F(AudioTest, MusicOffSilencesOnlyTheMusic) {
    Game().playerMusic = 0;
    const std::vector<AudioEvent> started = StartManager();
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started[0].volume, 0.0f);
    audio->PlayIndex(AudioManager::DiamondShopPurchase);
    EXPECT_EQ(AudioEvents::Drain().at(0).volume, 1.0f);
}

TEST_F(AudioTest, PlaysByIndexAndByName) {
    StartManager();
    audio->PlayIndex(AudioManager::MissionCollected);
    audio->Play("GoldenDroneSound");
    // An unknown name and an index beyond the list play nothing and throw nothing. Of the four
    // calls only two give events, and the other two show up in the log, at different levels.
    audio->Play("Nonexistent");
    audio->PlayIndex(99);
    const std::vector<AudioEvent> played = AudioEvents::Drain();
    ASSERT_EQ(played.size(), 2U);
    EXPECT_EQ(played[0].clip, ClipOf(21));
    EXPECT_EQ(played[1].clip, audio->Find("GoldenDroneSound")->clip.name);
    EXPECT_TRUE(harness.Logged(LogLevel::Info, "Sound: Nonexistent wasnt found."));
    EXPECT_TRUE(harness.Logged(LogLevel::Warning, "no entry 99"));

    audio->Play("DroneSound");
    EXPECT_TRUE(audio->Find("DroneSound")->source->isPlaying());
    audio->Stop("DroneSound");
    audio->Stop("Nonexistent");
    const std::vector<AudioEvent> stopped = AudioEvents::Drain();
    // One event for playing and one for stopping. Stopping an unknown name adds none.
    ASSERT_EQ(stopped.size(), 2U);
    EXPECT_EQ(stopped[1].kind, AudioEvent::Kind::Stop);
    EXPECT_FALSE(audio->Find("DroneSound")->source->isPlaying());
}

TEST_F(AudioTest, FirstOfTwoEntriesWithTheSameNamePlays) {
    std::vector<Sound> sounds = RealSounds().MakeSounds();
    sounds[3].name = "DroneSound"; // before the list's own entry 18
    StartManager(sounds);
    audio->Play("DroneSound");
    const std::vector<AudioEvent> played = AudioEvents::Drain();
    ASSERT_EQ(played.size(), 1U);
    // The two entries share a name, so the source's id tells which one played.
    EXPECT_EQ(played[0].source, SourceOf(3).id());
    EXPECT_FALSE(SourceOf(18).isPlaying());
}

TEST_F(AudioTest, RandomPurchaseSoundsDrawFromTheirThree) {
    StartManager();
    std::set<std::string> money;
    std::set<std::string> diamonds;
    // With three equally likely sounds, 60 draws would miss a given one with a chance of about 3
    // in 100 billion. The sets therefore show both that all three occur and that no other sound
    // does.
    for (int i = 0; i < 60; ++i) {
        audio->PlayPurchaseRandom();
        // Drained after each call, so the first event is the one just played. If nothing had
        // played, at(0) would throw.
        money.insert(AudioEvents::Drain().at(0).clip);
        audio->PlayDiamondPurchaseRandom();
        diamonds.insert(AudioEvents::Drain().at(0).clip);
    }
    EXPECT_EQ(money, (std::set<std::string>{ClipOf(11), ClipOf(12), ClipOf(13)}));
    EXPECT_EQ(diamonds, (std::set<std::string>{ClipOf(15), ClipOf(16), ClipOf(17)}));
}

TEST_F(AudioTest, ASecondManagerRemovesItself) {
    StartManager();
    auto* second = harness.Create("Audio 2")->AddComponent<AudioManager>();
    second->sounds = RealSounds().MakeSounds();
    // Removes the second manager's whole object, so `second` must not be used after this line.
    harness.RunFrames(2);
    EXPECT_EQ(AudioManager::audioInstance, audio);
    EXPECT_EQ(harness.scene().Find("Audio 2"), nullptr);
    EXPECT_TRUE(SourceOf(AudioManager::Music).isPlaying());
    audio->PlayIndex(4);
    // Counts everything since the first manager started. A single event means the second one did
    // not start the music again before it went.
    EXPECT_EQ(AudioEvents::Drain().size(), 1U);
}

TEST_F(AudioTest, TheInstanceEndsWithItsObject) {
    StartManager();
    harness.scene().Destroy(audio->gameObject());
    // The static pointer must not outlive the object it points to. The frame lets the destruction
    // take effect before the check.
    harness.RunFrame();
    EXPECT_EQ(AudioManager::audioInstance, nullptr);
}

// --- the settings switches --------------------------------------------------

class AudioSwitchTest : public AudioTest {
protected:
    void StartMenu() {
        GameObject* object = harness.Create("Menu");
        menu = object->AddComponent<MenuHandler>();
        menu->musicSlider = harness.Create("Music switch")->AddComponent<Slider>();
        menu->soundSlider = harness.Create("Sound switch")->AddComponent<Slider>();
        // Halfway is neither on nor off, so a test can tell whether the menu has set a slider or
        // left it alone.
        menu->musicSlider->SetValue(0.5f);
        menu->soundSlider->SetValue(0.5f);
        // Records each report in order. The number tells the switches apart: 0 is the music, 1 the
        // sound.
        menu->colorSwap.AddListener(
            [this](bool on, std::int32_t which) { recoloured.emplace_back(on, which); });
        // Comes last because it runs the frame in which the menu starts too. The sliders and the
        // listener must be connected by then.
        StartManager();
    }

    MenuHandler* menu = nullptr;
    std::vector<std::pair<bool, std::int32_t>> recoloured;
};

TEST_F(AudioSwitchTest, StartShowsTheStoredSettings) {
    Game().playerMusic = 0;
    Game().playerSound = 1;
    StartMenu();
    EXPECT_FALSE(menu->musicOn);
    EXPECT_TRUE(menu->soundOn);
    EXPECT_EQ(menu->musicSlider->value(), 0.0f);
    EXPECT_EQ(menu->soundSlider->value(), 1.0f);
}

// Only 0 and 1 are taken as settings. With 3 and -1 the sliders stay at 0.5 and both switches keep
// the value they were created with.
TEST_F(AudioSwitchTest, OtherStoredValuesLeaveTheSwitches) {
    Game().playerMusic = 3;
    Game().playerSound = -1;
    StartMenu();
    EXPECT_TRUE(menu->musicOn);
    EXPECT_TRUE(menu->soundOn);
    EXPECT_EQ(menu->musicSlider->value(), 0.5f);
    EXPECT_EQ(menu->soundSlider->value(), 0.5f);
}

TEST_F(AudioSwitchTest, MusicSwitchSetsTheMusicVolumeOnly) {
    StartMenu();
    menu->MusicToggle();
    EXPECT_EQ(Game().playerMusic, 0);
    EXPECT_FALSE(menu->musicOn);
    EXPECT_EQ(menu->musicSlider->value(), 0.0f);
    EXPECT_EQ(SourceOf(AudioManager::Music).volume, 0.0f);
    // Entry 4 stands for the effects, which the music switch must not touch.
    EXPECT_EQ(SourceOf(4).volume, 1.0f);
    // Switching off sets the volume to 0 without stopping the music, so switching on again needs
    // no restart.
    EXPECT_TRUE(SourceOf(AudioManager::Music).isPlaying());

    menu->MusicToggle();
    EXPECT_EQ(Game().playerMusic, 1);
    EXPECT_EQ(SourceOf(AudioManager::Music).volume, 1.0f);
    EXPECT_EQ(recoloured, (std::vector<std::pair<bool, std::int32_t>>{{false, 0}, {true, 0}}));
}

TEST_F(AudioSwitchTest, SoundSwitchSetsEveryEffectToTheSetting) {
    StartMenu();
    menu->SoundToggle();
    EXPECT_EQ(Game().playerSound, 0);
    EXPECT_EQ(menu->soundSlider->value(), 0.0f);
    EXPECT_EQ(SourceOf(0).volume, 0.0f);
    // The sound switch goes over the effects and leaves the music out.
    EXPECT_EQ(SourceOf(AudioManager::Music).volume, 1.0f);
    audio->PlayIndex(AudioManager::Refused);
    EXPECT_EQ(AudioEvents::Drain().at(0).volume, 0.0f);

    menu->SoundToggle();
    // Full volume now, whatever the list gave the entry (0.8 for the tap).
    ASSERT_LT(RealSounds().entries[0].volume, 1.0f);
    EXPECT_EQ(SourceOf(0).volume, 1.0f);
    audio->PlayIndex(AudioManager::Refused);
    EXPECT_EQ(AudioEvents::Drain().at(0).volume, 1.0f);
    EXPECT_EQ(recoloured, (std::vector<std::pair<bool, std::int32_t>>{{false, 1}, {true, 1}}));
}

TEST_F(AudioSwitchTest, SliderChangesStoreTheWholeValueOnly) {
    StartMenu();
    menu->musicSlider->SetValue(0.0f);
    // Stored as 0 further down: the fraction is cut off, not rounded, so only a slider at its full
    // 1.0 counts as on.
    menu->soundSlider->SetValue(0.9f);
    menu->ChangeMusicValue();
    menu->ChangeSoundValue();
    EXPECT_EQ(Game().playerMusic, 0);
    EXPECT_EQ(Game().playerSound, 0);
    EXPECT_EQ(SourceOf(AudioManager::Music).volume, 1.0f); // volumes untouched

    // Brings both sliders in line with the stored settings, despite its name: the sound slider
    // goes from 0.9 to 0.
    menu->ReSetMusicValue();
    EXPECT_EQ(menu->musicSlider->value(), 0.0f);
    EXPECT_EQ(menu->soundSlider->value(), 0.0f);
}

} // namespace
} // namespace tessivane
