/*
 * Declares small behaviour-tree tasks that keep their operands in shared variables and do their
 * work in OnUpdate, so tasks of a tree pass data on by naming the same variable. Several
 * conditions also tell the tree when an earlier result still holds. ResultInputs names the
 * variables the result depends on, and StateInputs names counters that move when match state
 * behind those variables changes. Either returns the number of entries written, or -1 when it
 * can't give a usable list. Whoever changes what such a condition reads must change these lists
 * with it, or a tree may go on using a stale result.
 */
#pragma once
// Condition and accessor tasks of the player trees: tests of an event or a player
// (Success for true, Failure for false), readers into tree variables and writers from them.
//
// Sections: [Event conditions] [Player conditions] [Readers] [Writers and arithmetic]
#include <cstdint>

#include "behavior/Task.h"
#include "engine/Vector2.h"
#include "match/Ball.h"
#include "match/Statistics.h"
#include "player_ai/PlayerTaskBases.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/Player.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

// ---- [Event conditions]

class CompareEventName : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::SharedString Compare;
    BT::TaskStatus OnUpdate() override;
    // An event's name is set before it is posted and never changes after.
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        // Both operands are listed because a new event in the slot and a new string in Compare can
        // each flip the result. No counter is needed beside them, since nothing the check reads
        // changes inside an event.
        return BoundInputs(inputs, capacity, {Event.GetVariable().get(), Compare.GetVariable().get()});
    }

    ENGINE_FIELDS_AFTER(CompareEventName, BT::Conditional, Event, Compare)
};

class CompareEventNameOnPlayer : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::SharedString Compare;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareEventNameOnPlayer, BT::Conditional, Player, Compare)
};

class CompareEventNameOnReferencePlayer : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::SharedString Compare;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareEventNameOnReferencePlayer, BT::Conditional, Event, Compare)
};

class IsEventDefined : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        // The variable alone is enough: a different result needs a different event in it.
        return BoundInputs(inputs, capacity, {Event.GetVariable().get()});
    }

    ENGINE_FIELDS_AFTER(IsEventDefined, BT::Conditional, Event)
};

class IsEventReferencePlayerDowned : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsEventReferencePlayerDowned, BT::Conditional, Event)
};

// An event that is set takes precedence over Ball, even when it carries no ball: the check then
// fails and does not fall back to Ball. With neither an event nor a ball it logs an error and
// fails.
class CompareBallMode : public BT::Conditional {
public:
    SharedBaseEvent Event;
    SharedBall Ball;
    RugbyBase::Ball::Mode BallMode = RugbyBase::Ball::Mode::Loose;
    BT::TaskStatus OnUpdate() override;
    // Without an event the result follows the ball and the balls' modes. An event's ball may
    // change inside the event, and a missing ball is reported on every check, so neither is kept.
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        // The first test asks whether Event has a variable at all, not whether that variable holds
        // an event, because an event could arrive in it later. The second looks at the ball
        // itself, so a variable that holds no ball also gives -1.
        if (Event.GetVariable() || !Ball.Value()) return -1;
        return BoundInputs(inputs, capacity, {Ball.GetVariable().get()});
    }
    // Covers what the ball variable can't show: the same ball going from loose to held leaves the
    // variable untouched. The count belongs to the Ball class and not to one ball, so a mode
    // change on another ball also ends the kept result, which costs one extra check.
    int StateInputs(const uint64_t** counters, int capacity) const override {
        // A caller without room for the one counter gets -1 and nothing is written.
        if (capacity < 1) return -1;
        // The address of the running count is handed over, not its present number, so the caller
        // can read it again later and notice a change.
        counters[0] = RugbyBase::Ball::ModeChanges();
        return 1;
    }
};

// ---- [Player conditions]

class ComparePlayerPosition : public BT::Conditional {
public:
    SharedPlayer Player;
    PlayerPosition::Position ComparePosition = PlayerPosition::Position::Prop;
    PlayerPosition::Side CompareSide = PlayerPosition::Side::Middle;
    BT::TaskStatus OnUpdate() override;
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {Player.GetVariable().get()});
    }
    // A player can be moved to another position while the variable still holds the same player, so
    // the variable alone would leave an old result standing. The count of position changes closes
    // that gap.
    int StateInputs(const uint64_t** counters, int capacity) const override {
        if (capacity < 1) return -1;
        counters[0] = RugbyBase::Player::PositionChanges();
        return 1;
    }

    ENGINE_FIELDS_AFTER(ComparePlayerPosition, BT::Conditional, Player, ComparePosition, CompareSide)
};

