// The mixer's snapshots on their blend times, the menu music paused after the blend, muting,
// and the players' and referee's clips.
#include "crowd_audio/MixerController.h"

#include <gtest/gtest.h>

#include "animation/Animator.h"
#include "audio/AudioTestSupport.h"
#include "crowd_audio/PlayerAudio.h"
#include "engine/Loop.h"
#include "match/Match.h"
#include "match/Referee.h"
#include "players/Player.h"

namespace RugbyBase {
namespace {

constexpr float kMixerFrame = 1.0f / 64.0f;

class MixerControllerTest : public Engine::AudioTesting::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Ties the audio to the frame loop, so that frames run by the driver also move the blends
        // on. TearDown undoes this before the base fixture is taken down.
        Engine::Audio::AttachToFrameLoop();
        music = NewSource("MenuMusic", "Music");
        music->SetClip(Engine::AudioTesting::Constant("Menu", 0.5f, 60 * 1000, 1000));
        controller = Engine::GameObject::Create("Mixer")->AddComponent<MixerController>();
        controller->UseMixerSnapshots();
        controller->MenuMusicSource = music;
    }
    void TearDown() override {
        Engine::Audio::DetachFromFrameLoop();
        AudioFixture::TearDown();
    }
    void RunFor(const float seconds) { driver.RunFrames(static_cast<int>(std::lround(seconds / kMixerFrame))); }
    float Volume(const char* group) { return Group(group).Volume(); }

    Engine::HeadlessDriver driver{kMixerFrame};
    Engine::AudioSource* music = nullptr;
    MixerController* controller = nullptr;
};

TEST_F(MixerControllerTest, SnapshotsBlendOnTheirTimesAndTheMenuMusicPausesAfterTheGameBlend) {
    EXPECT_EQ(MixerController::Instance(), controller);
    controller->SetInMenu();
    EXPECT_TRUE(music->IsPlaying());
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(Volume("Music"), 1.0f);

    controller->SetInGame();
    RunFor(1.0f);
    // Halfway through the 2 s game blend the crowd group has risen to 0.5 while the music group
    // has fallen to 0.5.
    EXPECT_NEAR(Volume("Crowd"), 0.5f, 0.02f);
    EXPECT_NEAR(Volume("Music"), 0.5f, 0.02f);
    EXPECT_TRUE(music->IsPlaying());  // still heard while it fades
    // The two spare frames leave room for StopMusic, which adds a frame's time only after each
    // yield and pauses once the sum reaches the full 2 s.
    RunFor(1.0f + 2.0f * kMixerFrame);
    EXPECT_FLOAT_EQ(Volume("Crowd"), 1.0f);
    EXPECT_FALSE(music->IsPlaying());

    controller->SetInMenu();  // resumes where it paused
    EXPECT_TRUE(music->IsPlaying());
    // The music ran through the 2 s menu blend and the game blend before it was paused. A start
    // from the beginning would read close to 0 here.
    EXPECT_GT(music->Time(), 2.0f);
}

TEST_F(MixerControllerTest, WhileMutedSnapshotsAreOnlyRecordedAndUnmutingRestoresTheLast) {
    // Unmuting before any snapshot was asked for changes nothing and plays no music.
    controller->SetMuted(false);
    EXPECT_EQ(controller->UnmutedSnapshot(), nullptr);
    EXPECT_FALSE(music->IsPlaying());

    controller->SetInMenu();
    RunFor(2.0f);
    controller->SetMuted(true);
    // MuteDuration is 0.2 s or 12.8 frames; with the two spare ones this runs 15.
    RunFor(0.2f + 2.0f * kMixerFrame);
    EXPECT_FLOAT_EQ(Volume("Master"), 0.0f);
    EXPECT_FALSE(music->IsPlaying());  // a mute in the menu pauses the music after its blend

    controller->SetInGame();
    // Longer than the 2 s game blend, so a blend wrongly started while muted would be heard by
    // now. It also lets the StopMusic routine from SetInGame finish before the music is started
    // again below.
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(Volume("Master"), 0.0f);  // still muted
    EXPECT_EQ(controller->UnmutedSnapshot(), controller->GameSnapshot);
    controller->SetMuted(false);
    // Unmuting blends over MuteDuration, not over the 2 s of the game blend, so full volume is
    // reached within 0.2 s.
    RunFor(0.2f + 2.0f * kMixerFrame);
    EXPECT_FLOAT_EQ(Volume("Master"), 1.0f);
    EXPECT_FLOAT_EQ(Volume("Crowd"), 1.0f);
    EXPECT_FALSE(music->IsPlaying());  // in a match, unmuting leaves the menu music alone

    controller->SetMuted(true);  // muting in a match leaves it alone too
    controller->SetInMenu();
    // SetInMenu starts the source even while muted; only the snapshot blend is held back.
    EXPECT_TRUE(music->IsPlaying());
    // Far longer than the 0.2 s mute blend, so a pause scheduled by the mute above would have
    // struck by now.
    RunFor(1.0f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(MixerControllerTest, ALaterControllerStaysInPlaceUnregistered) {
    auto* const later = Engine::GameObject::Create("Later")->AddComponent<MixerController>();
    driver.RunFrames(1);
    EXPECT_EQ(MixerController::Instance(), controller);
    EXPECT_TRUE(later->GetGameObject()->ActiveSelf());
    // Destroying the registered controller empties the slot. The later one is not moved up,
    // because a controller registers only in Awake.
    Engine::Destroy(controller->GetGameObject());
    driver.RunFrames(1);
    EXPECT_EQ(MixerController::Instance(), nullptr);
}

// Drives PlayerAudioAction by calling its state callbacks by hand, with no running state machine.
// Frames are 0.1 s long, so delays can be counted in tenths.
class PlayerAudioTest : public Engine::AudioTesting::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Engine::GameObject* const object = Engine::GameObject::Create("Player");
        object->AddComponent<Engine::AudioSource>();
        voice = object->AddComponent<PlayerAudio>();
        player = object->AddComponent<Player>();
        player->PlayerAudio = voice;
        action.AudioClipPool = {grunt};
        action.Initialise(player);
        animator = Engine::GameObject::Create("Animator")->AddComponent<Engine::Animation::Animator>();
    }
    void Enter() { action.OnStateEnter(*animator, {}, 0); }
    void Tick(const int frames) {
        for (int i = 0; i < frames; ++i) {
            // The frame runs first, so each update sees the time of the frame just passed.
            driver.RunFrames(1);
            action.OnStateUpdate(*animator, {}, 0);
        }
    }
    void Exit() { action.OnStateExit(*animator, {}, 0); }

    Engine::AudioClipRef grunt = Engine::AudioTesting::Constant("Grunt", 0.3f, 48000);
    Engine::HeadlessDriver driver{0.1f};
    PlayerAudio* voice = nullptr;
    Player* player = nullptr;
    PlayerAudioAction action;
    Engine::Animation::Animator* animator = nullptr;
};

