// The stadium's sound as the game's assets make it, and the match events that sound.
#include "crowd_audio/StadiumSound.h"

#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/CrowdAudio.h"
#include "crowd_audio/PlayerAudio.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/Referee.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {
namespace {

// With the game's own mixer, whose groups the stadium routes its sources through.
class StadiumSoundTest : public Engine::AudioTesting::AudioFixture {
protected:
    // The base fixture is set up first, then the mixer, so each test builds its sources with the
    // "Crowd" and "Players" groups already there to be found.
    void SetUp() override {
        AudioFixture::SetUp();
        // LoadMixer answers with an error text, so empty means success. ASSERT ends the set-up on
        // failure, before the snapshot lookup on the next line is dereferenced.
        ASSERT_EQ(Engine::Audio::LoadMixer("audio/Mixer"), "");
        Engine::Audio::Mixer().FindSnapshot("Game")->TransitionTo(0.0f);
    }
};

TEST_F(StadiumSoundTest, EverySourceOfTheCrowdGetsItsClipFromTheGamesSounds) {
    Engine::GameObject* const stadium = Engine::GameObject::Create("Stadium");
    // The capture opens before the build so that errors from the build and from the lookups below
    // land in the same log: none after the build, one at the end.
    const Engine::LogCapture log(Engine::LogCapture::PassThrough::No);
    const CrowdAudio* const audio = StadiumSound::BuildCrowdAudio(*stadium);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
    for (const Engine::AudioSource* const source : {audio->Ambient.Get(), audio->AmbientLoud.Get(), audio->AmbientLoudest.Get(),
                                                    audio->PeriodHooter.Get()}) {
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source->Clip(), nullptr) << source->GetGameObject()->Name();
    }
    EXPECT_EQ(audio->Incidental.size(), 4u);
    for (const char* const name : {"referee/Whistle", "referee/WhistleLong", "players/Grunt1", "players/Impact2", "music/Menu"}) {
        EXPECT_NE(StadiumSound::Clip(name), nullptr) << name;
    }
    EXPECT_EQ(StadiumSound::Clip("crowd/NoSuchSound"), nullptr);
    EXPECT_EQ(StadiumSound::Clip("crowd/NoSuchSound"), nullptr);  // cached: logged once
    // Two lookups of one missing name leave a single error, which shows that the failure is
    // remembered as well as the clips. ASSERT guards the front() call that follows.
    ASSERT_EQ(log.Texts(Engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(Engine::LogLevel::Error).front().find("NoSuchSound"), std::string::npos);
}

TEST_F(StadiumSoundTest, TheRampedSourcesLoopAndPlayThroughTheCrowdGroup) {
    Engine::GameObject* const stadium = Engine::GameObject::Create("Stadium");
    CrowdAudio* const audio = StadiumSound::BuildCrowdAudio(*stadium);
    Engine::HeadlessDriver driver(1.0f / 60.0f);
    // A frame is run so that the new components have had an update before their ramps are read.
    driver.RunFrames(1);
    // The cast needs the enumerators to run from 0 to kRampingSourceCount - 1 without gaps.
    for (int i = 0; i < CrowdAudio::kRampingSourceCount; ++i) {
        const auto which = static_cast<CrowdAudio::RampingAudioSources>(i);
        const Engine::AudioSource* const source = audio->Ramp(which).Source();
        ASSERT_NE(source, nullptr) << i;
        EXPECT_NE(source->Clip(), nullptr) << i;
        // StadiumMusic is the one ramp expected to play through once; for every other index the
        // comparison asks for a loop.
        EXPECT_EQ(source->Loop(), which != CrowdAudio::RampingAudioSources::StadiumMusic) << i;
        EXPECT_EQ(source->OutputAudioMixerGroup(), Engine::Audio::Mixer().FindGroup("Crowd")) << i;
    }
    EXPECT_TRUE(audio->Ambient->IsPlaying());
}

TEST_F(StadiumSoundTest, TheRefereeWhistlesWhenPlayStopsAndTheCrowdHearsTackles) {
    Engine::GameObject* const root = Engine::GameObject::Create("Match");
    // The root stays inactive until the messenger, clock, teams and referee are wired, so nothing
    // in the match starts with half its references.
    root->SetActive(false);
    auto* const match = root->AddComponent<Match>();
    auto* const messenger = root->AddComponent<MatchMessenger>();
    auto* const clock = root->AddComponent<MatchClock>();
    match->Messenger = messenger;
    match->Clock = clock;
    messenger->Match = match;
    auto* const home = Engine::GameObject::Create("Home", root)->AddComponent<Team>();
    match->HomeTeam = home;
    Engine::GameObject* const official = Engine::GameObject::Create("Referee", root);
    StadiumSound::AddVoice(*official);
    match->Referee = official->AddComponent<Referee>();
    Engine::GameObject* const tacklerObject = Engine::GameObject::Create("Tackler", home->GetGameObject());
    PlayerAudio* const tacklerVoice = StadiumSound::AddVoice(*tacklerObject);
    auto* const tackler = tacklerObject->AddComponent<Player>();
    tackler->Team = home;
    root->SetActive(true);

    Engine::GameObject* const stadium = Engine::GameObject::Create("Stadium");
    auto* const crowd = stadium->AddComponent<Crowd>();
    crowd->AudioSystem = StadiumSound::BuildCrowdAudio(*stadium);
    auto* const sounds = stadium->AddComponent<MatchSounds>();
    sounds->Whistle = StadiumSound::Clip("referee/Whistle");
    sounds->LongWhistle = StadiumSound::Clip("referee/WhistleLong");
    sounds->Impacts = {StadiumSound::Clip("players/Impact1")};
    Engine::HeadlessDriver driver(1.0f / 60.0f);
    driver.RunFrames(1);
    EXPECT_EQ(sounds->ListenedMatch(), nullptr);  // until the crowd watches a match
    crowd->OnMatchCreated(match);
    // The listener picks up the crowd's match in its own update, so a frame has to pass after
    // OnMatchCreated.
    driver.RunFrames(1);
    ASSERT_EQ(sounds->ListenedMatch(), match);

    device_->ClearPlayLog();
    match->TransitionToState(Match::MatchState::OpenPlay);
    EXPECT_TRUE(device_->PlayLog().empty());
    match->TransitionToState(Match::MatchState::Stopped);
    ASSERT_EQ(device_->PlayLog().size(), 1u);
    EXPECT_EQ(device_->PlayLog().back().clip, sounds->Whistle);
    EXPECT_EQ(device_->PlayLog().back().group, Engine::Audio::Mixer().FindGroup("Players")->Index());
    // The event is raised by hand, which spares the test a whole half of clock time.
    clock->OnPeriodTimeEnded.Invoke(Match::MatchPeriod::FirstHalf, *clock);
    EXPECT_EQ(device_->PlayLog().back().clip, sounds->LongWhistle);

    // A tackle the crowd can react to (once the ten seconds since its last one have passed).
    driver.SetFrameTime(0.25f);
    // 44 frames of 0.25 s make 11 s, just past the ten-second wait. The play log is cleared
    // afterwards so that sounds from those frames are not counted.
    driver.RunFrames(44);
    device_->ClearPlayLog();
    messenger->InvokeMessage(Engine::Ref<Player>(tackler), std::make_shared<MatchBehavior::BaseMessage>("DiveTackleSuccess"));
    EXPECT_TRUE(crowd->AudioSystem->Ramp(CrowdAudio::RampingAudioSources::TackleReaction).IsPlaying());
    ASSERT_FALSE(device_->PlayLog().empty());
    // Impacts holds a single clip, so whichever way one is drawn the result is known.
    EXPECT_EQ(device_->PlayLog().back().clip, sounds->Impacts.front());
    EXPECT_TRUE(tacklerVoice->Source() != nullptr);

    Engine::Destroy(stadium);
    // The match hangs under its own root and outlives the stadium; the frame lets the destruction
    // finish before play changes again.
    driver.RunFrames(1);
    device_->ClearPlayLog();
    // The match was left in Stopped, so it goes through OpenPlay first to make the next stop a
    // real change of state.
    match->TransitionToState(Match::MatchState::OpenPlay);
    match->TransitionToState(Match::MatchState::Stopped);  // nobody listens any more
    EXPECT_TRUE(device_->PlayLog().empty());
}

}  // namespace
}  // namespace RugbyBase
