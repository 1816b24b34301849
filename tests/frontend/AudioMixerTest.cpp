/*
 * Checks the mixer and the clip synthesizer on plain sample buffers, with no sound device. Mixer
 * tests apply audio events, pull frames with Mix and compare levels worked out by hand; voices
 * advance only as frames are pulled, so the order of Apply and Mix matters. Synthesizer tests turn
 * note lists into samples at low rates that keep the counts small.
 */
#include "client/AudioMixer.hpp"

#include "client/ClipSynthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

// Constant levels make each mixed sample predictable, and the lengths of 100 and 10 samples fix
// where a clip ends or wraps.
AudioMixer::ClipSamples Clips() {
    AudioMixer::ClipSamples clips;
    clips["beep"] = std::vector<float>(100, 0.5f);
    clips["hum"] = std::vector<float>(10, 0.25f);
    return clips;
}

AudioEvent Play(std::uint64_t source, const char* clip, bool loop = false, float volume = 1) {
    return {AudioEvent::Kind::Play, source, clip, volume, 1.0f, loop};
}

std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    // Two floats per frame, left and right. The 9 fill exposes any frame that Mix leaves
    // unwritten.
    std::vector<float> out(frames * 2, 9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, PlaysAClipOnceAndForgetsIt) {
    AudioMixer mixer(Clips(), 44100);
    mixer.Apply({Play(1, "beep", false, 0.5f)});
    EXPECT_TRUE(mixer.IsPlaying(1));
    const auto out = Mix(mixer, 150);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    // Frame 99 is the clip's last: 0.5 * volume 0.5 = 0.25.
    EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f); // over: silence, not stale data
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_EQ(mixer.voiceCount(), 0U);
}

TEST(AudioMixerTest, PlayReplacesStopEndsAndOneShotsOverlap) {
    AudioMixer mixer(Clips(), 44100);
    // The second Play on source 1 replaces the hum, while the one-shot below adds a voice beside
    // it.
    mixer.Apply({Play(1, "hum", true), Play(1, "beep", true)});
    EXPECT_EQ(mixer.voiceCount(), 1U);
    mixer.Apply({{AudioEvent::Kind::PlayOneShot, 1, "beep", 1.0f, 1.0f, false}});
    EXPECT_EQ(mixer.voiceCount(), 2U);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 1.0f); // 0.5 + 0.5
    mixer.Apply({{AudioEvent::Kind::Stop, 1, "", 0, 1, false}});
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_EQ(mixer.voiceCount(), 1U); // the one-shot plays on
}

TEST(AudioMixerTest, LoopsWrapAndFollowTheSourceVolume) {
    AudioMixer mixer(Clips(), 44100);
    mixer.Apply({Play(7, "hum", true)});
    // Two and a half passes over the ten-sample hum, so frame 24 falls in the third.
    auto out = Mix(mixer, 25);
    EXPECT_FLOAT_EQ(out[2 * 24], 0.25f);
    mixer.SetSourceVolumes({{7, 0.0f}}); // music switched off
    out = Mix(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Volume 0 mutes the loop but doesn't end its voice.
    EXPECT_TRUE(mixer.IsPlaying(7));
}

TEST(AudioMixerTest, UnknownClipsAreSilentAndReported) {
    AudioMixer mixer(Clips(), 44100);
    mixer.Apply({Play(1, "nothing"), Play(2, "nothing")});
    EXPECT_EQ(mixer.voiceCount(), 0U);
    // Two events asked for the same unknown clip, yet its name is listed once.
    ASSERT_EQ(mixer.missingClips().size(), 1U);
    EXPECT_EQ(mixer.missingClips()[0], "nothing");
}

TEST(ClipSynthesizerTest, MakesTheNotesInOrderWithinTheGain) {
    ClipDescription clip;
    clip.wave = ClipDescription::Wave::Square;
    clip.gain = 0.5f;
    clip.attack = 0.001f;
    clip.release = 0.001f;
    clip.notes = {{440.0f, 0.1f}, {0.0f, 0.05f}, {880.0f, 0.1f}};
    const ClipSynthesizer synth(1000);
    const std::vector<float> samples = synth.Synthesize(clip);
    // At 1000 samples a second the notes take 100 + 50 + 100 samples; the 0 Hz one is the rest at
    // 100 to 149.
    ASSERT_EQ(samples.size(), 250U);
    const auto loudest = std::max_element(
        samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(*loudest), 0.5f + 1e-6f);
    // The lower bound catches output that keeps within the gain only by being too quiet.
    EXPECT_GT(std::abs(*loudest), 0.4f);
    for (std::size_t i = 100; i < 150; ++i) {
        EXPECT_EQ(samples[i], 0.0f) << i; // the rest
    }
    EXPECT_EQ(samples[0], 0.0f); // the envelope starts from silence
}

TEST(ClipSynthesizerTest, NoiseIsTheSameEveryTime) {
    ClipDescription clip;
    clip.wave = ClipDescription::Wave::Noise;
    clip.notes = {{2000.0f, 0.05f}};
    const ClipSynthesizer synth(8000);
    // Exact equality across two calls on one synthesizer, so no noise state may carry over between
    // them.
    EXPECT_EQ(synth.Synthesize(clip), synth.Synthesize(clip));
}

} // namespace
} // namespace tessivane
