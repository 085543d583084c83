/*
 * Plays a looping constant clip through the SDL device and checks that callbacks advance the
 * mixer, the source's time and the output level.
 */
#include "audio_sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "audio/Audio.h"
#include "audio/AudioTestSupport.h"

namespace Engine {
namespace {

using AudioTesting::Constant;

// SDL's dummy driver runs the real callback path with no sound hardware.
TEST(AudioSdl, TheCallbackMixesThePlayingVoices) {
    Reset();
    // Must be set before Start, because SDL picks its driver when the audio subsystem starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string error = Audio::Start(std::make_unique<SdlAudioDevice>(), 48000, 512);
    if (!error.empty()) GTEST_SKIP() << "no SDL audio here: " << error;
    EXPECT_TRUE(Audio::IsRunning());
    EXPECT_EQ(Audio::Null(), nullptr);
    EXPECT_EQ(Audio::OutputFrequency(), 48000);
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    AudioSource* const source = GameObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(Constant("Bed", 0.5f, 48000));
    source->SetLoop(true);
    source->Play();
    // Read after Play, so the two mixes awaited below complete after the source was told to play.
    const uint64_t before = Audio::Voices().MixCount();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a callback that never runs into a failed expectation instead of a hang.
    while (Audio::Voices().MixCount() < before + 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(Audio::Voices().MixCount(), before + 2);
    EXPECT_GT(source->Time(), 0.0f);
    EXPECT_NEAR(Audio::Voices().OutputLevel().peak, 0.5f, 1e-6f);
    Reset();
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsRunning());
}

}  // namespace
}  // namespace Engine
