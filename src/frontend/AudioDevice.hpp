#pragma once

// AudioDevice: the system's default sound output, fed by a mixer from
// SDL's audio thread while the device is open.

#include "client/AudioMixer.hpp"

#include <SDL2/SDL_audio.h>

namespace tessivane {

class AudioDevice {
public:
    explicit AudioDevice(AudioMixer& mixer) : m_mixer(mixer) {}
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    AudioDevice(AudioDevice&&) = delete;
    AudioDevice& operator=(AudioDevice&&) = delete;
    ~AudioDevice();

    // Opens the default output device; false (and silence) when there is none.
    bool Open();

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& m_mixer;
    SDL_AudioDeviceID m_device = 0;
};

} // namespace tessivane