class CompareSharedPlayer : public BT::Conditional {
public:
    SharedPlayer Value;
    SharedPlayer Variable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(CompareSharedPlayer, Value, Variable)
};

class InFormation : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(InFormation, BT::Conditional, Player)
};

class IsActionAvailable : public BT::Conditional {
public:
    SharedPlayer Player;
    RugbyBase::Player::InputActions InputAction = RugbyBase::Player::InputActions::None;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsActionAvailable, BT::Conditional, Player, InputAction)
};

// An empty Player gives Failure, the opposite of PlayerIsDowned, so a branch guarded by this task
// does not run for a missing player.
class PlayerCanAct : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(PlayerCanAct, BT::Conditional, Player)
};

// An empty Player counts as downed and gives Success. A tree that inverts this test to find an
// upright player therefore rejects a missing one as well.
class PlayerIsDowned : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(PlayerIsDowned, BT::Conditional, Player)
};

// Own half is judged by the side the player belongs to, and the halfway line is in neither half.
// For a side defending the -y try line, y = -0.1 succeeds and y = 0 fails; for its opponents y =
// -0.1 fails.
class PlayerIsInOwnHalf : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(PlayerIsInOwnHalf, BT::Conditional, Player)
};

// An empty Player gives Success, while a player whose side has no AI to name a chaser gives
// Failure.
class PlayerIsPotentialChaser : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;
    // The player's side and its AI are fixed once play starts, so the result follows the
    // player and the sides' choices.
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {Player.GetVariable().get()});
    }
    // The side can choose another chaser without any change to the player variable. The count of
    // picks makes that visible, and like the other counters it is shared, so a pick by either side
    // ends the kept result.
    int StateInputs(const uint64_t** counters, int capacity) const override {
        if (capacity < 1) return -1;
        counters[0] = ITeamAIChaser::PickChanges();
        return 1;
    }

    ENGINE_FIELDS_AFTER(PlayerIsPotentialChaser, BT::Conditional, Player)
};

// The ball's carrier (an opponent) has broken our line: no upright team-mate of the player
// (himself left out, and any the carrier has just broken away from) stands goal-side of the
// carrier within `Reach` metres, so the chaser has missed or been left behind and nobody else is
// about to stop him. A cover defender waits for this before he leaves his depth to tackle. It
// reads the carrier from the match each time, so a branch may keep watching it.
class IsLineBroken : public BT::Conditional {
public:
    SharedPlayer Player;
    SharedMatch Match;
    // With the default of 7, a team-mate 8 metres goal-side of the carrier is too far off to count
    // and the line is broken, while one about 3 metres off keeps it whole. A team-mate level with
    // the carrier still counts as goal-side.
    BT::SharedFloat Reach = 7.0f;
    // Gives Failure while nobody holds the ball, and also while the player's own side holds it. It
    // names no result inputs, because the positions, downed flags and events it depends on change
    // without any bound variable changing.
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsLineBroken, BT::Conditional, Player, Match, Reach)
};

// ---- [Readers]

class GetAILimits : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedFloat ActionThinkTime;
    BT::SharedFloat MovementThinkTime;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetAILimits, Player, ActionThinkTime, MovementThinkTime)
};

class GetPossessionBall : public BT::Action {
public:
    SharedPlayer Player;
    SharedBall TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetPossessionBall, Player, TargetVariable)
};

class GetPossessionPlayer : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetPossessionPlayer, Match, TargetVariable)
};

class GetTeam : public BT::Action {
public:
    SharedPlayer Player;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetTeam, Player, Team)
};

class GetPlayerEventCount : public BT::Action {
public:
    SharedPlayer Player;
    PlayerStatsEventType EventType = PlayerStatsEventType::ScoreTry;
    BT::SharedInt Value;
    BT::TaskStatus OnUpdate() override;
};

class GetPosition : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 Position;
    BT::SharedVector2 Heading;
    bool TeamPosition = false;
    BT::TaskStatus OnUpdate() override;
};

// The stick of the match the tree's player plays in (Match::InputAxes); a released stick
// when the match has none.
class GetHorizontalVerticalAxes : public BT::Action {
public:
    // A direction of length one, however lightly the stick is pushed; the strength of the push
    // goes to Intensity. A stick at (-0.6, 0) gives Result (-1, 0) and Intensity 0.6.
    BT::SharedVector2 Result;
    BT::SharedFloat Intensity;
    BT::TaskStatus OnUpdate() override;

private:
    // The last direction pushed, reported again while the stick is released. After (-0.6, 0) a
    // released stick still gives (-1, 0) but with Intensity 0, so readers must use Intensity to
    // tell whether there is input. Before the first push it is straight up the pitch, (0, 1). It
    // is the task's own state between updates, so it stays out of the field list below.
    Engine::Vector2 _rememberedDirection{0.0f, 1.0f};

public:
    ENGINE_FIELDS(GetHorizontalVerticalAxes, Result, Intensity)
};

