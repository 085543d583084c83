/*
 * Plays clips of constant value through the null device and checks the exact levels, positions and
 * end frames that come out. Sound advances only when a test renders or calls Audio::Update, so a
 * position follows from the number of frames rendered. A changed level needs Settle before it is
 * measured: it pushes the mixer's gains, renders one block to get past the ramp, then renders the
 * frames that the level checks read. Most tests route through Crowd, which the set-up brings to
 * full volume, so the expected numbers are simply clip value times source volume times scale.
 */
#include "audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioTestSupport.h"
#include "engine/Log.h"

namespace Engine {
namespace {

using AudioTesting::AudioFixture;
using AudioTesting::Constant;

// Adds to the shared fixture a switch away from the Menu snapshot it starts in, where Crowd is at
// 0 and sources routed there could not be heard.
class AudioSourceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Audio::Mixer().FindSnapshot("Game")->TransitionTo(0.0f);  // the crowd's groups at full volume
        Audio::PushGains();
        // This block counts in FramesRendered, so a test that checks that total has to compare it
        // with a starting value.
        device_->Render(VoiceMixer::kBlockFrames);  // past the ramp to those gains
    }
};

// ---------------------------------------------------------------------------------
// One-shots and levels

TEST_F(AudioSourceTest, AOneShotMixesAtTheSourceVolumeTimesItsScale) {
    // Referee feeds Crowd, which feeds the master, and with both groups at 1 the same 0.2 is
    // expected at each point of the route.
    AudioSource* const referee = NewSource("Referee", "Referee");
    referee->SetVolume(0.8f);
    const AudioClipRef whistle = Constant("Whistle", 0.5f);
    referee->PlayOneShot(whistle, 0.5f);
    Settle();
    // 0.5 x 0.8 x 0.5 = 0.2, at every sample of the buffer.
    EXPECT_NEAR(device_->OutputLevel().rms, 0.2f, 1e-6f);
    EXPECT_NEAR(device_->OutputLevel().peak, 0.2f, 1e-6f);
    for (const float sample : device_->Buffer()) ASSERT_NEAR(sample, 0.2f, 1e-6f);
    EXPECT_NEAR(device_->GroupLevel("Referee").rms, 0.2f, 1e-6f);
    EXPECT_NEAR(device_->GroupLevel("Crowd").rms, 0.2f, 1e-6f);  // routed through the crowd
    EXPECT_EQ(device_->GroupLevel("Music").rms, 0.0f);
    ASSERT_EQ(device_->PlayLog().size(), 1u);
    EXPECT_EQ(device_->PlayLog()[0].clip, whistle);
    EXPECT_TRUE(device_->PlayLog()[0].oneShot);
    // The log holds the source's gain times the scale, 0.8 x 0.5 = 0.4; the clip's sample value of
    // 0.5 is not part of it.
    EXPECT_FLOAT_EQ(device_->PlayLog()[0].volume, 0.4f);
    EXPECT_EQ(device_->PlayLog()[0].group, Group("Referee").Index());
    EXPECT_TRUE(device_->IsPlaying("Whistle"));
    // A one-shot is not the source's clip: it neither replaces it nor counts as playing.
    EXPECT_EQ(referee->Clip(), nullptr);
    EXPECT_FALSE(referee->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndFollowTheSourceVolume) {
    AudioSource* const player = NewSource("Player", "Crowd");
    player->SetClip(Constant("Grunt", 0.25f, 48000));
    player->Play();
    // A scale above 1 is kept: the thud's 0.25 comes out at 0.5, beside the clip's 0.25.
    player->PlayOneShot(Constant("Thud", 0.25f), 2.0f);
    Settle();
    EXPECT_NEAR(device_->OutputLevel().rms, 0.25f + 0.5f, 1e-6f);
    // The new volume must reach both running voices while the one-shot keeps its scale: 0.25 x 0.5
    // = 0.125 for the clip and 0.25 x 0.5 x 2 = 0.25 for the thud.
    player->SetVolume(0.5f);
    Settle();
    EXPECT_NEAR(device_->OutputLevel().rms, 0.125f + 0.25f, 1e-6f);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotEndsWithItsClip) {
    AudioSource* const source = NewSource("Referee", "Referee");
    source->PlayOneShot(Constant("Short", 0.5f, 100));
    // This leaves one of the 100 frames unplayed. The next render of two frames holds that last
    // one and one of silence; the buffer is interleaved stereo, so index 2 is the left sample of
    // the second frame.
    device_->Render(99);
    EXPECT_TRUE(device_->IsPlaying("Short"));
    device_->Render(2);
    EXPECT_FALSE(device_->IsPlaying("Short"));
    EXPECT_NEAR(device_->Buffer()[0], 0.5f, 1e-6f);  // its last frame
    EXPECT_EQ(device_->Buffer()[2], 0.0f);           // then nothing
}

// ---------------------------------------------------------------------------------
// Routing and mute

TEST_F(AudioSourceTest, GroupVolumesMultiplyAlongTheRoute) {
    // The first row traced: 1.0 in Referee x 0.5 gives 0.5 there, then x 0.5 in Crowd gives 0.25,
    // which the master passes on unchanged. In the third row the source enters at Crowd, so
    // Referee's 0 has no effect on it.
    struct Case {
        const char* group;
        float crowd, referee;        // group volumes set before mixing
        float referee_level, crowd_level, output;
    };
    // A clip of 1.0 in the group named; each group's level is after its own volume.
    const Case cases[] = {
        {"Referee", 0.5f, 0.5f, 0.5f, 0.25f, 0.25f},
        {"Referee", 1.0f, 0.2f, 0.2f, 0.2f, 0.2f},
        {"Crowd", 0.5f, 0.0f, 0.0f, 0.5f, 0.5f},
        {nullptr, 0.1f, 0.1f, 0.0f, 0.0f, 1.0f},  // no group: straight into the master
    };
    for (const Case& c : cases) {
        Reset();
        listener_ = GameObject::Create("Camera")->AddComponent<AudioListener>();
        // This mixer has no snapshots, so the volumes written into the text are the ones the row
        // is measured with.
        Audio::SetMixer(AudioTesting::MixerFrom(R"({"Groups": [{"Name": "Master"}, {"Name": "Crowd", "Parent": "Master", "Volume": )" +
                                                std::to_string(c.crowd) + R"(}, {"Name": "Referee", "Parent": "Crowd", "Volume": )" +
                                                std::to_string(c.referee) + "}]}"));
        AudioSource* const source = NewSource("Source", c.group);
        source->PlayOneShot(Constant("One", 1.0f));
        Settle();
        // A null character pointer must not be streamed, so the last row prints "master" in its
        // place.
        EXPECT_NEAR(device_->GroupLevel("Referee").rms, c.referee_level, 1e-6f) << (c.group ? c.group : "master");
        EXPECT_NEAR(device_->GroupLevel("Crowd").rms, c.crowd_level, 1e-6f) << (c.group ? c.group : "master");
        EXPECT_NEAR(device_->OutputLevel().rms, c.output, 1e-6f) << (c.group ? c.group : "master");
        EXPECT_NEAR(Audio::Mixer().RouteGain(Group("Referee")), c.crowd * c.referee, 1e-6f);
    }
}

TEST_F(AudioSourceTest, AGroupOfAnotherMixerPlaysThroughTheMasterWithAWarning) {
    // Both mixers are built from the same text, so the group's name also exists in the mixer in
    // use, and only its identity tells the two apart.
    const auto other = AudioTesting::MixerFrom(AudioTesting::kTestMixer);
    AudioSource* const source = NewSource("Source");
    LogCapture log;
    source->SetOutputAudioMixerGroup(other->FindGroup("Music"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(source->OutputAudioMixerGroup(), nullptr);
}

TEST_F(AudioSourceTest, MutingSilencesAGroupOrASourceWhileItPlaysOn) {
    AudioSource* const crowd = NewSource("Crowd", "Crowd");
    AudioSource* const music = NewSource("Music", "Music");
    crowd->SetClip(Constant("Bed", 0.5f, 48000));
    music->SetClip(Constant("Theme", 0.25f, 48000));
    crowd->Play();
    music->Play();
    // The Muted snapshot sets the master to 0, which silences both routes at once without touching
    // either source.
    Audio::Mixer().FindSnapshot("Muted")->TransitionTo(0.0f);
    Settle();
    EXPECT_EQ(device_->OutputLevel().peak, 0.0f);
    Audio::Mixer().FindSnapshot("Game")->TransitionTo(0.0f);
    // With the music already at 0 in the Game snapshot, muting Crowd leaves nothing to hear at the
    // output.
    Group("Crowd").SetMute(true);
    Settle();
    EXPECT_EQ(device_->GroupLevel("Crowd").peak, 0.0f);
    EXPECT_EQ(device_->OutputLevel().peak, 0.0f);  // the game snapshot has the music at 0
    Group("Crowd").SetMute(false);
    crowd->SetMute(true);
    Settle();
    EXPECT_EQ(device_->OutputLevel().peak, 0.0f);
    EXPECT_TRUE(crowd->IsPlaying());
    EXPECT_GT(crowd->Time(), 0.0f);  // a muted source keeps its place in the clip
    crowd->SetMute(false);
    Settle();
    // The 0.5 is the crowd's bed alone; the theme still runs, but its group stands at 0.
    EXPECT_NEAR(device_->OutputLevel().rms, 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, NothingIsHeardWithoutAnActiveListener) {
    AudioSource* const source = NewSource("Source", "Crowd");
    source->SetClip(Constant("Bed", 0.5f, 48000));
    source->Play();
    GameObject* const stadiumCamera = GameObject::Create("StadiumCamera");
    stadiumCamera->AddComponent<AudioListener>();
    // Both listeners count while active. Switching off the second object must leave the fixture's
    // own listener in charge, so the bed is still heard at 0.5.
    EXPECT_EQ(Audio::ListenerCount(), 2);
    stadiumCamera->SetActive(false);  // a loaded stadium's own listener switched off
    Settle();
    EXPECT_NEAR(device_->OutputLevel().rms, 0.5f, 1e-6f);
    listener_->SetEnabled(false);
    EXPECT_EQ(Audio::ListenerCount(), 0);
    Settle();
    EXPECT_EQ(device_->OutputLevel().peak, 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // unheard, not stopped
    listener_->SetEnabled(true);
    Settle();
    EXPECT_NEAR(device_->OutputLevel().rms, 0.5f, 1e-6f);
}

// ---------------------------------------------------------------------------------
// Play, pause, stop, loop and pitch

TEST_F(AudioSourceTest, PauseHoldsThePlaceStopEndsEverythingPlayRestarts) {
    AudioSource* const source = NewSource("Source", "Crowd");
    source->SetClip(Constant("Bed", 0.5f, 48000));
    source->Play();
    source->PlayOneShot(Constant("Shout", 0.25f, 48000));
    device_->Render(4800);
    // 4800 frames at 48000 Hz are 0.1 s.
    EXPECT_FLOAT_EQ(source->Time(), 0.1f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    device_->Render(4800);
    EXPECT_EQ(device_->OutputLevel().peak, 0.0f);  // the one-shot holds too
    EXPECT_FLOAT_EQ(source->Time(), 0.1f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // Settle renders one block before the frames asked for, so taking that block off makes exactly
    // 4800 in all, and the position moves from 0.1 to 0.2 s. The level is read from the second
    // render only, past the ramp: 0.5 + 0.25 = 0.75.
    Settle(4800 - VoiceMixer::kBlockFrames);
    EXPECT_NEAR(device_->OutputLevel().rms, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(source->Time(), 0.2f);
    // Play on a paused source goes on from its place, as UnPause does.
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.2f);

    source->Play();  // playing: from the start; the one-shot plays on
    // Nothing has been rendered since the restart, so the position is exactly 0.
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_TRUE(device_->IsPlaying("Shout"));
    source->SetClip(Constant("Other", 0.5f));  // a new clip stops the old one
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(device_->IsPlaying("Bed"));
    source->Play();
    // Unlike the restart and the clip change above, Stop also ends the shout, which is why no clip
    // at all may remain.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device_->PlayingClips().empty());
    Settle();
    EXPECT_EQ(device_->OutputLevel().peak, 0.0f);
}

TEST_F(AudioSourceTest, SwitchingASourceOffStopsItAndItCannotPlayWhileOff) {
    AudioSource* const source = NewSource("Source", "Crowd");
    source->SetClip(Constant("Bed", 0.5f, 48000));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    source->SetEnabled(true);
    // Enabling the source does not resume it: switching off ended its voice, so it takes a new
    // Play.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Destroyed at once, so the next line can check that no voice outlives its source.
    DestroyImmediate(source->GetGameObject());
    EXPECT_TRUE(device_->PlayingClips().empty());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndEndsThePassItIsInOnceLoopingStops) {
    AudioSource* const source = NewSource("Source", "Crowd");
    source->SetClip(Constant("Loop", 0.5f, 1000));
    source->SetLoop(true);
    source->Play();
    device_->Render(2500);
    EXPECT_TRUE(source->IsPlaying());
    // 2500 frames are two full passes of 1000 and 500 frames of the third.
    EXPECT_NEAR(source->Time(), 500.0f / kRate, 1e-7f);
    EXPECT_NEAR(device_->OutputLevel().rms, 0.5f, 1e-6f);  // no gap at the seams
    source->SetLoop(false);
    // Starting from frame 500, 499 more reach 999, one short of the end. The pass under way must
    // still finish, and the following two frames carry it over.
    device_->Render(499);
    EXPECT_TRUE(source->IsPlaying());
    device_->Render(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchAndTheClipRateSetHowFastAClipPlays) {
    // A voice moves pitch x clipRate / 48000 clip frames per output frame, and framesToEnd is the
    // clip length divided by that, rounded up. For 96000 Hz at 1.5 the step is 3, so 9600 / 3 =
    // 3200; for 1000 frames at step 3, 333.3 becomes 334.
    struct Case {
        int clipRate;
        float pitch;
        int clipFrames;
        int framesToEnd;  // output frames at 48 kHz until the clip is over
    };
    const Case cases[] = {
        {48000, 1.0f, 4800, 4800},
        {48000, 2.0f, 4800, 2400},  // an octave up: half the time
        {48000, 0.5f, 4800, 9600},
        {24000, 1.0f, 2400, 4800},  // a 24 kHz clip lasts as long as it should
        {96000, 1.5f, 9600, 3200},
        {48000, 9.0f, 4800, 1600},  // pitch stops at 3
        {48000, 3.0f, 1000, 334},   // the last step lands past the end
    };
    for (const Case& c : cases) {
        AudioSource* const source = NewSource("Source", "Crowd");
        source->SetClip(Constant("Clip", 0.5f, c.clipFrames, c.clipRate));
        source->SetPitch(c.pitch);
        source->Play();
        // Stopping one frame short and then rendering a single frame pins the end to the exact
        // output frame, so a clip that ends early fails as well as one that ends late.
        device_->Render(static_cast<std::size_t>(c.framesToEnd - 1));
        EXPECT_TRUE(source->IsPlaying()) << c.clipRate << " Hz at pitch " << c.pitch;
        device_->Render(1);
        EXPECT_FALSE(source->IsPlaying()) << c.clipRate << " Hz at pitch " << c.pitch;
        Destroy(source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, PitchResamplesBetweenSamples) {
    // A ramp 0, 1, 2, ... / 1000: at pitch 0.5 every other output sample falls half way.
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    AudioSource* const source = NewSource("Source", "Crowd");
    source->SetClip(AudioClip::FromSamples("Ramp", ramp, 1, kRate).Clip());
    source->SetPitch(0.5f);
    source->Play();
    device_->Render(8);
    const std::span<const float> out = device_->Buffer();
    // Output frame f reads clip position f / 2: frame 3 falls between samples 1 and 2 and gives
    // 0.0015. The factor 2 in the index picks the left channel.
    for (int f = 0; f < 8; ++f) EXPECT_NEAR(out[2 * f], 0.0005f * f, 1e-6f) << f;
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
    AudioSource* const source = NewSource("Source");
    struct Case {
        float set, volume, pitch;
    };
    // NaN comes last, after 4.0 has left volume at 1 and pitch at 3, so both setters have to
    // change the stored value to reach 0 and 1.
    for (const Case c : {Case{-1.0f, 0.0f, 0.0f}, Case{0.5f, 0.5f, 0.5f}, Case{4.0f, 1.0f, 3.0f}, Case{NAN, 0.0f, 1.0f}}) {
        source->SetVolume(c.set);
        source->SetPitch(c.set);
        EXPECT_EQ(source->Volume(), c.volume) << c.set;
        EXPECT_EQ(source->Pitch(), c.pitch) << c.set;
    }
}

TEST_F(AudioSourceTest, WhenEveryVoiceIsBusyANewSoundIsDroppedWithOneWarning) {
    AudioSource* const source = NewSource("Source", "Crowd");
    const AudioClipRef clip = Constant("Long", 0.001f, 48000);
    // Nothing is rendered in this test, so no voice can run out and free its place before the
    // extra sounds are tried.
    for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) source->PlayOneShot(clip);
    EXPECT_EQ(Audio::Voices().ActiveVoices(), VoiceMixer::kMaxVoices);
    LogCapture log;
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // The two dropped sounds are missing from the log, because a start is recorded only after a
    // voice was granted.
    EXPECT_EQ(device_->PlayLog().size(), static_cast<std::size_t>(VoiceMixer::kMaxVoices));
    source->Stop();
    EXPECT_EQ(Audio::Voices().ActiveVoices(), 0);
}

// ---------------------------------------------------------------------------------
// The null device on the frame's time

TEST_F(AudioSourceTest, UpdateRendersEachFramesWorthOfSound) {
    AudioSource* const source = NewSource("Source", "Crowd");
    source->SetClip(Constant("Bed", 0.5f, 48000));
    source->Play();
    const std::size_t start = device_->FramesRendered();
    Audio::Update(1.0f / 60.0f);
    // 48000 / 60 = 800 frames.
    EXPECT_EQ(device_->FramesRendered() - start, 800u);
    EXPECT_NEAR(source->Time(), 800.0f / kRate, 1e-7f);
    // Parts of a frame carry over: 0.25 + 0.25 + 0.5 frames make one.
    const std::size_t before = device_->FramesRendered();
    // Dividing by kRate turns frames into the seconds Update takes. The first two calls add up to
    // half a frame and render nothing; the third completes it.
    for (const float frames : {0.25f, 0.25f, 0.5f}) Audio::Update(frames / kRate);
    EXPECT_EQ(device_->FramesRendered() - before, 1u);
    // Zero and negative time must render nothing.
    Audio::Update(0.0f);
    Audio::Update(-1.0f);
    EXPECT_EQ(device_->FramesRendered() - before, 1u);
}

}  // namespace
}  // namespace Engine
