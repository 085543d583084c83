// The crowd: excitement from the ball seen from the side in possession, the sequence blends
// and their one-deep queue, the animation strip and colours as a crowd mesh receives them,
// and the match events it forwards to its sound.
#include "crowd_audio/Crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "crowd_audio/CrowdAudio.h"
#include "engine/Engine.h"
#include "kits/KitData.h"
#include "match/Director.h"
#include "match/MatchClock.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "render/Renderer.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

using Level = Crowd::ExcitementLevel;

// 1/64 s is exact in binary floating point, so adding up frames brings no rounding drift and the
// spans used here are whole frame counts: 0.25 s is 16 frames, 3 s is 192.
constexpr float kCrowdFrame = 1.0f / 64.0f;

// The ball as the crowd sees it: where it effectively is.
class StandInBall : public Engine::Component, public IMatchBall {
public:
    Engine::Vector2 Position;
    // Goes up on subscribe and down on unsubscribe, so a test can tell whether the crowd gave its
    // location listener back.
    int Listeners = 0;
    Engine::Event<PitchLocation> OnEnterLocation;
    // Possession listeners are dropped and get an empty token. Possession is changed through
    // Match::SetPossessionTeam in these tests, not through the ball.
    Engine::ListenerToken AddBallPossessedListener(PossessionListener) override { return {}; }
    void RemoveBallPossessedListener(Engine::ListenerToken) override {}
    Engine::ListenerToken AddEnterLocationListener(LocationListener listener) override {
        ++Listeners;
        return OnEnterLocation.AddListener(std::move(listener));
    }
    void RemoveEnterLocationListener(const Engine::ListenerToken token) override {
        --Listeners;
        OnEnterLocation.RemoveListener(token);
    }
    PlayerRef GetPossessionPlayer() const override { return nullptr; }
    PlayerRef GetPreviousPossessionPlayer() const override { return nullptr; }
    // Both position getters return the same field, so these tests cannot tell which of the two a
    // caller reads.
    Engine::Vector2 GetEffectivePitchPosition() const override { return Position; }
    Engine::Vector2 GetPitchPosition() const override { return Position; }
    bool GetIsStationary() const override { return true; }
    bool GetPreviousBallModeIsKicked() const override { return false; }
    Engine::Vector3 GetPreviousBallModeStartPosition() const override { return {}; }
    void FreezeBall(bool) override {}
    Engine::Routine DirectorReset() override { co_return; }
};

