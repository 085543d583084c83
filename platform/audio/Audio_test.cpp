#include "audio/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/AudioTestSupport.h"
#include "engine/Loop.h"

namespace Engine {
namespace {

using AudioTesting::AudioFixture;
using AudioTesting::Constant;

TEST_F(AudioFixture, TheFrameLoopDrivesTheMixOnUnscaledTime) {
    Audio::Mixer().FindSnapshot("Game")->TransitionTo(1.0f);
    Audio::AttachToFrameLoop();
    HeadlessDriver driver(0.25f);
    driver.RunFrames(2);
    Audio::DetachFromFrameLoop();
    EXPECT_EQ(device_->FramesRendered(), static_cast<std::size_t>(kRate / 2));
    EXPECT_FLOAT_EQ(Audio::Mixer().FindGroup("Crowd")->Volume(), 0.5f);
    driver.RunFrames(1);  // detached: nothing more
    EXPECT_EQ(device_->FramesRendered(), static_cast<std::size_t>(kRate / 2));
}

TEST_F(AudioFixture, ShutdownStopsEveryVoiceAndLeavesNoDevice) {
    AudioSource* const source = GameObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(Constant("Bed", 0.5f));
    source->Play();
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsRunning());
    EXPECT_EQ(Audio::Null(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    Audio::Update(0.1f);  // no device: nothing to do, nothing breaks
    source->Play();
    EXPECT_TRUE(source->IsPlaying());  // the clip keeps its state, standing still
    source->PlayOneShot(Constant("Shout", 0.5f));
    EXPECT_EQ(Audio::Voices().ActiveVoices(), 1);  // a one-shot nothing would ever end
}

// SDL's dummy driver runs the real callback path with no sound hardware.
TEST(AudioSdl, TheCallbackMixesThePlayingVoices) {
    Reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string error = Audio::StartSdl(48000, 512);
    if (!error.empty()) GTEST_SKIP() << "no SDL audio here: " << error;
    EXPECT_TRUE(Audio::IsRunning());
    EXPECT_EQ(Audio::Null(), nullptr);
    EXPECT_EQ(Audio::OutputFrequency(), 48000);
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    AudioSource* const source = GameObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(Constant("Bed", 0.5f, 48000));
    source->SetLoop(true);
    source->Play();
    const uint64_t before = Audio::Voices().MixCount();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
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
