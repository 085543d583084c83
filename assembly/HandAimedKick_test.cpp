// A person at the controls aims a restart and a penalty kick to touch through the aim line: the
// line starts straight upfield, the stick turns it, the first press of Kick stops the turn and
// the second the force sweep, and the ball leaves the boot along the line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assembly/AssemblyTestSupport.h"
#include "assembly/MatchTemplates.h"
#include "behavior/BehaviorTree.h"
#include "engine/GameObject.h"
#include "input/Input.h"
#include "match/AimlineMode.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "presentation/Aimline.h"
#include "presentation/PitchMarkers.h"
#include "render/Renderer.h"

namespace RugbyBase {
namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::KeyCode;
using AimMode = MatchBehavior::AimKickMode;

// Input is fed by hand, so once the kick is being aimed each frame has to go through Frame();
// running the driver directly would skip the input bookkeeping.
class HandAimedKickTest : public Testing::AssemblyFixture {
protected:
    // Seed 7, and 2400 real seconds of normal time. The waits below add up to roughly three
    // minutes at most, so the clock cannot end normal time in the middle of an aim.
    HandAimedKickTest() : AssemblyFixture(7, 2400) {}

    void SetUp() override {
        AssemblyFixture::SetUp();
        // This must come after the base set-up, which creates the record, and before the match is
        // loaded, because the side's AI is told whether a user controls it while the side is
        // generated.
        record->Match->UserTeam = MatchData::UserTeamSelection::Home;
        MatchTemplates::AddPresentation(*root);  // the aim line
        Engine::Input::Clear();
    }
    void TearDown() override {
        Engine::Input::Clear();
        AssemblyFixture::TearDown();
    }

    // One frame with these keys' changes fed before it.
    void Frame(const std::initializer_list<std::pair<InputEventType, KeyCode>> keys = {}) {
        // The key changes have to lie between BeginFrame and EndEvents, and the game frame runs
        // last, so that it sees the finished input state.
        Engine::Input::BeginFrame();
        for (const auto& [type, key] : keys) Engine::Input::Feed({0, type, static_cast<int32_t>(key), 0, 0});
        Engine::Input::EndEvents(driver.FrameTime());
        driver.RunFrames(1);
    }
    void Frames(const int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Press(const KeyCode key) {
        // The key goes down in one frame, stays down for two more and comes up in a fourth, so a
        // press costs four frames.
        Frame({{InputEventType::KeyDown, key}});
        Frames(2);
        Frame({{InputEventType::KeyUp, key}});
    }
    template <class Until>
    bool FramesUntil(Until until, const int limit) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame and one met in the final frame still counts.
        for (int i = 0; i < limit; ++i) {
            if (until()) return true;
            Frame();
        }
        return until();
    }

    // Into open play, then the ball frozen and the home side given the restart on `mark`.
    Match* RestartFor(const Match::MatchState state, const Engine::Vector2 mark) {
        Match* const match = StartMatch();
        if (match == nullptr) return nullptr;
        driver.RunUntil([&] { return match->State() == Match::MatchState::OpenPlay; }, 60 * 60);
        Ball* const ball = match->Ball.Get();
        // A holder gives the ball up first, so that it is free when it is moved to the mark and
        // frozen.
        if (Player* const holder = ball->PossessionPlayer().Get()) holder->PlayerPossession->DepossessBall();
        // The mark lies in the pitch plane: its y becomes the world's z, so {20, 0} puts the ball
        // at (20, 0, 0).
        ball->GetTransform()->SetLocalPosition({mark.x, 0.0f, mark.y});
        ball->FreezeBall(true);
        match->SetPossessionTeam(match->HomeTeam);
        match->TransitionToState(Match::MatchState::Stopped);
        // Sixty frames at the default frame time give the stoppage one second before the restart
        // is set up.
        driver.RunFrames(60);
        match->SetupRestartOfPlayState(state, mark, match->HomeTeam);
        return match;
    }

    static BT::BehaviorTree* TreeOf(const Player* const player) { return player->GetComponent<BT::BehaviorTree>(); }
    static AimMode ModeOf(const Player* const player) { return TreeOf(player)->GetVariable<AimMode>("AimlineMode").Value(); }
    static float AngleOf(const Player* const player) { return TreeOf(player)->GetVariable<float>("AimingKickAngle").Value(); }

