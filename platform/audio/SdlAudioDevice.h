#pragma once
// Engine::SdlAudioDevice: the SDL2 backend. Opens the default output for stereo float
// and runs the voice mixer in SDL's audio callback; SDL converts to the hardware's format.
#include <cstdint>
#include <string>

namespace Engine {

class VoiceMixer;

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() { Close(); }

    // Gives "" or SDL's reason for failing.
    std::string Open(VoiceMixer& voices, int frequency, int bufferFrames);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    int Frequency() const { return frequency_; }

private:
    static void Callback(void* user, uint8_t* stream, int length);
    uint32_t device_ = 0;
    int frequency_ = 0;
};

}  // namespace Engine
