#include "player_ai/Kicking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "behavior/TreeTestSupport.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "match/AimlineMode.h"
#include "players/PlayerAssets.h"
#include "players/PlayerMotion.h"
#include "player_ai/PlayerSkillsTestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

using State = Match::MatchState;
using KickType = KickEvent::KickType;

TEST(GetKickTypeTest, RestartsKickRestartsAndEverythingElseRuns) {
    // A conversion maps to Running: it is set up like a restart, but the mapping does not treat it
    // as one.
    const std::pair<State, KickType> cases[] = {{State::KickOff, KickType::Restart},  {State::Penalty, KickType::Restart},
                                                {State::Dropout, KickType::Restart},  {State::Conversion, KickType::Running},
                                                {State::OpenPlay, KickType::Running}, {State::Ruck, KickType::Running}};
    // The state's name is added to the message, since the loop would otherwise not tell which pair
    // failed.
    for (const auto& [state, expected] : cases) EXPECT_EQ(GetKickType::KickTypeFor(state), expected) << ToString(state);
}

// Kicks chosen inside the carrier's own utility choice: the nested choice is worth its best
// option, so one option that does not apply hides nothing, and a failing option hands over
// to the next best kick while it is worth at least the outer choice's next option, then to
// the outer choice.
TEST(NestedUtilitySelectorTest, IsWorthItsBestKickAndFallsBackThroughItsKicksThenOutward) {
    BT::TaskRegistry& registry = BT::Testing::Registry();
    // The registry is shared between tests, so the selector is added only if nothing has
    // registered it yet.
    if (registry.FindTask("RugbyBase.PlayerBehavior.NestedUtilitySelector") == nullptr) {
        registry.Register<NestedUtilitySelector>("RugbyBase.PlayerBehavior.NestedUtilitySelector");
    }
    // The utility is pasted into the JSON as it stands. JSON has no literal for infinity, so the
    // cases pass that value with its own quotes, and ordinary numbers without.
    const auto probe = [](const char* label, const char* utility, const char* result) {
        return std::string(R"({"type": "Test.Probe", "fields": {"Label": ")") + label + R"(", "Utility": )" + utility +
               R"(, "Result": ")" + result + R"("}})";
    };
    struct Case {
        const char* kickA;  // utility and result of the three kicks, then of the run
        const char* resultA;
        const char* kickB;
        const char* resultB;
        const char* kickC;
        const char* resultC;
        const char* run;
        const char* runs;  // labels started, in order
    };
    // In the fourth row the kicks are tried as 0.9, 0.7 and 0.6, each still worth at least the
    // run's 0.5, and the run comes last. In the fifth, -6 is below 0.5, so A is passed over
    // although it would have succeeded.
    const Case cases[] = {
        {R"("-Infinity")", "Success", "0.9", "Success", "0.4", "Success", "0.5", "B"},  // one that does not apply hides nothing
        {R"("-Infinity")", "Success", "0.9", "Failure", "0.7", "Success", "0.5", "BC"},  // the next best kick, above the run
        {R"("-Infinity")", "Success", "0.9", "Failure", "0.4", "Success", "0.5", "BR"},  // below the run: the run instead
        {"0.6", "Failure", "0.9", "Failure", "0.7", "Failure", "0.5", "BCAR"},           // every kick fails: the run
        {"-6", "Success", "0.9", "Failure", R"("-Infinity")", "Success", "0.5", "BR"},     // a kick scored far below never
        {R"("-Infinity")", "Success", R"("-Infinity")", "Success", R"("-Infinity")", "Success", "0.5", "R"},  // no kick
        {"0.2", "Success", "0.3", "Success", "0.1", "Success", "0.5", "R"},  // the run is worth more than the best kick
    };
    for (const Case& c : cases) {
        // The nested selector is the first child of the outer one and the run its second, so the
        // run's utility is the threshold the nested selector reads from its parent.
        const std::string text = R"({"root": {"type": "BT.UtilitySelector", "children": [
            {"type": "RugbyBase.PlayerBehavior.NestedUtilitySelector", "children": [)" +
                                 probe("A", c.kickA, c.resultA) + "," + probe("B", c.kickB, c.resultB) + "," +
                                 probe("C", c.kickC, c.resultC) + "]}," + probe("R", c.run, "Success") + "]}}";
        const auto tree = BT::Testing::Load(text);
        ASSERT_TRUE(tree);
        // One tick covers the whole hand-over from failing kicks to the run, and each row has an
        // option that succeeds in the end.
        EXPECT_EQ(tree->Tick(0.1f), BT::TaskStatus::Success) << c.runs;
        std::string runs;
        for (const std::string& line : BT::Testing::Journal()) {
            // The label is the line's first character, so the probes' labels must stay one letter
            // long.
            if (line.ends_with(".start")) runs += line.front();
        }
        EXPECT_EQ(runs, c.runs);
    }
    // Needs no tree: without children the search for the best never leaves its starting value.
    NestedUtilitySelector empty;
    EXPECT_EQ(empty.GetUtility(), -INFINITY);
}

class KickingTest : public Testing::PlayerSkillsFixture {
protected:
    // Sets only the fields these tests depend on; the projectile angle keeps its default. The task
    // under test copies the values in its OnStart, so the event must be complete before then.
    static std::shared_ptr<KickEvent> Kick(const KickType type, const float pitchAngle) {
        auto event = std::make_shared<KickEvent>();
        event->Type = type;
        event->PitchAngle = pitchAngle;
        event->Velocity = 15.0f;
        return event;
    }
};

TEST_F(KickingTest, OnlyAGrubberLeavesTheKickersNavigationAlone) {
    Player* const kicker = MakeActingPlayer(home, {0.0f, 0.0f});
    Hold(kicker);
    // Started but never triggered, so the kicker keeps the ball for the box kick below.
    KickTask grubber;
    Bind(grubber, kicker, Kick(KickType::Grubber, 0.0f));
    grubber.OnStart();
    EXPECT_FALSE(kicker->PlayerMotion->SkipNavigationUpdate);

    KickTask box;
    Bind(box, kicker, Kick(KickType::Box, 0.0f));
    box.OnStart();
    EXPECT_TRUE(kicker->PlayerMotion->SkipNavigationUpdate);
    EXPECT_NEAR(kicker->PlayerMotion->DesiredFacing.x, 1.0f, 1e-5f);  // pitch angle 0: toward +x
    // OnEnd is not called here, which shows that the strike itself gives the steering back.
    box.OnAnimationTrigger();
    EXPECT_FALSE(kicker->PlayerMotion->SkipNavigationUpdate);
    EXPECT_FALSE(kicker->PlayerInPossession());
}

TEST_F(KickingTest, AKickStoppedBeforeTheBallIsStruckHandsTheSteeringBack) {
    Player* const kicker = MakeActingPlayer(home, {0.0f, 0.0f});
    Hold(kicker);
    KickTask kick;
    // The kick has to be other than a grubber, because a grubber never takes the steering and the
    // test would prove nothing.
    Bind(kick, kicker, Kick(KickType::Running, 90.0f));
    kick.OnStart();
    ASSERT_TRUE(kicker->PlayerMotion->SkipNavigationUpdate);
    // No trigger came before this, so the flag can only have been cleared by OnEnd, and the ball
    // is still in the kicker's hands.
    kick.OnEnd();  // tackled in the run-up
    EXPECT_FALSE(kicker->PlayerMotion->SkipNavigationUpdate);
    EXPECT_TRUE(kicker->PlayerInPossession());
}

TEST_F(KickingTest, AKickOfAnotherEventKindIsRefused) {
    Player* const kicker = MakeActingPlayer(home, {0.0f, 0.0f});
    KickTask task;
    // The event carries the name "Kick" but is not a KickEvent: the task goes by the type, not the
    // name.
    Bind(task, kicker, std::make_shared<BaseEvent>("Kick"));
    // Must exist before OnStart, which is where the warning is logged.
    Engine::LogCapture log;
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "KickTask: the current event is not a KickEvent"));
    // The refusal comes before BeginAction, so the action was never set going.
    EXPECT_FALSE(task.Action()->IsActionActive());
}

