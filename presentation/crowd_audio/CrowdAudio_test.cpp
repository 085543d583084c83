// The crowd's sound on the null device: the reaction envelopes against their table, the
// bed's layers and random walk on unscaled time, the incidentals and the tackle gap.
#include "crowd_audio/CrowdAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "audio/AudioTestSupport.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace RugbyBase {
namespace {

using Ramped = CrowdAudio::RampingAudioSources;
using RampState = CrowdAudioSourceRamp::RampState;

// 1/64 s frames add up exactly, so envelope edges fall on known frames.
constexpr float kFrame = 1.0f / 64.0f;

// Gives each test a crowd with all its sources set and one frame already run, so Start is done and
// the bed plays. Time moves only through RunFor or the driver.
class CrowdAudioTest : public Engine::AudioTesting::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Engine::Audio::Mixer().FindSnapshot("Game")->TransitionTo(0.0f);
        Engine::Audio::AttachToFrameLoop();
        // A fixed seed repeats the same delays and volume steps in each run, so the range checks
        // do not vary from run to run.
        Engine::Random::InitState(7);
        audio = Engine::GameObject::Create("CrowdAudio")->AddComponent<CrowdAudio>();
        audio->Ambient = Looping("Ambient", 0.2f);
        audio->AmbientLoud = Looping("AmbientLoud", 0.2f);
        audio->AmbientLoudest = Looping("AmbientLoudest", 0.2f);
        // One second long, so that an incidental is over well before the next can be due, at least
        // 38 s later.
        for (int i = 0; i < 3; ++i) audio->Incidental.emplace_back(Clip("Incidental" + std::to_string(i), 0.1f, 1));
        // The ramped sources do not loop, so their 30 s clips have to outlast the longest
        // envelope, 22.2 s.
        for (int i = 0; i < CrowdAudio::kRampingSourceCount; ++i) Source(static_cast<Ramped>(i)) = Clip("Ramped" + std::to_string(i), 0.1f);
        audio->PeriodHooter = Clip("Hooter", 0.1f);
        // The sources have to be in place before this frame, because Start copies them into the
        // ramps.
        RunFor(kFrame);  // Start
    }
    void TearDown() override {
        // Some tests set the scale to 0; it must not carry over into the next one.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Audio::DetachFromFrameLoop();
        AudioFixture::TearDown();
    }

    Engine::AudioSource* Clip(const std::string& name, const float level, const int seconds = 30) {
        Engine::AudioSource* const source = NewSource(name, "Crowd");
        // Long enough for the longest hold, at a low rate to keep the clip small.
        source->SetClip(Engine::AudioTesting::Constant(name, level, 1000 * seconds, 1000));
        return source;
    }
    Engine::AudioSource* Looping(const std::string& name, const float level) {
        Engine::AudioSource* const source = Clip(name, level);
        source->SetLoop(true);
        return source;
    }
    // Lists the sources in enum order, separately from SourceOf, so that a wrong case there shows
    // up as a failing reaction.
    Engine::Ref<Engine::AudioSource>& Source(const Ramped which) {
        Engine::Ref<Engine::AudioSource>* const sources[] = {
            &audio->Welcome,  &audio->Cheer,      &audio->CheerTry,          &audio->CheerSmall,
            &audio->StadiumMusic, &audio->Disappointed, &audio->Boo,         &audio->ClappingQuiet,
            &audio->ClappingLoud, &audio->RoarQuiet,  &audio->RuckVoices,    &audio->TackleReaction,
            &audio->ConversionBuildUp, &audio->Jeer, &audio->WinMatch,       &audio->WinTournament};
        return *sources[static_cast<int>(which)];
    }
    // Rounds to whole frames: 0.2 s is 12.8 frames and runs 13. The tests' tolerances have to
    // absorb that.
    void RunFor(const float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        driver.RunFrames(frames);
    }

    Engine::HeadlessDriver driver{kFrame};
    CrowdAudio* audio = nullptr;
};

// One row of the table: the call to make, the source it must use, the envelope in seconds and the
// peak volume.
struct Reaction {
    const char* name;
    std::function<void(CrowdAudio&)> play;
    Ramped source;
    float up, hold, down, peak;
    bool held;  // play-constantly: stays at its peak until stopped
};