TEST_F(PlayerAudioTest, AStateLeftBeforeItsDelayPlaysAndStopsNothing) {
    action.AudioDelay = 0.5f;
    action.StopOnEnd = true;
    voice->Source()->SetClip(Engine::AudioTesting::Constant("Breath", 0.1f, 48000));
    voice->Source()->Play();
    Enter();
    // 0.3 s, short of the 0.5 s delay. StopOnEnd is set, yet leaving now must not stop Breath,
    // because the action has not started anything itself.
    Tick(3);
    Exit();
    EXPECT_FALSE(action.Played());
    EXPECT_EQ(voice->Source()->Clip()->Name(), "Breath");
    EXPECT_TRUE(voice->Source()->IsPlaying());

    Enter();  // the delay starts again at every entry
    // 0.6 s rather than exactly 0.5 s, so the result does not hang on rounding in the summed frame
    // times.
    Tick(6);  // past 0.5 s
    EXPECT_TRUE(action.Played());
    EXPECT_EQ(voice->Source()->Clip(), grunt);  // replaces the clip
    Exit();
    EXPECT_FALSE(voice->Source()->IsPlaying());
}

TEST_F(PlayerAudioTest, AOneShotOverlapsAndIsNotStoppedWhenItsStateIsLeft) {
    action.PlayOneShot = true;
    action.StopOnEnd = true;
    voice->Source()->SetClip(Engine::AudioTesting::Constant("Breath", 0.1f, 48000));
    voice->Source()->Play();
    // Forgets the start of Breath, so that the log holds only what the action plays.
    device_->ClearPlayLog();
    Enter();
    // No delay is set, so the clip plays on entry without a tick. The check is an ASSERT because
    // calling back() on an empty log would be undefined.
    ASSERT_EQ(device_->PlayLog().size(), 1u);
    EXPECT_TRUE(device_->PlayLog().back().oneShot);
    EXPECT_EQ(device_->PlayLog().back().clip, grunt);
    // StopOnEnd has no effect on a one-shot: stopping the source here would also cut off Breath,
    // which still plays on it.
    Exit();
    EXPECT_TRUE(voice->Source()->IsPlaying());

    // An empty pool, or a player without a voice, plays nothing.
    action.AudioClipPool.clear();
    device_->ClearPlayLog();
    Enter();
    player->PlayerAudio.Reset();
    // The pool is filled again so that the missing voice is the only thing left to keep the second
    // entry silent.
    action.AudioClipPool = {grunt};
    Enter();
    EXPECT_TRUE(device_->PlayLog().empty());
}

TEST_F(PlayerAudioTest, TheRefereeClipPlaysOnTheMatchRefereeAndAlwaysSucceeds) {
    auto* const match = Engine::GameObject::Create("Match")->AddComponent<Match>();
    RefereeAudioClip whistle;
    whistle.AudioClip = grunt;
    whistle.Volume = 0.8f;
    // The task reports Success even when it has nothing to play on, first without a match and then
    // without a referee.
    EXPECT_EQ(whistle.OnUpdate(), BT::TaskStatus::Success);  // no match yet
    whistle.Match = MatchBehavior::SharedMatch(Engine::Ref<Match>(match));
    EXPECT_EQ(whistle.OnUpdate(), BT::TaskStatus::Success);  // no referee yet
    Engine::GameObject* const official = Engine::GameObject::Create("Referee");
    official->AddComponent<Engine::AudioSource>();
    auto* const refereeVoice = official->AddComponent<PlayerAudio>();
    match->Referee = official->AddComponent<Referee>();
    EXPECT_EQ(whistle.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_EQ(refereeVoice->Source()->Clip(), grunt);
    EXPECT_FLOAT_EQ(refereeVoice->Source()->Volume(), 0.8f);
    whistle.PlayOneShot = true;
    whistle.Volume = 0.5f;
    device_->ClearPlayLog();
    whistle.OnUpdate();
    ASSERT_EQ(device_->PlayLog().size(), 1u);
    EXPECT_TRUE(device_->PlayLog().back().oneShot);
    // A one-shot is scaled by the volume of its source, which the earlier normal play left at 0.8:
    // 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(device_->PlayLog().back().volume, 0.4f, 1e-6f);
}

}  // namespace
}  // namespace RugbyBase