    // Aims and takes the kick: the stick right for half a second, then Kick twice. The angle the
    // line showed when the ball left the boot, or NaN when the aim never came.
    float AimAndKick(Match& match, std::string& failure) {
        // Failure is reported as NaN because zero is the ideal result; the reason goes into the
        // caller's string.
        const auto fail = [&failure](const char* const why) {
            failure = why;
            return NAN;
        };
        const Player* const kicker = match.HomeTeam->GetActivePlayer(PlayerPosition::Position::FlyHalf,
                                                                      PlayerPosition::Side::Middle);
        if (kicker == nullptr) return fail("no fly-half");
        if (!FramesUntil([&] { return ModeOf(kicker) == AimMode::Angle; }, 60 * 120)) {
            failure = "no aim: state " + std::to_string(static_cast<int>(match.State())) + ", option " +
                      std::to_string(match.SelectedPenaltyOption() ? static_cast<int>(*match.SelectedPenaltyOption()) : -1) +
                      ", kicker at " + std::string(TreeOf(kicker)->RunningPath());
            return NAN;
        }
        const Aimline* const line = Engine::FindObjectOfType<Aimline>(true);
        Frames(2);
        if (line == nullptr || !line->Aiming()) return fail("the ribbon is not shown");
        // The kicker is the marked controlled player meanwhile.
        const PitchMarkerController* const markers = Engine::FindObjectOfType<PitchMarkerController>(true);
        if (markers == nullptr || markers->ActivePlayerMarker->MarkedPlayer() != kicker) return fail("the kicker is not marked");
        if (!markers->ActivePlayerMarker->GetGameObject()->ActiveInHierarchy()) return fail("the kicker's marker is hidden");
        // Angles run from the x axis towards z, so a side heading up the pitch starts at 90
        // degrees and one heading down it at 270.
        const float upfield = match.HomeTeam->TeamHeading.y > 0.0f ? 90.0f : 270.0f;
        if (std::fabs(AngleOf(kicker) - upfield) > 1e-3f) return fail("the line does not start upfield");
        Frame({{InputEventType::KeyDown, KeyCode::D}});
        Frames(30);
        Frame({{InputEventType::KeyUp, KeyCode::D}});
        Frames(5);
        const float turned = AngleOf(kicker);
        // Turning right lowers the angle. A line that started at 90 must now be below 75, which a
        // small drift would not reach.
        if (!(turned < upfield - 15.0f)) return fail("the stick did not turn the line clockwise");
        Press(KeyCode::K);
        Frames(2);
        if (ModeOf(kicker) != AimMode::Force) return fail("the first press did not stop the turn");
        // This angle, read after the turn has stopped, is the reference for both later checks:
        // that the force sweep leaves it alone and that the ball follows it.
        const float aimed = AngleOf(kicker);
        Frames(20);
        if (std::fabs(AngleOf(kicker) - aimed) > 1e-3f) return fail("the angle moved during the force sweep");
        Press(KeyCode::K);
        const Ball* const ball = match.Ball.Get();
        if (!FramesUntil([&] { return ball->BallMode() == Ball::Mode::Kicked; }, 60 * 5)) return fail("no kick");
        if (ModeOf(kicker) != AimMode::Inactive) return fail("the line is still shown");
        Frame();
        const Engine::Vector3 velocity = ball->EffectiveVelocity();
        // atan2 answers between -180 and 180, so a ball flying down the pitch gives -90 where the
        // line says 270. The difference of -360 is folded to 0 by the remainder; without that a
        // perfect kick would look a full turn off.
        const float flown = std::atan2(velocity.z, velocity.x) * 180.0f / static_cast<float>(M_PI);
        return std::remainder(flown - aimed, 360.0f);  // 0 when the ball flies along the line
    }
};

TEST_F(HandAimedKickTest, AKickOffFliesAlongTheLineThePersonTurned) {
    Match* const match = RestartFor(Match::MatchState::KickOff, {0.0f, 0.0f});
    ASSERT_NE(match, nullptr);
    std::string failure;
    const float off = AimAndKick(*match, failure);
    // NaN is ruled out first, so a kick that never came fails with its reason instead of a
    // meaningless comparison.
    ASSERT_FALSE(std::isnan(off)) << failure;
    EXPECT_NEAR(off, 0.0f, 1.0f);
}

TEST_F(HandAimedKickTest, APenaltyKickToTouchFliesAlongTheLineThePersonTurned) {
    Match* const match = RestartFor(Match::MatchState::Penalty, {20.0f, 0.0f});
    ASSERT_NE(match, nullptr);
    // A penalty leaves the side a choice, so kicking to touch is requested here before the wait
    // for the fly-half's aim begins.
    match->RequestPenaltyOption(match->HomeTeam, Match::PenaltyOption::KickToTouch);
    std::string failure;
    const float off = AimAndKick(*match, failure);
    ASSERT_FALSE(std::isnan(off)) << failure;
    EXPECT_NEAR(off, 0.0f, 1.0f);
}

}  // namespace
}  // namespace RugbyBase