// Walks each row through its envelope and samples it halfway up, in the hold, halfway down and
// after the end.
TEST_F(CrowdAudioTest, EveryReactionFollowsItsEnvelopeFromTheReactionTable) {
    const float home = 0.5f;
    // 0.5 * 0.75, written out so that a changed constant in the code makes the test fail.
    const float away = 0.375f;
    const Reaction reactions[] = {
        {"PlayersRunOut", [](CrowdAudio& a) { a.PlayPlayersRunOut(); }, Ramped::Welcome, 1, 0, 0, home, true},
        {"KickoffExcitement", [](CrowdAudio& a) { a.PlayKickoffExcitement(); }, Ramped::Cheer, 0, 22.2f, 0, home, false},
        {"TryScored home", [](CrowdAudio& a) { a.PlayTryScored(true); }, Ramped::CheerTry, 0, 22.2f, 0, home, false},
        {"TryScored away", [](CrowdAudio& a) { a.PlayTryScored(false); }, Ramped::CheerTry, 0, 22.2f, 0, away, false},
        {"GoalScored away", [](CrowdAudio& a) { a.PlayGoalScored(false); }, Ramped::CheerTry, 0, 7.5f, 0, away, false},
        {"Disappointment", [](CrowdAudio& a) { a.PlayDisappointment(true); }, Ramped::Disappointed, 0, 3.8f, 0, home, false},
        {"PoliteApplause", [](CrowdAudio& a) { a.PlayPoliteApplause(false); }, Ramped::ClappingQuiet, 0.5f, 3.77f, 3, away, false},
        {"LoopingApplause", [](CrowdAudio& a) { a.PlayLoopingApplause(); }, Ramped::ClappingQuiet, 1, 5, 3, home, true},
        {"DangerousTackle", [](CrowdAudio& a) { a.PlayDangerousTackle(); }, Ramped::Boo, 0, 6.1f, 1, home, false},
        {"YellowCard home", [](CrowdAudio& a) { a.PlayYellowCard(true); }, Ramped::Boo, 0, 6.1f, 1, home, false},
        {"YellowCard away", [](CrowdAudio& a) { a.PlayYellowCard(false); }, Ramped::CheerSmall, 0, 7.8f, 0, home, false},
        {"GoalKickBuildUp away", [](CrowdAudio& a) { a.PlayGoalKickBuildUp(false); }, Ramped::Jeer, 1, 6.7f, 0, home, false},
        {"GoalKickRunUp away", [](CrowdAudio& a) { a.PlayGoalKickRunUp(false); }, Ramped::ConversionBuildUp, 0, 2.971f, 0, away, false},
        {"SprintExcitement", [](CrowdAudio& a) { a.PlaySprintExcitement(true); }, Ramped::RoarQuiet, 0.5f, 3.35f, 1, home, false},
        {"BallTurnedOver", [](CrowdAudio& a) { a.PlayBallTurnedOver(false); }, Ramped::RoarQuiet, 0.5f, 3.35f, 1, away, false},
        {"CrowdRoar", [](CrowdAudio& a) { a.PlayCrowdRoar(true); }, Ramped::RoarQuiet, 0.5f, 3.35f, 1, home, false},
        {"HalfTime", [](CrowdAudio& a) { a.PlayHalfTime(); }, Ramped::ClappingLoud, 1, 4.76f, 2, home, false},
        {"WinMatch home", [](CrowdAudio& a) { a.PlayWinMatch(true); }, Ramped::WinMatch, 1, 4.77f, 2, home, false},
        {"WinMatch away", [](CrowdAudio& a) { a.PlayWinMatch(false); }, Ramped::ClappingLoud, 1, 4.76f, 2, home, false},
        {"WinTournament", [](CrowdAudio& a) { a.PlayWinTournament(false); }, Ramped::WinTournament, 1, 4.77f, 2, home, false},
        {"LineoutWon", [](CrowdAudio& a) { a.PlayLineoutWon(false); }, Ramped::CheerSmall, 0.2f, 0.5f, 5, home, false},
    };
    // One and a half frames, about 0.023 s, covers the rounding in RunFor. Divided by a ramp's
    // length and multiplied by the peak it becomes a volume error.
    const float tolerance = 1.5f * kFrame;
    for (const Reaction& r : reactions) {
        SCOPED_TRACE(r.name);
        // Several rows share a source, and a ramp that is not OFF would ignore the next row's
        // call.
        audio->StopAll();
        audio->UpdateCrowdExcitement(0.0f);
        const CrowdAudioSourceRamp& ramp = audio->Ramp(r.source);
        Engine::AudioSource* const source = Source(r.source).Get();
        r.play(*audio);
        if (r.up > 0.0f) {
            EXPECT_TRUE(ramp.IsFadingIn());
            RunFor(r.up * 0.5f);
            // For polite applause by the away side, 0.25 s into a 0.5 s ramp gives 0.375 * 0.5 =
            // 0.1875.
            EXPECT_NEAR(ramp.CurrentVolume(), r.peak * 0.5f, r.peak * tolerance / r.up);
            RunFor(r.up * 0.5f);
        } else {
            EXPECT_TRUE(ramp.IsPlayingConstant());
        }
        // The extra frame is needed because the update that ends the ramp-up still keeps the old
        // volume; the peak comes with the next one.
        RunFor(r.hold * 0.5f + kFrame);
        EXPECT_TRUE(ramp.IsPlayingConstant());
        EXPECT_FLOAT_EQ(ramp.CurrentVolume(), r.peak);
        EXPECT_FLOAT_EQ(source->Volume(), r.peak);
        EXPECT_TRUE(source->IsPlaying());
        if (r.held) {
            // Runs past the point where a counted hold and ramp-down would have ended, to show
            // that a held ramp ignores both.
            RunFor(r.hold + r.down + 5.0f);
            EXPECT_TRUE(ramp.IsPlayingConstant());
            audio->StopAll();
            EXPECT_FALSE(source->IsPlaying());
            continue;
        }
        // Finishes the hold and goes halfway down; at half-time that is 1 s into a 2 s fade, so
        // about 0.25 is expected.
        RunFor(r.hold * 0.5f + r.down * 0.5f);
        if (r.down > 0.0f) {
            EXPECT_EQ(ramp.State(), RampState::RAMPING_DOWN);
            // Twice the tolerance, as rounding and the frame spent on changing state have added up
            // by now.
            EXPECT_NEAR(ramp.CurrentVolume(), r.peak * 0.5f, r.peak * 2.0f * tolerance / r.down);
        }
        // The spare frames let the ramp turn OFF and then, one update later, stop its source.
        RunFor(r.down * 0.5f + 3.0f * kFrame);
        EXPECT_EQ(ramp.State(), RampState::OFF);
        EXPECT_FALSE(source->IsPlaying());
    }
}

