/*
 * Connects a VoiceMixer to SDL's default audio output. Open starts the subsystem, opens a device
 * and unpauses it, after which SDL calls Callback to pull mixed frames; Close undoes this and does
 * nothing when no device is open.
 */
#include "audio_sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "audio/VoiceMixer.h"

namespace Engine {

std::string SdlAudioDevice::Open(VoiceMixer& voices, const int frequency, const int bufferFrames) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("cannot start SDL audio: ") + SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames > 0 && bufferFrames <= 8192 ? bufferFrames : 512);
    want.callback = &SdlAudioDevice::Callback;
    // SDL keeps this raw pointer, so the mixer must outlive the open device.
    want.userdata = &voices;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our stereo float to whatever the hardware takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::string error = std::string("cannot open the audio device: ") + SDL_GetError();
        // Balances the successful init above; the error text is copied first.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    device_ = device;
    frequency_ = have.freq;
    // SDL opens devices paused, so callbacks begin here.
    SDL_PauseAudioDevice(device, 0);
    return {};
}

void SdlAudioDevice::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void SdlAudioDevice::Callback(void* const user, uint8_t* const stream, const int length) {
    auto* const voices = static_cast<VoiceMixer*>(user);
    // Length is in bytes: 4096 bytes at 8 per stereo frame make 512 frames.
    voices->Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

}  // namespace Engine
