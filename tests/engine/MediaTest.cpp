/*
 * Checks sound, particles, camera, textures and screen capture by their visible results: audio is
 * read as queued events that Drain hands over, and positions and pictures are compared with
 * numbers worked out by hand. Components are advanced by harness frames of a set length, so
 * playing times and particle ages can be predicted. The PNG tests take the encoder's bytes apart
 * with a small reader of their own that understands stored deflate blocks alone, which is why they
 * are built only without zlib.
 */
#include "engine/AudioEvents.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Camera.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Screen.hpp"
#include "engine/Texture2D.hpp"
#include "support/SceneHarness.hpp"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace tessivane::test {
namespace {

using Kind = AudioEvent::Kind;

TEST(AudioSourceTest, PlayOneShotAndStopReachTheMixerInOrder) {
    SceneHarness h(0.25f);
    const AudioClip music{"music", 10.0f};
    const AudioClip coin{"coin", 0.3f};
    auto* source = h.Create("Audio")->AddComponent<AudioSource>();
    source->clip = &music;
    source->loop = true;
    source->volume = 0.5f;
    h.RunFrame();

    source->Play();
    source->PlayOneShot(coin, 0.5f);
    source->mute = true;
    source->PlayOneShot(coin);
    source->Stop();
    source->Stop(); // not playing: nothing more
    const std::vector<AudioEvent> events = AudioEvents::Drain();
    ASSERT_EQ(events.size(), 4U);
    EXPECT_EQ(events[0].kind, Kind::Play);
    EXPECT_EQ(events[0].clip, "music");
    EXPECT_TRUE(events[0].loop);
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_EQ(events[1].kind, Kind::PlayOneShot);
    // The source's volume of 0.5 times the call's 0.5.
    EXPECT_FLOAT_EQ(events[1].volume, 0.25f);
    // Muting sends the one-shot at volume 0 rather than dropping it, so it counts among the 4
    // events.
    EXPECT_FLOAT_EQ(events[2].volume, 0.0f) << "muted";
    EXPECT_EQ(events[3].kind, Kind::Stop);
    EXPECT_EQ(events[3].source, source->id());
    EXPECT_TRUE(AudioEvents::Pending().empty());
}

TEST(AudioSourceTest, ClipThatDoesNotLoopEndsAfterItsLengthOverPitch) {
    SceneHarness h(0.25f);
    const AudioClip jingle{"jingle", 1.0f};
    auto* source = h.Create("Audio")->AddComponent<AudioSource>();
    source->clip = &jingle;
    // A clip of 1 s at pitch 2 lasts 0.5 s, which is two frames: still playing after the first,
    // ended by the second.
    source->pitch = 2.0f;
    h.RunFrame();
    source->Play();
    h.RunFrame();
    EXPECT_TRUE(source->isPlaying());
    h.RunFrame(); // 2 x 0.25 s at double speed
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Ten frames are 2.5 s, or five lengths of the clip at this pitch.
    h.RunFrames(10);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSourceTest, DisablingOrHidingTheSourceStopsItsClip) {
    SceneHarness h;
    const AudioClip music{"music", 10.0f};
    auto* source = h.Create("Audio")->AddComponent<AudioSource>();
    source->clip = &music;
    h.RunFrame();
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // an inactive source plays nothing
    const auto events = AudioEvents::Drain();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[1].kind, Kind::Stop);
}

TEST(ParticleSystemTest, BurstFliesOutAgesAndEnds) {
    SceneHarness h(0.1f);
    auto* particles = h.Create("Sparks")->AddComponent<ParticleSystem>();
    particles->transform().position = {1.0f, 2.0f, 0.0f};
    particles->burstCount = 8;
    particles->startLifetime = 0.5f;
    particles->duration = 0.3f;
    h.RunFrame();
    particles->Play();
    ASSERT_EQ(particles->particles().size(), 8U);
    EXPECT_EQ(particles->particles()[0].position, (Vector3{1.0f, 2.0f, 0.0f}));
    h.RunFrame();
    for (const Particle& p : particles->particles()) {
        EXPECT_NEAR((p.position - Vector3{1.0f, 2.0f, 0.0f}).magnitude(), 0.3f, 1e-4f)
            << "startSpeed 3 for 0.1 s";
        EXPECT_LT(p.color.a, 1.0f);
    }
    // With the frame above this makes 0.5 s, which is the whole lifetime and past the 0.3 s
    // duration, so the burst is over.
    h.RunFrames(4);
    EXPECT_TRUE(particles->particles().empty());
    EXPECT_FALSE(particles->isPlaying());
}

TEST(CameraTest, WorldCanvasAndScreenAgree) {
    SceneHarness h;
    auto* camera = h.Create("Main Camera")->AddComponent<Camera>();
    h.RunFrame();
    EXPECT_EQ(Camera::main(), camera);
    // The canvas is 1920 units tall and the view 10 world units, so 1920 / 10 = 192.
    EXPECT_FLOAT_EQ(camera->canvasUnitsPerWorldUnit(), 192.0f);
    EXPECT_EQ(camera->WorldToCanvas({1.0f, -2.0f, 0.0f}), (Vector2{192.0f, -384.0f}));

    Screen::SetSize(540, 960); // half the canvas resolution
    const Vector3 topRight = camera->ScreenToWorldPoint({540.0f, 960.0f, 0.0f});
    // Half the canvas width is 540 units, so the right edge lies 540 / 192 = 2.8125 world units
    // from the centre.
    EXPECT_FLOAT_EQ(topRight.x, 540.0f / 192.0f);
    EXPECT_FLOAT_EQ(topRight.y, 5.0f) << "10 world units tall";
    const Vector3 centre = camera->ScreenToWorldPoint({270.0f, 480.0f, 0.0f});
    EXPECT_EQ(centre, Vector3::zero());

    // Off the origin, a conversion that ignored the camera's position in one direction would not
    // bring the point back.
    camera->transform().position = {10.0f, 0.0f, -10.0f};
    const Vector3 back =
        camera->ScreenToWorldPoint(camera->WorldToScreenPoint({11.5f, 3.0f, 0.0f}));
    EXPECT_NEAR(back.x, 11.5f, 1e-4f);
    EXPECT_NEAR(back.y, 3.0f, 1e-4f);

    camera->enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
}