// Drives a ramp by hand, without the component, in steps of 0.25 s that reach the 0.5 s hold
// exactly.
TEST_F(CrowdAudioTest, AHoldWithoutRampDownStopsItsSourceTwoFramesAfterTheHoldEnds) {
    CrowdAudioSourceRamp ramp(Clip("Short", 0.1f));
    ramp.Play(0.0f, 0.5f, 0.0f, 0.5f, false);
    ramp.UpdateRamp(0.25f);
    EXPECT_TRUE(ramp.Source()->IsPlaying());
    ramp.UpdateRamp(0.25f);
    EXPECT_EQ(ramp.State(), RampState::RAMPING_DOWN);  // the hold ended in this frame
    ramp.UpdateRamp(0.25f);
    EXPECT_EQ(ramp.State(), RampState::OFF);
    EXPECT_TRUE(ramp.Source()->IsPlaying());  // volume unchanged in the frame it turns off
    ramp.UpdateRamp(0.25f);
    EXPECT_FALSE(ramp.Source()->IsPlaying());

    // A ramp over no source keeps its envelope.
    CrowdAudioSourceRamp silent;
    silent.Play(1.0f, 1.0f, 1.0f, 0.5f, false);
    // Half of a 1 s ramp-up to 0.5 gives 0.25, although there is no source to apply it to.
    silent.UpdateRamp(0.5f);
    EXPECT_FLOAT_EQ(silent.CurrentVolume(), 0.25f);
    silent.FadeOutLoopingTrack(99.0f);  // ramps down over the stored time, not the argument
    silent.UpdateRamp(0.5f);
    // Half of the stored 1 s fade leaves (1 - 0.5) * 0.5 = 0.25; over 99 s the volume would still
    // be about 0.4975.
    EXPECT_FLOAT_EQ(silent.CurrentVolume(), 0.25f);
}

// The second try comes from the other side, so its lower volume would give it away if it took over
// the ramp.
TEST_F(CrowdAudioTest, ARepeatedReactionNeitherRestartsNorStacks) {
    audio->PlayTryScored(true);
    EXPECT_TRUE(audio->StadiumMusic->IsPlaying());
    RunFor(2.0f);
    const float musicTime = audio->StadiumMusic->Time();
    audio->PlayTryScored(false);  // the first try's cheer still runs
    RunFor(kFrame);
    // Still the home volume; an accepted away try would have brought it to 0.375.
    EXPECT_FLOAT_EQ(audio->Ramp(Ramped::CheerTry).CurrentVolume(), 0.5f);
    audio->PlayTryScored(true);
    EXPECT_GT(audio->StadiumMusic->Time(), musicTime);  // not restarted from the top
    // Brings the total to about 23 s, past the first cheer's 22.2 s. A cheer restarted by the
    // second or third call would still be running.
    RunFor(21.0f);
    EXPECT_FALSE(audio->Ramp(Ramped::CheerTry).IsPlaying());
}

