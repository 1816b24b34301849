/*
 * Plays the mixer's sound through SDL. Open asks for a float stereo device and starts it, after
 * which SDL calls Callback on its own thread whenever the device needs samples, until the
 * destructor closes it. The mixer is only borrowed, so it must outlive this object.
 */
#include "frontend/AudioDevice.hpp"

#include <SDL2/SDL.h>

namespace tessivane {

AudioDevice::~AudioDevice() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
    }
}

bool AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = m_mixer.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Zero allowed changes: SDL converts to the hardware's format, so Callback can count on stereo
    // floats.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) {
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A frame is two floats, 8 bytes: 8192 bytes make 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    device->m_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace tessivane