TEST_F(KickingTest, AConversionFacesThePostsAndTakesTheBallFromItsHolder) {
    struct Case {
        Team* side;
        float angle, yaw;
    };
    // The two sides head opposite ways, so the same spot gives opposite angles, and the yaw
    // follows as 90 minus the angle: 0 for home, 180 for away.
    for (const Case c : {Case{home, 90.0f, 0.0f}, Case{away, -90.0f, 180.0f}}) {
        // The holder belongs to the other side, so the kicker can only end up with the ball if
        // OnStart takes it from him.
        Player* const holder = MakePlayer(c.side == home ? away : home, {5.0f, 5.0f});
        Hold(holder);
        Player* const kicker = MakeActingPlayer(c.side, {0.0f, 0.0f});
        // Kicker and ball are both on x = 0, in line with the posts, so the expected angle is
        // exactly 90 or -90.
        PlaceBall({0.0f, 0.0f, 0.0f});
        ConversionTask task;
        Bind(task, kicker);
        task.Match = Engine::Ref<Match>(match);
        task.OnStart();
        EXPECT_TRUE(kicker->PlayerInPossession());
        EXPECT_NEAR(task.InitialAngleToGoal(), c.angle, 1e-3f);
        EXPECT_NEAR(ball->ConversionYRotation(), c.yaw, 1e-3f);
        task.OnEnd();
        // Leaves the ball free for the next pass, which gives it to a new holder.
        kicker->PlayerPossession->DepossessBall();
    }
}