// SetUp has run one frame, so the timer stands at 1/64 s when the first tackle comes in.
TEST_F(CrowdAudioTest, TackleReactionsCloserThanTenSecondsOfGameTimeAreDropped) {
    audio->PlayTackleReaction(true);
    EXPECT_FALSE(audio->Ramp(Ramped::TackleReaction).IsPlaying());  // the timer starts at 0
    RunFor(6.0f);
    audio->PlayTackleReaction(true);  // dropped; does not restart the timer
    // The timer is now at about 10.03 s. Had the dropped tackle reset it, it would be near 4 s and
    // the next call would fail.
    RunFor(4.0f + kFrame);
    audio->PlayTackleReaction(false);
    EXPECT_TRUE(audio->Ramp(Ramped::TackleReaction).IsPlaying());
    EXPECT_FLOAT_EQ(audio->TackleReactionTimer(), 0.0f);
    // Paused game time does not count toward the gap.
    RunFor(4.0f);
    Engine::Time::SetTimeScale(0.0f);
    // The frames still run, but with a scaled time of 0, so the timer has to stay at 4 s.
    RunFor(20.0f);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(audio->TackleReactionTimer(), 4.0f, 1e-3f);
}

// The cases build on each other: each starts from the levels the one before left behind, so their
// order matters.
TEST_F(CrowdAudioTest, TheLayersFollowExcitementAtHalfTheirRangeASecond) {
    struct Case {
        float excitement;
        float seconds;
        float excited, veryExcited;
        bool loud, loudest;
    };
    const Case cases[] = {
        {0.5f, 4.0f, 0.0f, 0.0f, false, false},
        {0.625f, 0.5f, 0.25f, 0.0f, true, false},
        {0.625f, 4.0f, 0.5f, 0.0f, true, false},
        {1.0f, 1.0f, 1.0f, 0.5f, true, true},
        {1.0f, 4.0f, 1.0f, 1.0f, true, true},
        {0.7f, 1.0f, 0.8f, 0.5f, true, true},
        {0.2f, 4.0f, 0.0f, 0.0f, false, false},
    };
    // From silence, 0.625 sets a target of 0.5, and half a second at 0.5 per second gets to 0.25.
    // Later 0.7 lets the first layer settle at 0.8, while the second falls from 1 to 0.5 within
    // its second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.excitement);
        audio->UpdateCrowdExcitement(c.excitement);
        RunFor(c.seconds);
        // A frame moves a level by 0.5 / 64, about 0.008, so 0.02 allows for two frames.
        EXPECT_NEAR(audio->ExcitedLevel(), c.excited, 0.02f);
        EXPECT_NEAR(audio->VeryExcitedLevel(), c.veryExcited, 0.02f);
        EXPECT_EQ(audio->AmbientLoud->IsPlaying(), c.loud);
        EXPECT_EQ(audio->AmbientLoudest->IsPlaying(), c.loudest);
        if (c.loud) {
            EXPECT_FLOAT_EQ(audio->AmbientLoud->Volume(), audio->ExcitedLevel());
        }
    }
}

// Half a second into half-time's 1 s ramp-up the volume is moving, so a ramp that failed to freeze
// would be noticed.
TEST_F(CrowdAudioTest, APauseFreezesTheRampsButNotTheLayersOrTheBed) {
    audio->PlayHalfTime();
    RunFor(0.5f);
    const float rampVolume = audio->Ramp(Ramped::ClappingLoud).CurrentVolume();
    audio->UpdateCrowdExcitement(1.0f);
    Engine::Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(audio->Ramp(Ramped::ClappingLoud).CurrentVolume(), rampVolume);
    // One second of unscaled time at 0.5 per second, although the scaled time stood still.
    EXPECT_NEAR(audio->ExcitedLevel(), 0.5f, 0.02f);
    EXPECT_NEAR(audio->VeryExcitedLevel(), 0.5f, 0.02f);
    EXPECT_TRUE(audio->AmbientLoudest->IsPlaying());
}

