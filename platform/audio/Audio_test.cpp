/*
 * Checks the life of the audio system as a whole: its place in the frame loop, what sources do
 * once the device is gone, and how Start and Shutdown treat an output device. The first two tests
 * run on the fixture's null device; the last passes in a fake output that counts its closes.
 */
#include "audio/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioOutputDevice.h"
#include "audio/AudioTestSupport.h"
#include "engine/Loop.h"

namespace Engine {
namespace {

using AudioTesting::AudioFixture;
using AudioTesting::Constant;

TEST_F(AudioFixture, TheFrameLoopDrivesTheMixOnUnscaledTime) {
    // The fixture starts in the Menu snapshot with Crowd at 0. Two driver frames of 0.25 s cover
    // half of this one-second transition, giving 0.5, and render 24000 frames.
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
    // Play needs no device and takes a voice, while PlayOneShot is refused without one, so the
    // count below stays at 1.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());  // the clip keeps its state, standing still
    source->PlayOneShot(Constant("Shout", 0.5f));
    EXPECT_EQ(Audio::Voices().ActiveVoices(), 1);  // a one-shot nothing would ever end
}

// An output that starts is kept until Shutdown; one that fails leaves the process without a device.
class FakeOutput final : public AudioOutputDevice {
public:
    // An empty failure means that Open succeeds. The counter belongs to the test, since the device
    // itself is handed over to Start.
    FakeOutput(std::string failure, int* closes) : failure_(std::move(failure)), closes_(closes) {}
    std::string Open(VoiceMixer&, int frequency, int) override {
        frequency_ = frequency;
        return failure_;
    }
    void Close() override { ++*closes_; }
    int Frequency() const override { return frequency_; }

private:
    std::string failure_;
    int* closes_;
    int frequency_ = 0;
};

TEST(AudioOutput, AnOutputRunsUntilShutdownAndOneThatFailsLeavesNoDevice) {
    // There is no fixture here, so the test itself clears any device still running.
    Audio::Shutdown();
    int closes = 0;
    EXPECT_EQ(Audio::Start(std::make_unique<FakeOutput>("", &closes), 44100, 256), "");
    EXPECT_TRUE(Audio::IsRunning());
    EXPECT_EQ(Audio::Null(), nullptr);
    EXPECT_EQ(Audio::OutputFrequency(), 44100);
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsRunning());
    EXPECT_EQ(closes, 1);

    EXPECT_EQ(Audio::Start(std::make_unique<FakeOutput>("no hardware", &closes)), "no hardware");
    EXPECT_FALSE(Audio::IsRunning());
    EXPECT_EQ(closes, 1);  // never opened, never closed
    EXPECT_NE(Audio::Start(nullptr), "");
    EXPECT_FALSE(Audio::IsRunning());
}

}  // namespace
}  // namespace Engine