#ifndef TESSIVANE_HAS_ZLIB // a build without zlib writes stored blocks

// An independent reading of a PNG made of stored deflate blocks.
struct DecodedPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> raw;
    // Starts true and is cleared by a bad chunk, whereas adlerOk starts false and needs the last
    // block to be reached, so a cut stream does not pass.
    bool crcOk = true;
    bool adlerOk = false;
};

std::uint32_t Big32(const std::vector<std::uint8_t>& d, std::size_t at) {
    // High byte first, as PNG has it. Bytes are widened to unsigned before the shift, since a
    // plain byte would be promoted to a signed int.
    return (std::uint32_t{d[at]} << 24U) | (std::uint32_t{d[at + 1]} << 16U) |
           (std::uint32_t{d[at + 2]} << 8U) | d[at + 3];
}

std::uint32_t BitwiseCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
            // constant is applied without a branch.
            crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

DecodedPng Decode(const std::vector<std::uint8_t>& png) {
    DecodedPng out;
    std::vector<std::uint8_t> zlib;
    // Chunks begin after the 8-byte signature. Each adds 12 bytes to its data: length, type and
    // CRC of 4 each, so a 13-byte IHDR puts the next chunk at 8 + 12 + 13 = 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = Big32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        if (BitwiseCrc(&png[at + 4], length + 4) != Big32(png, at + 8 + length)) {
            out.crcOk = false;
        }
        if (type == "IHDR") {
            out.width = Big32(png, at + 8);
            out.height = Big32(png, at + 12);
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at) + 8 + length);
        }
        at += 12 + length;
    }
    // Skips the 2-byte zlib header. A stored block has 5 bytes before its data: a flag byte, the
    // length with its low byte first, and the length's complement.
    for (std::size_t at = 2; at + 5 <= zlib.size();) {
        const bool last = (zlib[at] & 1U) != 0;
        const std::size_t length = zlib[at + 1] | (std::size_t{zlib[at + 2]} << 8U);
        out.raw.insert(out.raw.end(), zlib.begin() + static_cast<long>(at) + 5,
                       zlib.begin() + static_cast<long>(at + 5 + length));
        at += 5 + length;
        if (last) {
            std::uint32_t a = 1;
            std::uint32_t b = 0;
            for (const std::uint8_t byte : out.raw) {
                // Adler-32 runs over the unpacked bytes, with the remainder taken at each byte to
                // keep the sums small. After the last block `at` points at the stored checksum.
                a = (a + byte) % 65521U;
                b = (b + a) % 65521U;
            }
            out.adlerOk = Big32(zlib, at) == ((b << 16U) | a);
            break;
        }
    }
    return out;
}

TEST(Texture2DTest, PngHoldsEveryPixelRowByRow) {
    Texture2D texture(3, 2, {10, 20, 30, 255});
    texture.SetPixel(2, 1, {255, 0, 128, 7});
    const DecodedPng png = Decode(texture.EncodeToPNG());
    EXPECT_EQ(png.width, 3U);
    EXPECT_EQ(png.height, 2U);
    EXPECT_TRUE(png.crcOk);
    EXPECT_TRUE(png.adlerOk);
    ASSERT_EQ(png.raw.size(), 2U * (1 + 3 * 4));
    EXPECT_EQ(png.raw[0], 0) << "filter byte";
    EXPECT_THAT(std::vector<std::uint8_t>(png.raw.begin() + 1, png.raw.begin() + 5),
                ::testing::ElementsAre(10, 20, 30, 255));
    EXPECT_THAT(std::vector<std::uint8_t>(png.raw.end() - 4, png.raw.end()),
                ::testing::ElementsAre(255, 0, 128, 7));
    EXPECT_THROW(texture.GetPixel(3, 0), std::exception);
}

TEST(Texture2DTest, LargePictureSpansSeveralStoredBlocks) {
    // A stored block's length has 16 bits, at most 65,535, so these rows need at least three
    // blocks.
    const Texture2D texture(200, 200, {1, 2, 3, 4}); // 160,200 bytes of rows
    const DecodedPng png = Decode(texture.EncodeToPNG());
    EXPECT_EQ(png.raw.size(), 200U * (1 + 200 * 4));
    EXPECT_TRUE(png.adlerOk);
    EXPECT_TRUE(png.crcOk);
}

#endif

TEST(ScreenTest, CaptureUsesTheFrontEndsHookOrSaysThereIsNone) {
    SceneHarness h;
    EXPECT_FALSE(Screen::Capture().has_value());
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "cannot be read"));
    Screen::SetCaptureHook([] { return Texture2D(4, 4); });
    const auto shot = Screen::Capture();
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 4);
}

} // namespace
} // namespace tessivane::test