// Samples the bed on each frame for a minute and then measures what comes out of its group.
TEST_F(CrowdAudioTest, TheBedWandersInItsRangeAndIsHeardThroughTheCrowdGroup) {
    EXPECT_TRUE(audio->Ambient->IsPlaying());
    EXPECT_TRUE(audio->Ambient->Loop());
    EXPECT_GE(audio->Ambient->Volume(), 0.9f);  // the first frame's step from 1
    float low = 1.0f;
    float high = 0.0f;
    int changes = 0;
    float last = audio->Ambient->Volume();
    for (int i = 0; i < 64 * 60; ++i) {
        driver.RunFrames(1);
        const float volume = audio->Ambient->Volume();
        low = std::min(low, volume);
        high = std::max(high, volume);
        // Adds 1 for each frame in which the volume differs from the frame before, and so counts
        // the steps that were not swallowed by the clamp.
        changes += volume != last;
        last = volume;
    }
    EXPECT_GE(low, CrowdAudio::kAmbientVolumeMin);
    EXPECT_LE(high, CrowdAudio::kAmbientVolumeMax);
    EXPECT_GT(high - low, 0.1f);
    EXPECT_GE(changes, 30);    // a step about every 0.2 to 1 s (some clamped at the top)
    EXPECT_LE(changes, 300);   // and at most every 0.2 s
    // Only the bed may sound during the measurement. The layers are silent anyway, since the
    // excitement is still 0.
    for (const auto& incidental : audio->Incidental) incidental->Stop();
    Settle();
    // The clip is a constant 0.2, whose RMS equals its level, so the group should show 0.2 times
    // the bed's volume.
    EXPECT_NEAR(device_->GroupLevel("Crowd").rms, 0.2f * audio->Ambient->Volume(), 0.01f);
}

// Covers an incidental that plays on time and then one that falls due under a cheer.
TEST_F(CrowdAudioTest, IncidentalsComeEveryThirtyToNinetySecondsUnlessACheerDrownsThem) {
    // The first delay has no extra 8 s, and the frame run in SetUp may already have been taken off
    // it.
    EXPECT_GE(audio->IncidentalCountdown(), 30.0f - 2.0f * kFrame);
    EXPECT_LE(audio->IncidentalCountdown(), 90.0f);
    ASSERT_NE(audio->NextIncidental(), nullptr);
    device_->ClearPlayLog();
    // Has to be read before the time runs, because playing it draws the next one.
    Engine::AudioSource* const due = audio->NextIncidental();
    // It plays only once the countdown is below 0, not at 0, hence the extra frames.
    RunFor(audio->IncidentalCountdown() + 2.0f * kFrame);
    ASSERT_FALSE(device_->PlayLog().empty());
    EXPECT_EQ(device_->PlayLog().back().clip, due->Clip());
    EXPECT_GE(audio->IncidentalCountdown(), 38.0f - 2.0f * kFrame);
    EXPECT_LE(audio->IncidentalCountdown(), 98.0f);

    // Due while the kick-off cheer plays: skipped, and the next one 38 to 98 s later.
    RunFor(audio->IncidentalCountdown() - 1.0f);
    // Starts 1 s before the incidental is due; with a hold of 22.2 s the cheer surely covers that
    // moment.
    audio->PlayKickoffExcitement();
    device_->ClearPlayLog();
    RunFor(1.0f + 2.0f * kFrame);
    for (const Engine::AudioPlayRecord& played : device_->PlayLog()) {
        for (const auto& incidental : audio->Incidental) EXPECT_NE(played.clip, incidental->Clip());
    }
    // A fresh countdown shows that the skipped one was drawn anew rather than left waiting for the
    // cheer to end.
    EXPECT_GE(audio->IncidentalCountdown(), 38.0f - 3.0f * kFrame);
}

// Nothing is assigned here, so the null checks on the sources are what each of these calls depends
// on.
TEST_F(CrowdAudioTest, ACrowdWithoutSourcesPlaysNothingAndKeepsItsEnvelopes) {
    Engine::Reset();
    auto* const bare = Engine::GameObject::Create("Bare")->AddComponent<CrowdAudio>();
    Engine::HeadlessDriver bareDriver{kFrame};
    bareDriver.RunFrames(1);
    bare->PlayTryScored(true);
    bare->PlayLoopingApplause();
    bare->PlayMatchIntroMusic();
    bare->UpdateCrowdExcitement(1.0f);
    bareDriver.RunFrames(64);
    // One second into a hold of 22.2 s: the envelope runs as usual, only without a sound.
    EXPECT_TRUE(bare->Ramp(Ramped::CheerTry).IsPlayingConstant());
    // Without a bed StartAmbient returns before it draws an incidental.
    EXPECT_EQ(bare->NextIncidental(), nullptr);
    bare->StopAll();
    // The looping applause is held, so only StopAll can have ended it.
    EXPECT_FALSE(bare->Ramp(Ramped::ClappingQuiet).IsPlaying());
}

}  // namespace
}  // namespace RugbyBase