TEST_F(KickingTest, SkippingAConversionPlacesTheBallAndSucceedsAtOnce) {
    Player* const kicker = MakeActingPlayer(home, {10.0f, 30.0f});
    ConversionTask task;
    Bind(task, kicker);
    task.Match = Engine::Ref<Match>(match);
    task.OnStart();
    // Raised after OnStart, as a request that arrives while the conversion is under way. No
    // animation trigger is sent, so the success below comes from the skip alone.
    task.Skipped.SetValue(true);
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_FALSE(kicker->PlayerInPossession());
    // The task lowers the flag itself, so a single request cannot skip twice.
    EXPECT_FALSE(task.Skipped.Value());
    EXPECT_NEAR(ball->Position().y, ConversionTask::kConversionPlaceBallY, 1e-4f);
    // A skipped conversion still holds the kicker's facing until the task ends; this call is what
    // releases it.
    task.OnEnd();
    EXPECT_FALSE(kicker->PlayerMotion->MaintainCurrentFacing);
}

// ---- [The restarts tree: exactly one taker.]

// Steps the player's locomotion each frame without an animator: the player moves itself.
class MotionStepper : public Engine::Component {
public:
    // The component is looked up each frame, and an object without one is left alone.
    void Update() override {
        if (PlayerMotion* const motion = GetComponent<PlayerMotion>()) motion->DoUpdate(Engine::Time::DeltaTime());
    }
};

// The side tactics' possession test, which this library's vocabulary does not hold: whether
// the match's side in possession is the tree's side.
// The controls' tasks of the hand-aimed kick, which this library's vocabulary does not hold either.
// No player here is the user's, so they never run: a hand-aimed branch reached here fails at once.
class ControlStandIn : public BT::Action {
public:
    // One class stands in for every control task, so its members are the union of the kinds of
    // field those tasks declare. No value is read, which is why two field names of one task may
    // share a member.
    BT::SharedVariable<Engine::Ref<RugbyBase::Match>> Match;
    SharedPlayer Player;
    std::string Identifier;
    BT::SharedFloat Angle;
    BT::SharedFloat Force;
    BT::SharedFloat Minimum;
    MatchBehavior::SharedAimlineMode Mode;
    MatchBehavior::AimKickMode SetTo = MatchBehavior::AimKickMode::Inactive;
    SharedTeam Team;
    BT::SharedFloat Limit;
    MatchBehavior::SharedAimlineMode Value;
    BT::SharedBool Equal;
    std::string Type;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Failure; }
};

class PossessionStandIn : public BT::Conditional {
public:
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override {
        const RugbyBase::Team* const side = Team.Value().Get();
        const RugbyBase::Match* const match = side != nullptr ? side->Match.Get() : nullptr;
        // A missing side or match counts as not in possession, so the test then fails with Compare
        // true and succeeds with Compare false.
        const bool inPossession = match != nullptr && match->PossessionTeam().Get() == side;
        return inPossession == Compare.Value() ? BT::TaskStatus::Success : BT::TaskStatus::Failure;
    }
};

// No side here is the user's.
class UserSideStandIn : public BT::Conditional {
public:
    SharedTeam Team;
    BT::SharedBool Compare = true;
    // The answer to "is this side the user's" is fixed at no: asking for yes fails and asking for
    // no succeeds.
    BT::TaskStatus OnUpdate() override { return Compare.Value() ? BT::TaskStatus::Failure : BT::TaskStatus::Success; }
};

// Finds no opposing side: with no side the user's, the look-up only has to load.
class OpposingSideStandIn : public BT::Action {
public:
    SharedTeam Team;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Failure; }
};

