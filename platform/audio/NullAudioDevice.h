#pragma once
// Engine::NullAudioDevice: the mix, heard by nobody. Audio::Update renders each frame's
// worth of sound (whole output frames; the remainder carries to the next frame) into a
// buffer that a test reads back, or a test renders a chosen length itself.
//
//   Engine::NullAudioDevice& device = Engine::Audio::StartNull();
//   source->PlayOneShot(whistle, 0.5f);
//   device.Render(480);                                  // 10 ms at 48 kHz
//   EXPECT_NEAR(device.GroupLevel("Referee").peak, 0.5f, 1e-4f);
//   EXPECT_EQ(device.PlayLog().back().clip, whistle);
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "audio/Audio.h"

namespace Engine {

class NullAudioDevice {
public:
    explicit NullAudioDevice(int frequency) : frequency_(frequency) {}

    int Frequency() const { return frequency_; }
    // Mixes `frames` stereo frames into the buffer, replacing what it held.
    void Render(std::size_t frames);
    // Renders `seconds` of sound, carrying the part of a frame left over.
    void Advance(float seconds);
    // The last render: interleaved stereo, 2 x frames floats.
    std::span<const float> Buffer() const { return {buffer_.data(), 2 * bufferedFrames_}; }
    std::size_t FramesRendered() const { return framesRendered_; }

    // Levels of the last render, after each group's own gain; an unknown group reads silent.
    AudioLevel GroupLevel(std::string_view group) const;
    AudioLevel OutputLevel() const;
    // Every start of a clip or one-shot since the device started (or the log was cleared).
    const std::vector<AudioPlayRecord>& PlayLog() const { return playLog_; }
    void ClearPlayLog() { playLog_.clear(); }
    // Clips whose voices are playing now.
    std::vector<AudioClipRef> PlayingClips() const;
    // Whether a clip (by name) is among them.
    bool IsPlaying(std::string_view clipName) const;

private:
    friend class Audio;
    int frequency_;
    std::vector<float> buffer_;
    std::size_t bufferedFrames_ = 0;
    std::size_t framesRendered_ = 0;
    double carry_ = 0.0;
    std::vector<AudioPlayRecord> playLog_;
};

}  // namespace Engine
