#pragma once
// Engine::SdlAudioDevice: the SDL2 output. Opens the default output for stereo float and runs
// the voice mixer in SDL's audio callback; SDL converts to the hardware's format.
//
//   Engine::Audio::Start(std::make_unique<Engine::SdlAudioDevice>());
#include <cstdint>
#include <string>

#include "audio/AudioOutputDevice.h"

namespace Engine {

class SdlAudioDevice final : public AudioOutputDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override { Close(); }

    // Gives "" or SDL's reason for failing.
    std::string Open(VoiceMixer& voices, int frequency, int bufferFrames) override;
    void Close() override;
    int Frequency() const override { return frequency_; }
    bool IsOpen() const { return device_ != 0; }

private:
    static void Callback(void* user, uint8_t* stream, int length);
    uint32_t device_ = 0;
    int frequency_ = 0;
};

}  // namespace Engine