class RestartsTreeTest : public Testing::PlayerAIFixture {
protected:
    static void RegisterStandIns() {
        BT::TaskRegistry& registry = Testing::PlayerRegistry();
        if (registry.FindTask("RugbyBase.TeamBehavior.ComparePossession") != nullptr) return;
        // The field names are those the tree's data uses; the members they are bound to may be
        // called something else.
        registry.Register<PossessionStandIn>("RugbyBase.TeamBehavior.ComparePossession")
            .Field("Team", &PossessionStandIn::Team)
            .Field("Compare", &PossessionStandIn::Compare);
        registry.Register<UserSideStandIn>("RugbyBase.TeamBehavior.CompareUserControlled")
            .Field("Team", &UserSideStandIn::Team)
            .Field("Compare", &UserSideStandIn::Compare);
        registry.Register<OpposingSideStandIn>("RugbyBase.TeamBehavior.GetOpposingTeam")
            .Field("Team", &OpposingSideStandIn::Team)
            .Field("TargetVariable", &OpposingSideStandIn::TargetVariable);
        using C = ControlStandIn;
        registry.Register<C>("RugbyBase.ActionTriggered").Field("Match", &C::Match).Field("ActionIdentifier", &C::Identifier);
        registry.Register<C>("RugbyBase.EnableActionsPanel").Field("Match", &C::Match).Field("PanelIdentifier", &C::Identifier);
        registry.Register<C>("RugbyBase.MatchBehavior.Aimline")
            .Field("Match", &C::Match)
            .Field("Player", &C::Player)
            .Field("TargetAngle", &C::Angle)
            .Field("TargetForce", &C::Force)
            .Field("AimlineMode", &C::Mode);
        registry.Register<C>("RugbyBase.MatchBehavior.ClampAimlineForce")
            .Field("SharedMatch", &C::Match)
            .Field("Player", &C::Player)
            .Field("ClampForceMin", &C::Minimum)
            .Field("ClampForceMinKickOff", &C::Minimum)
            .Field("AimlineForce", &C::Force);
        // The two bindings differ in kind: AimlineMode is a shared variable, while Mode is a plain
        // value held by the task.
        registry.Register<C>("RugbyBase.MatchBehavior.SetAimlineMode").Field("AimlineMode", &C::Mode).Field("Mode", &C::SetTo);
        registry.Register<C>("RugbyBase.EnableJoypad").Field("Match", &C::Match).Field("JoypadIdentifier", &C::Identifier);
        registry.Register<C>("RugbyBase.MatchBehavior.InitialiseAimlineAngle").Field("Team", &C::Team).Field("AimlineAngle", &C::Angle);
        registry.Register<C>("RugbyBase.MatchBehavior.TurnAimlineAngle")
            .Field("Match", &C::Match)
            .Field("JoypadIdentifier", &C::Identifier)
            .Field("TurnRate", &C::Limit)
            .Field("AimlineAngle", &C::Angle);
        registry.Register<C>("RugbyBase.MatchBehavior.ClampAimlineAngle")
            .Field("Team", &C::Team)
            .Field("ClampLimit", &C::Limit)
            .Field("ClampLimitKickOff", &C::Limit)
            .Field("AimlineAngle", &C::Angle);
        registry.Register<C>("RugbyBase.MatchBehavior.CompareSharedAimlineMode")
            .Field("Variable", &C::Mode)
            .Field("Value", &C::Value)
            .Field("Equal", &C::Equal);
        registry.Register<C>("RugbyBase.IsSwipeValidKick").Field("Match", &C::Match).Field("Player", &C::Player).Field("Type", &C::Type);
        registry.Register<C>("RugbyBase.ReadSwipeAsKick")
            .Field("Match", &C::Match)
            .Field("Player", &C::Player)
            .Field("KickAngle", &C::Angle)
            .Field("KickForce", &C::Force)
            .Field("Type", &C::Type);
    }
    Player* MakeRestartPlayer(Team* const side, const Engine::Vector2 at, const PlayerPosition::Position position,
                              const PlayerPosition::Side where) {
        Player* const player = MakePlayer(side, at);
        player->PlayerPosition = position;
        player->PlayerSide = where;
        player->PlayerLimits = authored;
        player->PlayerMotion->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
        // Switched off as a component because MotionStepper calls DoUpdate itself, once per frame.
        player->PlayerMotion->SetEnabled(false);
        player->GetGameObject()->AddComponent<MotionStepper>();
        // The asset refers to these tasks by name, so they have to be known before Init below.
        RegisterStandIns();
        auto asset = BT::ExternalBehaviorTree::Named("Player/Restarts", Testing::PlayerRegistry());
        EXPECT_TRUE(asset->Init()) << asset->Error();
        auto* const tree = player->GetGameObject()->AddComponent<BT::BehaviorTree>();
        // Kept off while its asset and variables are set, and switched on as the last step, so it
        // does not run half wired.
        tree->SetEnabled(false);
        // A pass that completes starts over, so the player goes on deciding for the whole
        // simulated time.
        tree->SetRestartWhenComplete(true);
        tree->SetExternalBehavior(asset);
        // The player and his AI each keep a pointer to the tree, and both are set before the AI
        // fills in the tree's variables.
        player->LogicBehaviorTree = tree;
        AIOf(player).LogicBehaviorTree = tree;
        AIOf(player).SetupLogicBehaviorTreeVariables();
        BindPlayerTreeVariables(*player, true);
        auto ballEvent = std::make_shared<BaseEvent>("Ball");  // what the logic tree's root posts
        ballEvent->ReferenceBall = ball;
        tree->SetVariable("BallEvent", std::shared_ptr<BaseEvent>(ballEvent));
        tree->SetEnabled(true);
        return player;
    }
    // The divisor has to match the driver's step: 4 seconds make 200 frames of 0.02.
    void RunSeconds(const float seconds) { driver.RunFrames(static_cast<int>(seconds / 0.02f)); }

