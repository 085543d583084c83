/*
 * Tests the mixer from three sides: the volumes that blends compute, the levels those volumes
 * produce on the test device, and the reading of mixer assets. The blend tests build a mixer from
 * the shared kTestMixer text and drive its clock by hand through Update, so their numbers are
 * exact and need no real time. The asset tests load the game's own mixer and feed faulty JSON to
 * the reader, checking that the error names the field.
 */
#include "audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "engine/Log.h"

namespace Engine {
namespace {

using AudioTesting::AudioFixture;
using AudioTesting::Constant;
using AudioTesting::MixerFrom;

// ---------------------------------------------------------------------------------
// Snapshot blends

TEST(AudioMixerBlend, SnapshotsBlendEachGroupLinearlyOverTheirTime) {
    // The numbers below rely on this mixer starting in Menu, with Crowd at 0 and Music at 1, and
    // on Game swapping the two.
    const auto mixer = MixerFrom(AudioTesting::kTestMixer);
    ASSERT_NE(mixer, nullptr);
    AudioMixerGroup& crowd = *mixer->FindGroup("Crowd");
    AudioMixerGroup& music = *mixer->FindGroup("Music");
    ASSERT_EQ(mixer->CurrentSnapshot(), mixer->FindSnapshot("Menu"));  // the start snapshot, at once
    EXPECT_EQ(crowd.Volume(), 0.0f);
    EXPECT_EQ(music.Volume(), 1.0f);

    mixer->FindSnapshot("Game")->TransitionTo(2.0f);
    EXPECT_TRUE(mixer->IsTransitioning());
    struct Step {
        float dt, crowd, music;
    };
    // Worked numbers: 0.5 s of 2 s is a quarter of the way.
    for (const Step step : {Step{0.5f, 0.25f, 0.75f}, Step{1.0f, 0.75f, 0.25f}, Step{1.0f, 1.0f, 0.0f}}) {
        // Time adds up over the steps to 0.5, 1.5 and 2.5 s. The last one overruns the 2 s blend
        // and must stop on the targets rather than go past them.
        mixer->Update(step.dt);
        EXPECT_FLOAT_EQ(crowd.Volume(), step.crowd);
        EXPECT_FLOAT_EQ(music.Volume(), step.music);
    }
    EXPECT_FALSE(mixer->IsTransitioning());
    EXPECT_EQ(mixer->Master().Volume(), 1.0f);  // a group no snapshot names keeps its own volume
}

TEST(AudioMixerBlend, ANewTransitionStartsFromWhereTheLastHadGot) {
    const auto mixer = MixerFrom(AudioTesting::kTestMixer);
    AudioMixerGroup& music = *mixer->FindGroup("Music");
    mixer->FindSnapshot("Game")->TransitionTo(2.0f);
    mixer->Update(1.0f);  // music half way down: 0.5
    mixer->FindSnapshot("Menu")->TransitionTo(0.2f);
    EXPECT_EQ(mixer->CurrentSnapshot(), mixer->FindSnapshot("Menu"));
    // Half of 0.2 s, so music is half way from 0.5 to 1. Starting from the Game target of 0
    // instead would give 0.5 here.
    mixer->Update(0.1f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.75f);
    mixer->Update(0.5f);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    // No time, no blend: the targets hold at once.
    mixer->FindSnapshot("Muted")->TransitionTo(0.0f);
    // Muted silences through the master alone: Music keeps its volume of 1, but its route to the
    // output now has a gain of 0.
    EXPECT_EQ(mixer->Master().Volume(), 0.0f);
    EXPECT_EQ(music.Volume(), 1.0f);
    EXPECT_FALSE(mixer->IsTransitioning());
}

// A snapshot blend as heard: the crowd rises while the music falls.
TEST_F(AudioFixture, BlendsAreHeardThroughTheGroupsTheyMove) {
    AudioSource* const crowd = NewSource("Crowd", "Crowd");
    AudioSource* const music = NewSource("Music", "Music");
    // A constant signal has an RMS equal to its amplitude, so each level below is simply the
    // amplitude times the gain.
    crowd->SetClip(Constant("Bed", 0.4f, 48000));
    music->SetClip(Constant("Theme", 0.2f, 48000));
    crowd->Play();
    music->Play();
    Audio::Mixer().FindSnapshot("Game")->TransitionTo(2.0f);
    // A quarter of the 2 s blend, which puts Crowd at 0.25 and Music at 0.75.
    Audio::Update(0.5f);
    Settle();
    EXPECT_NEAR(device_->GroupLevel("Crowd").rms, 0.4f * 0.25f, 1e-5f);
    EXPECT_NEAR(device_->GroupLevel("Music").rms, 0.2f * 0.75f, 1e-5f);
    // The two levels add up only because both signals are constant and of the same sign; the RMS
    // of varying signals would not simply sum.
    EXPECT_NEAR(device_->OutputLevel().rms, 0.1f + 0.15f, 1e-5f);
}

// ---------------------------------------------------------------------------------
// The mixer asset

TEST(AudioMixerAsset, TheGameMixerHasTheFourSnapshotsOfTheMixerController) {
    // Another test may have pointed the asset root elsewhere, and this one needs the game's own
    // assets.
    Resources::ResetAssetRoot();
    const AudioMixer::LoadResult loaded = AudioMixer::Load("audio/Mixer");
    // Has to stop the test on failure, since the mixer is dereferenced below.
    ASSERT_NE(loaded.mixer, nullptr) << loaded.error;
    for (const char* name : {"Menu", "Loading", "Game", "Muted"}) EXPECT_NE(loaded.mixer->FindSnapshot(name), nullptr) << name;
    const AudioMixer& mixer = *loaded.mixer;
    // Every route ends in the master, so a target of 0 there is enough to silence the whole mixer.
    EXPECT_EQ(mixer.FindSnapshot("Muted")->TargetVolume(mixer.Master()), 0.0f);
    EXPECT_EQ(mixer.FindSnapshot("Game")->TargetVolume(mixer.Master()), 1.0f);
}

TEST(AudioMixerAsset, RejectsBadMixersNamingTheField) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the expected path gives the array index of the faulty entry,
    // counted from 0. Some rows hold just the start of the message, which is enough for the
    // substring search below.
    const Case cases[] = {
        {"no groups", R"({"Groups": []})", "field 'Groups' must hold at least the master group"},
        {"master with a parent", R"({"Groups": [{"Name": "M", "Parent": "X"}]})", "field 'Groups[0].Parent' must be absent"},
        {"unknown parent", R"({"Groups": [{"Name": "M"}, {"Name": "A", "Parent": "B"}]})",
         "field 'Groups[1].Parent' names 'B', which is not a group declared before this one"},
        {"parent declared later", R"({"Groups": [{"Name": "M"}, {"Name": "A", "Parent": "B"}, {"Name": "B", "Parent": "M"}]})",
         "field 'Groups[1].Parent' names 'B'"},
        {"child without a parent", R"({"Groups": [{"Name": "M"}, {"Name": "A"}]})", "field 'Groups[1].Parent'"},
        {"repeated group", R"({"Groups": [{"Name": "M"}, {"Name": "M", "Parent": "M"}]})", "field 'Groups[1].Name' repeats"},
        {"volume too loud", R"({"Groups": [{"Name": "M", "Volume": 1.5}]})", "field 'Groups[0].Volume' must lie in 0..1"},
        {"volume a text", R"({"Groups": [{"Name": "M", "Volume": "loud"}]})", "field 'Groups[0].Volume'"},
        {"snapshot of an unknown group", R"({"Groups": [{"Name": "M"}], "Snapshots": [{"Name": "S", "Volumes": {"X": 1}}]})",
         "field 'Snapshots[0].Volumes.X' is not a group of this mixer"},
        {"snapshot volume negative", R"({"Groups": [{"Name": "M"}], "Snapshots": [{"Name": "S", "Volumes": {"M": -1}}]})",
         "field 'Snapshots[0].Volumes.M' must lie in 0..1"},
        {"repeated snapshot",
         R"({"Groups": [{"Name": "M"}], "Snapshots": [{"Name": "S", "Volumes": {}}, {"Name": "S", "Volumes": {}}]})",
         "field 'Snapshots[1].Name' repeats"},
        {"unknown start", R"({"Groups": [{"Name": "M"}], "StartSnapshot": "Z"})", "field 'StartSnapshot' names 'Z'"},
        {"unknown field", R"({"Groups": [{"Name": "M"}], "Gruops": []})", "field 'Gruops' is not a mixer field"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A faulty asset must give no mixer at all, not one that is partly filled.
        EXPECT_EQ(MixerFrom(c.text, &error), nullptr) << c.what;
        // The asset path is expected in front of the field even though the text comes from memory.
        EXPECT_NE(error.find(std::string("assets/audio/Mixer.json: ") + c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AudioMixerAsset, AMissingMixerAssetIsAnError) {
    Resources::ResetAssetRoot();
    LogCapture log;
    const AudioMixer::LoadResult loaded = AudioMixer::Load("audio/NoSuchMixer");
    EXPECT_EQ(loaded.mixer, nullptr);
    // The asset was asked for without an extension; the error shows the file name that was looked
    // for, with .json added.
    EXPECT_NE(loaded.error.find("NoSuchMixer.json: file not found"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace Engine