class CrowdTest : public ::testing::Test {
protected:
    // The match is put together under an inactive root and switched on only when messenger, clock,
    // ball, teams and pitch offsets are all in place. The crowd lives outside that root and is not
    // yet told about the match; a test does that through Configure or OnMatchCreated.
    void SetUp() override {
        Engine::Reset();
        Engine::GameObject* const root = Engine::GameObject::Create("Match");
        root->SetActive(false);
        match = root->AddComponent<Match>();
        messenger = root->AddComponent<MatchMessenger>();
        clock = root->AddComponent<MatchClock>();
        match->Messenger = messenger;
        match->Clock = clock;
        messenger->Match = match;
        ball = Engine::GameObject::Create("Ball", root)->AddComponent<StandInBall>();
        match->SetBall(Engine::Ref<Ball>(), ball);
        // The headings are opposite along y, which is what makes one ball position good for one
        // side and bad for the other.
        home = MakeTeam("Home", {0.0f, 1.0f}, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        away = MakeTeam("Away", {0.0f, -1.0f}, Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
        match->HomeTeam = home;
        match->AwayTeam = away;
        // The y offset of 50 sets the scale of the excitement cases: with nobody in possession, y
        // = 50 gives 1 and y = -50 gives 0.
        match->SetPitchOffsets({35.0f, 50.0f});
        root->SetActive(true);

        Engine::GameObject* const stadium = Engine::GameObject::Create("Crowd");
        crowd = stadium->AddComponent<Crowd>();
        audio = stadium->AddComponent<CrowdAudio>();
        crowd->AudioSystem = audio;
        mesh = Engine::GameObject::Create("Stand")->AddComponent<Engine::MeshRenderer>();
        crowd->CrowdRenderers.emplace_back(mesh);
    }
    void TearDown() override { Engine::Reset(); }

    // The colour goes into kit slot 0, and the shader test expects to find it again as the home or
    // away colour.
    Team* MakeTeam(const char* name, const Engine::Vector2 heading, const Engine::Color colour) {
        Team* const team = Engine::GameObject::Create(name, match->GetGameObject())->AddComponent<Team>();
        team->TeamHeading = heading;
        team->Match = match;
        team->TeamData = std::make_shared<TeamData>();
        auto kit = std::make_shared<KitData>();
        kit->BaseColour = colour;
        team->TeamData->Kits[0] = kit;
        return team;
    }
    Player* MakePlayer(Team* const team) {
        Player* const player = Engine::GameObject::Create("Player", team->GetGameObject())->AddComponent<Player>();
        player->Team = team;
        return player;
    }
    // Raises the messenger's event directly. The score tests read the crowd's level straight after
    // this call, without running a frame, so the handler has to act inside it.
    void Post(const char* name, Player* const player, Team* const team = nullptr) {
        auto message = std::make_shared<MatchBehavior::BaseMessage>(name);
        message->ReferencePlayer = player;
        message->ReferenceTeam = team;
        messenger->OnMatchMessage.Invoke(message);
    }
    // What the crowd mesh last received.
    float Shader(const char* name) const {
        // Reads back what the renderer holds instead of asking the crowd, so a value that was
        // computed but not handed to the mesh makes the test fail.
        Engine::MaterialPropertyBlock block;
        mesh->GetPropertyBlock(block);
        return block.GetFloat(Engine::Shader::PropertyToID(name));
    }
    Engine::Vector4 ShaderVector(const char* name) const {
        Engine::MaterialPropertyBlock block;
        mesh->GetPropertyBlock(block);
        return block.GetVector(Engine::Shader::PropertyToID(name));
    }
    // Leaves the crowd one frame into its opening blend from Ecstatic to Restless. Tests that add
    // up times afterwards have to count that extra 1/64 s.
    void Configure() {
        crowd->OnMatchCreated(match);
        driver.RunFrames(1);
    }
    // Rounds to whole frames of kCrowdFrame. After a change of the driver's frame time the count
    // would no longer match the seconds asked for.
    void RunFor(const float seconds) { driver.RunFrames(static_cast<int>(std::lround(seconds / kCrowdFrame))); }

    Engine::HeadlessDriver driver{kCrowdFrame};
    Match* match = nullptr;
    MatchMessenger* messenger = nullptr;
    MatchClock* clock = nullptr;
    StandInBall* ball = nullptr;
    Team* home = nullptr;
    Team* away = nullptr;
    Crowd* crowd = nullptr;
    CrowdAudio* audio = nullptr;
    Engine::MeshRenderer* mesh = nullptr;
};

// The nobody and home rows fit 0.5 + y / 100 limited to 0..1, so home at 25 gives 0.75 and at 80
// stays at 1. The away rows are mirrored and then halved: at y = -50 the mirrored value is 1 and
// the target 0.5, at y = 0 it is 0.5 and the target 0.25.
TEST_F(CrowdTest, ExcitementFollowsTheBallSeenFromTheSideInPossession) {
    Configure();
    struct Case {
        const char* possession;
        float along;  // the ball's pitch y
        float target;
    };
    const Case cases[] = {
        {"nobody", 0.0f, 0.5f},    {"nobody", 50.0f, 1.0f},  {"nobody", -50.0f, 0.0f},
        {"home", 25.0f, 0.75f},    {"home", 80.0f, 1.0f},    {"home", -60.0f, 0.0f},
        {"away", -50.0f, 0.5f},    // on the home try line, which the away side attacks
        {"away", 50.0f, 0.0f},     // on its own try line
        {"away", 0.0f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.possession) + " " + std::to_string(c.along));
        const std::string_view side = c.possession;
        match->SetPossessionTeam(side == "home" ? TeamRef(home) : side == "away" ? TeamRef(away) : nullptr);
        // The sideways 10 is the same in each case and does not enter the expected target.
        ball->Position = {10.0f, c.along};
        driver.RunFrames(1);
        EXPECT_NEAR(crowd->TargetExcitement(), c.target, 1e-5f);
    }
    // The level moves toward the target at one per second, and the sound hears it.
    match->SetPossessionTeam(home);
    ball->Position = {0.0f, 50.0f};
    driver.RunFrames(1);
    // Taken after one frame with the new target, so the next 16 frames should add exactly 0.25.
    // The min below covers a start above 0.75, where the level stops at 1.
    const float start = crowd->CurrentExcitement();
    RunFor(0.25f);
    EXPECT_NEAR(crowd->CurrentExcitement(), std::min(1.0f, start + 0.25f), 1e-4f);
    EXPECT_FLOAT_EQ(audio->CrowdExcitement(), crowd->CurrentExcitement());
}

// Pins the lower bounds as inclusive: 0.3 is already Restless while 0.299 is Idle, and 0.999 is
// Ecstatic while 0.998 is Excited.
TEST_F(CrowdTest, LevelsPickTheirSequenceAtTheThresholds) {
    struct Case {
        float level;
        Level sequence;
        float transition;
    };
    const Case cases[] = {{0.0f, Level::Idle, 3.0f},    {0.299f, Level::Idle, 3.0f},  {0.3f, Level::Restless, 3.0f},
                          {0.6f, Level::Excited, 1.0f}, {0.998f, Level::Excited, 1.0f}, {0.999f, Level::Ecstatic, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case needs a world without another crowd, since a second one removes itself. The
        // reset also ends the fixture's own objects, so crowd, match and the other members must
        // not be used after it in this test.
        Engine::Reset();
        auto* const fresh = Engine::GameObject::Create("Crowd")->AddComponent<Crowd>();
        fresh->SetSequenceFromExcitement(c.level);
        // A new crowd already shows Idle, so asking for it starts no blend and the 3 s in those
        // rows is not compared.
        if (c.sequence == Level::Idle) {
            EXPECT_EQ(fresh->NextExcitement(), Level::None);  // already shown: nothing to do
            continue;
        }
        EXPECT_EQ(fresh->NextExcitement(), c.sequence);
        EXPECT_FLOAT_EQ(fresh->ChangeDuration(), c.transition);
    }
}

TEST_F(CrowdTest, TheCrowdOpensEcstaticAndSettlesToRestlessThroughTheShader) {
    crowd->OnMatchCreated(match);
    EXPECT_EQ(crowd->Excitement, Level::Ecstatic);
    EXPECT_EQ(crowd->NextExcitement(), Level::Restless);
    driver.RunFrames(1);
    // The states reach the shader as numbers, Ecstatic as 3 and Restless as 1.
    EXPECT_FLOAT_EQ(Shader("_StateFrom"), 3.0f);
    EXPECT_FLOAT_EQ(Shader("_StateTo"), 1.0f);
    // _Timer is the finished fraction of the blend, not seconds: one frame of a 3 s blend is
    // (1/64) / 3, about 0.0052.
    EXPECT_NEAR(Shader("_Timer"), kCrowdFrame / 3.0f, 1e-5f);
    EXPECT_EQ(ShaderVector("_HomeColour"), Engine::Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(ShaderVector("_AwayColour"), Engine::Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    // Half of the 3 s blend on top of the first frame, hence 0.5 plus that frame's share. The
    // second 1.5 s brings the total to 193 frames, one past the 192 the blend takes.
    RunFor(1.5f);
    EXPECT_NEAR(Shader("_Timer"), 0.5f + kCrowdFrame / 3.0f, 1e-4f);
    RunFor(1.5f);
    EXPECT_EQ(crowd->Excitement, Level::Restless);
}

// The first request starts a blend at once because none is running. Later ones share a single
// waiting slot, so Ecstatic from 1.0 is lost when 0.4 asks for Restless.
TEST_F(CrowdTest, RequestsDuringABlendCollapseToTheLastOne) {
    crowd->SetSequenceFromExcitement(0.7f);  // Excited over 1 s
    crowd->SetSequenceFromExcitement(1.0f);  // waits
    crowd->SetSequenceFromExcitement(0.4f);  // replaces the waiting one
    EXPECT_EQ(crowd->StackedExcitement(), Level::Restless);
    crowd->OnMatchCreated(match);  // forced Ecstatic; the waiting request stays
    EXPECT_EQ(crowd->StackedExcitement(), Level::Restless);

    // A waiting request equal to the sequence just reached does nothing.
    Engine::Reset();
    auto* const fresh = Engine::GameObject::Create("Crowd")->AddComponent<Crowd>();
    fresh->SetSequenceFromExcitement(0.7f);
    // 0.65 lies in the same band as 0.7, so this asks again for the sequence already being blended
    // to.
    fresh->SetSequenceFromExcitement(0.65f);
    // A separate driver with 1 s frames. One such frame is as long as the whole Excited
    // transition, yet the crowd still names Excited as its next sequence.
    Engine::HeadlessDriver(1.0f).RunFrames(1);  // unconfigured: no change advances
    EXPECT_EQ(fresh->NextExcitement(), Level::Excited);
}

TEST_F(CrowdTest, AfterABlendTheWaitingRequestRunsAndAnEqualOneIsDropped) {
    Configure();  // Ecstatic, blending to Restless over 3 s
    match->SetPossessionTeam(home);
    ball->Position = {0.0f, -50.0f};  // target 0: Idle requested every frame, waiting
    // Only 33 of the 192 frames have passed, so the opening blend is still running and Idle has to
    // wait.
    RunFor(0.5f);
    EXPECT_EQ(crowd->NextExcitement(), Level::Restless);
    EXPECT_EQ(crowd->StackedExcitement(), Level::Idle);
    // 1 + 32 + 160 = 193 frames since the match was created: the blend to Restless is over and the
    // waiting Idle has become the next one.
    RunFor(2.5f);
    EXPECT_EQ(crowd->Excitement, Level::Restless);
    EXPECT_EQ(crowd->NextExcitement(), Level::Idle);
    EXPECT_EQ(crowd->StackedExcitement(), Level::Idle);  // re-requested while the new blend runs
    // Covers the 3 s that a blend to Idle takes. Idle was asked for again all the while, and if
    // that leftover request were not dropped the crowd would blend from Idle to Idle.
    RunFor(3.0f);
    EXPECT_EQ(crowd->Excitement, Level::Idle);
    EXPECT_EQ(crowd->NextExcitement(), Level::None);  // the waiting Idle equals the one reached
    EXPECT_EQ(crowd->StackedExcitement(), Level::None);
    // With no blend running the fraction is back at 0.
    EXPECT_FLOAT_EQ(Shader("_Timer"), 0.0f);
}

// The row is the elapsed time times 30, cut to a whole number and wrapped at 32. 33 frames are
// 0.516 s or 15.47 strip frames, so row 15; 69 frames are 1.078 s or 32.34, so row 0 again.
TEST_F(CrowdTest, TheStripStepsOneRowPerFrameAndWrapsAfterThirtyTwo) {
    Configure();
    EXPECT_FLOAT_EQ(ShaderVector("_MainTex_ST").w, 0.0f);  // 1/64 s is half a strip frame
    RunFor(0.5f);
    EXPECT_NEAR(ShaderVector("_MainTex_ST").w, 15.0f * Crowd::kRowHeight, 1e-6f);
    RunFor(0.5625f);  // 1.0781 s in all: just past one wrap (32 frames at 30 a second)
    EXPECT_NEAR(ShaderVector("_MainTex_ST").w, 0.0f, 1e-6f);
    // A long frame takes off whole strips.
    driver.SetFrameTime(3.0f * 32.0f / 30.0f + 5.5f / 30.0f);
    driver.RunFrames(1);
    // Dividing by the row height turns the texture offset back into a row number, which must be
    // whole and below 32.
    const float row = ShaderVector("_MainTex_ST").w / Crowd::kRowHeight;
    EXPECT_NEAR(row, std::round(row), 1e-4f);
    EXPECT_LT(row, 32.0f);
    EXPECT_EQ(ShaderVector("_MainTex_ST").x, 1.0f);
}

TEST_F(CrowdTest, ATryLiftsOrDropsTheCrowdAtOnceAndCheersForTheScoringSide) {
    Configure();
    match->SetPossessionTeam(home);
    ball->Position = {0.0f, 0.0f};
    // Home has the ball at the centre, so the target is 0.5. At one per second a full second is
    // enough to reach it from anywhere in 0..1, which makes the jump to 1 visible.
    RunFor(1.0f);
    Post("ScoreTry", MakePlayer(home));
    EXPECT_FLOAT_EQ(crowd->CurrentExcitement(), 1.0f);
    EXPECT_TRUE(audio->Ramp(CrowdAudio::RampingAudioSources::CheerTry).IsPlaying());
    RunFor(0.25f);  // pulled back toward the ball at one per second
    // 1 - 0.25 = 0.75; the tolerance is a little more than the 1/64 the level moves in one frame.
    EXPECT_NEAR(crowd->CurrentExcitement(), 0.75f, 0.02f);
    // About 1.27 s have passed since the match was created, so the 3 s opening blend is unfinished
    // and Excitement still names the sequence it started from.
    EXPECT_EQ(crowd->Excitement, Level::Ecstatic);

    // Silences the home cheer first, so the volume read below can only come from the away try.
    audio->StopAll();
    Post("ScoreTry", MakePlayer(away));
    EXPECT_FLOAT_EQ(crowd->CurrentExcitement(), 0.0f);
    RunFor(kCrowdFrame);
    // After one frame the cheer for an away score stands at 0.375, against 0.5 for a home score in
    // the next test.
    EXPECT_FLOAT_EQ(audio->Ramp(CrowdAudio::RampingAudioSources::CheerTry).CurrentVolume(), 0.375f);
}

TEST_F(CrowdTest, AScoreWithoutAPlayerIsDecidedByItsSideAndIgnoredWithoutEither) {
    Configure();
    // With no player the message's team decides, so this counts as a home score.
    Post("ScorePenalty", nullptr, home);
    RunFor(kCrowdFrame);
    EXPECT_FLOAT_EQ(audio->Ramp(CrowdAudio::RampingAudioSources::CheerTry).CurrentVolume(), 0.5f);
    audio->StopAll();
    Post("ScoreTry", nullptr, away);
    EXPECT_FLOAT_EQ(crowd->CurrentExcitement(), 0.0f);
    RunFor(kCrowdFrame);
    EXPECT_FLOAT_EQ(audio->Ramp(CrowdAudio::RampingAudioSources::CheerTry).CurrentVolume(), 0.375f);
    audio->StopAll();
    // Lets the level move away from the 0 the away try left. Otherwise a score wrongly taken as an
    // away one would drop it to 0 unnoticed.
    RunFor(1.0f);
    const float level = crowd->CurrentExcitement();
    Post("ScoreTry", nullptr, nullptr);
    Post("ScoreDropGoal", nullptr, nullptr);
    EXPECT_FLOAT_EQ(crowd->CurrentExcitement(), level);
    EXPECT_FALSE(audio->Ramp(CrowdAudio::RampingAudioSources::CheerTry).IsPlaying());
}

TEST_F(CrowdTest, MatchEventsReachTheSoundAndStopAfterTheCrowdIsGone) {
    auto* const director = Engine::GameObject::Create("Director")->AddComponent<Director>();
    // The director is on the match before the crowd is told about it; the state changes raised on
    // it further down have to reach the sound.
    match->Director = director;
    Configure();
    Post("FirstKickOff", nullptr);
    EXPECT_TRUE(audio->Ramp(CrowdAudio::RampingAudioSources::Cheer).IsPlaying());
    match->NotifyTeamsEnterPitch();
    EXPECT_TRUE(audio->Ramp(CrowdAudio::RampingAudioSources::Welcome).IsFadingIn());
    // Half time leaves the welcome running, while the national anthem state stops it.
    director->OnDirectorStateChanged.Invoke(DirectorState::HighLevelState::HalfTime);
    EXPECT_TRUE(audio->Ramp(CrowdAudio::RampingAudioSources::Welcome).IsPlaying());
    director->OnDirectorStateChanged.Invoke(DirectorState::HighLevelState::NationalAnthem);
    EXPECT_FALSE(audio->Ramp(CrowdAudio::RampingAudioSources::Welcome).IsPlaying());

    crowd->OnMatchEnded(true, 7);  // no such importance: nothing
    // The first argument picks the sound: with false the loud clapping plays and the winning cheer
    // stays silent.
    crowd->OnMatchEnded(false, 1);
    EXPECT_TRUE(audio->Ramp(CrowdAudio::RampingAudioSources::ClappingLoud).IsPlaying());
    EXPECT_FALSE(audio->Ramp(CrowdAudio::RampingAudioSources::WinMatch).IsPlaying());

    EXPECT_EQ(ball->Listeners, 1);
    Engine::Destroy(crowd->GetGameObject());
    // The count is read after a frame so that the destruction has been carried out and the crowd
    // has had the chance to unsubscribe.
    driver.RunFrames(1);
    EXPECT_EQ(ball->Listeners, 0);
    EXPECT_EQ(Crowd::Instance(), nullptr);
    // Nothing is asserted from here on. The test passes if neither event reaches the destroyed
    // crowd and crashes.
    Post("ScoreTry", MakePlayer(home));  // nobody listens any more
    match->NotifyTeamsEnterPitch();
}

TEST_F(CrowdTest, ASteadyFrameOfTheCrowdAndItsSoundAllocatesNothing) {
    if (!Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Configure();
    match->SetPossessionTeam(home);
    ball->Position = {0.0f, 40.0f};
    audio->PlayLoopingApplause();
    RunFor(2.0f);  // every property and ramp has been written once
    // Counted only after the warm-up, since first writes may allocate and are not what is being
    // tested.
    const long before = Testing::Allocations();
    // The ball runs from y = 40 to -79, so the target falls from 0.9 to 0 and passes the 0.6 and
    // 0.3 thresholds. The 3 s opening blend also ends within these 120 frames, so changes of
    // sequence are measured as well.
    for (int i = 0; i < 120; ++i) {
        ball->Position = {0.0f, 40.0f - static_cast<float>(i)};
        driver.RunFrames(1);
    }
    EXPECT_EQ(Testing::Allocations() - before, 0);
}

TEST_F(CrowdTest, ASecondCrowdRemovesItselfAndTheFirstStaysTheInstance) {
    EXPECT_EQ(Crowd::Instance(), crowd);
    auto* const second = Engine::GameObject::Create("Second")->AddComponent<Crowd>();
    // A Ref turns false once its object is destroyed, which the raw pointer could not show.
    const Engine::Ref<Crowd> secondRef(second);
    driver.RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Crowd::Instance(), crowd);
}

}  // namespace
}  // namespace RugbyBase