    // Loaded once per fixture and shared by its players. If the asset cannot be loaded, default
    // limits take its place, so the pointer is never null.
    std::shared_ptr<const PlayerLimits> authored = [] {
        const auto loaded = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::Pro));
        return loaded ? loaded.Asset() : std::make_shared<PlayerLimits>();
    }();
    Engine::HeadlessDriver driver{0.02f};
};

TEST_F(RestartsTreeTest, OnlyTheFlyHalfOfTheSideInPossessionGoesToTakeTheRestart) {
    using Position = PlayerPosition::Position;
    using Side = PlayerPosition::Side;
    struct Case {
        State state;
        Engine::Vector2 mark;
    };
    // The drop-out mark is off the origin, so the case also shows that the taker goes to the mark
    // and not to the centre of the pitch.
    for (const Case c : {Case{State::KickOff, {0.0f, 0.0f}}, Case{State::Dropout, {0.0f, -28.0f}}}) {
        // Called by hand, with TearDown at the end of the pass, so that each mark gets its own
        // set-up in addition to the calls the framework makes around the test body.
        SetUp();
        match->SetupRestartOfPlayState(c.state, c.mark, Engine::Ref<Team>(home));
        // About 7.2 from the mark, so ending within 2.5 of it takes a real run of at least 4.7.
        const Engine::Vector2 flyHalfAt = c.mark + Engine::Vector2(4.0f, -6.0f);
        // About 2.1 from the mark, which is already inside the 2.5 limit; that is why the centre
        // is judged by how far he strays from his own start.
        const Engine::Vector2 centreAt = c.mark + Engine::Vector2(1.5f, -1.5f);  // nearer the ball
        const Engine::Vector2 opponentAt = c.mark + Engine::Vector2(0.0f, 5.0f);
        Player* const flyHalf = MakeRestartPlayer(home, flyHalfAt, Position::FlyHalf, Side::Middle);
        Player* const centre = MakeRestartPlayer(home, centreAt, Position::Centre, Side::Left);
        // Same position and side of the field as the taker, so only his team's lack of possession
        // keeps him out.
        Player* const opponent = MakeRestartPlayer(away, opponentAt, Position::FlyHalf, Side::Middle);
        RunSeconds(4.0f);
        EXPECT_LT(Engine::Vector2::Distance(flyHalf->PitchPosition(), c.mark), 2.5f) << ToString(c.state);
        // A small tolerance rather than equality, which leaves room for slight settling but not
        // for a step towards the ball.
        EXPECT_LT(Engine::Vector2::Distance(centre->PitchPosition(), centreAt), 0.1f) << ToString(c.state);
        EXPECT_LT(Engine::Vector2::Distance(opponent->PitchPosition(), opponentAt), 0.1f) << ToString(c.state);
        TearDown();
    }
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
