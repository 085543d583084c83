#pragma once
// Engine::AudioOutputDevice: a sound output the process's mix runs on. The core knows only this
// interface and the null device; the real outputs are libraries of their own (audio_sdl), so a
// headless program links no sound system.
//
//   Engine::Audio::Start(std::make_unique<Engine::SdlAudioDevice>());
//
// Open starts the output calling VoiceMixer::Mix on its own thread; Close stops it, and no Mix
// call runs after Close returns.
#include <string>

namespace Engine {

class VoiceMixer;

class AudioOutputDevice {
public:
    AudioOutputDevice() = default;
    AudioOutputDevice(const AudioOutputDevice&) = delete;
    AudioOutputDevice& operator=(const AudioOutputDevice&) = delete;
    virtual ~AudioOutputDevice() = default;

    // Gives "" or the reason the output cannot start.
    virtual std::string Open(VoiceMixer& voices, int frequency, int bufferFrames) = 0;
    virtual void Close() = 0;
    // The rate the output runs at (what the hardware granted), once open.
    virtual int Frequency() const = 0;
};

}  // namespace Engine