// ---- [Writers and arithmetic]

class SetPosition : public BT::Action {
public:
    SharedPlayer Player;
    SharedBaseEvent BaseEvent;
    BT::SharedVector2 Position;
    BT::SharedVector2 Heading;
    bool TeamPosition = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetPosition, Player, BaseEvent, Position, Heading, TeamPosition)
};

class SetVelocity : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 Velocity;
    bool LocalVelocity = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetVelocity, Player, Velocity, LocalVelocity)
};

class SetActionAvailable : public BT::Action {
public:
    SharedPlayer Player;
    RugbyBase::Player::InputActions InputAction = RugbyBase::Player::InputActions::None;
    bool Available = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetActionAvailable, Player, InputAction, Available)
};

class SetIdleIntensity : public PlayerMovementTask {
public:
    BT::SharedFloat Intensity;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(SetIdleIntensity, PlayerMovementTask, Intensity)
};

class SetSharedPlayer : public BT::Action {
public:
    SharedPlayer TargetValue;
    SharedPlayer TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetSharedPlayer, TargetValue, TargetVariable)
};

class SetSharedTeam : public BT::Action {
public:
    SharedTeam TargetValue;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetSharedTeam, TargetValue, TargetVariable)
};

class DisablePlayer : public BT::Action {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(DisablePlayer, Player)
};

class ResetPlayer : public BT::Action {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ResetPlayer, Player)
};

class ChangeInFormation : public BT::Action {
public:
    BT::SharedBool OverrideFormation;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ChangeInFormation, OverrideFormation, Player)
};

class ReachedDirectorDestination : public BT::Action {
public:
    SharedPlayer Player;
    SharedDirectorPlayerDestination Destination;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ReachedDirectorDestination, Player, Destination)
};

class ReachedWaypointsDestination : public BT::Action {
public:
    SharedPlayer Player;
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ReachedWaypointsDestination, Player, Event)
};

class AddVector2ValueToFloat : public BT::Action {
public:
    BT::SharedFloat Float;
    BT::SharedVector2 Vector2;
    BT::SharedBool AddXValue;
    BT::SharedFloat StoreResult;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(AddVector2ValueToFloat, Float, Vector2, AddXValue, StoreResult)
};

class MultiplyByTeamHeadingFloat : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedFloat Float;
    BT::SharedFloat StoreResult;
    BT::TaskStatus OnUpdate() override;
};

class MultiplyByTeamHeadingVector2 : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 Vector2;
    BT::SharedVector2 StoreResult;
    BT::TaskStatus OnUpdate() override;
};

// The factor reaches all three components, the middle one included. For a player whose side plays
// towards -y, (1, 2, 3) becomes (-1, -2, -3).
class MultiplyByTeamHeadingVector3 : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector3 Vector3;
    BT::SharedVector3 StoreResult;
    BT::TaskStatus OnUpdate() override;
};

// Forward here is the way the player's side plays, not a fixed axis: a player whose side plays
// towards -y gets (0, -1) in InputAxes, whatever was there before.
class ResetInputAxesToForward : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 InputAxes;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ResetInputAxesToForward, Player, InputAxes)
};

// Sprints for the user only when the option is switched on. Otherwise OnUpdate returns Failure and
// leaves SprintInput as it was, so a value already read from the user's own input survives.
// OnStart has to run before OnUpdate.
class AutoSprint : public BT::Action {
public:
    SharedPlayer Player;
    float Multiplier = 1.0f;
    BT::SharedFloat SprintInput;
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    bool _sprintOption = false;

public:
    ENGINE_FIELDS(AutoSprint, Player, Multiplier, SprintInput)
};

// The two players leave the collision with a common velocity, each counting by his weight power.
// At equal Power, a 100 kg player running at 6 into a standing 50 kg player gives 100 * 6 / 150 =
// 4 for both. The other player is the event's ReferencePlayer.
class CollideWithPlayer : public BT::Action {
public:
    SharedBaseEvent Event;
    SharedPlayer Player;
    bool ApplyToThisPlayer = true;
    bool ApplyToReferencePlayer = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(CollideWithPlayer, Event, Player, ApplyToThisPlayer, ApplyToReferencePlayer)
};

}  // namespace RugbyBase::PlayerBehavior
