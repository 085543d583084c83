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

// Where GetHorizontalVerticalAxes reads the input axes "Horizontal" and "Vertical" (x, y);
// none installed reads a released stick.
using InputAxesSource = Engine::Vector2 (*)();
void SetInputAxesSource(InputAxesSource source);

// ---- [Event conditions]

class CompareEventName : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::SharedString Compare;
    BT::TaskStatus OnUpdate() override;
    // An event's name is set before it is posted and never changes after.
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {Event.GetVariable().get(), Compare.GetVariable().get()});
    }

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareEventName, BT::Conditional>(
            Engine::Field("Event", &CompareEventName::Event),
            Engine::Field("Compare", &CompareEventName::Compare));
    }
};

class CompareEventNameOnPlayer : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::SharedString Compare;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareEventNameOnPlayer, BT::Conditional>(
            Engine::Field("Player", &CompareEventNameOnPlayer::Player),
            Engine::Field("Compare", &CompareEventNameOnPlayer::Compare));
    }
};

class CompareEventNameOnReferencePlayer : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::SharedString Compare;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareEventNameOnReferencePlayer, BT::Conditional>(
            Engine::Field("Event", &CompareEventNameOnReferencePlayer::Event),
            Engine::Field("Compare", &CompareEventNameOnReferencePlayer::Compare));
    }
};

class IsEventDefined : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {Event.GetVariable().get()});
    }

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsEventDefined, BT::Conditional>(
            Engine::Field("Event", &IsEventDefined::Event));
    }
};

class IsEventReferencePlayerDowned : public BT::Conditional {
public:
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsEventReferencePlayerDowned, BT::Conditional>(
            Engine::Field("Event", &IsEventReferencePlayerDowned::Event));
    }
};

class CompareBallMode : public BT::Conditional {
public:
    SharedBaseEvent Event;
    SharedBall Ball;
    RugbyBase::Ball::Mode BallMode = RugbyBase::Ball::Mode::Loose;
    BT::TaskStatus OnUpdate() override;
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
    int StateInputs(const uint64_t** counters, int capacity) const override {
        if (capacity < 1) return -1;
        counters[0] = RugbyBase::Player::PositionChanges();
        return 1;
    }

    static constexpr auto Fields() {
        return Engine::FieldsAfter<ComparePlayerPosition, BT::Conditional>(
            Engine::Field("Player", &ComparePlayerPosition::Player),
            Engine::Field("ComparePosition", &ComparePlayerPosition::ComparePosition),
            Engine::Field("CompareSide", &ComparePlayerPosition::CompareSide));
    }
};

class CompareSharedPlayer : public BT::Conditional {
public:
    SharedPlayer Value;
    SharedPlayer Variable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<CompareSharedPlayer>(
            Engine::Field("Value", &CompareSharedPlayer::Value),
            Engine::Field("Variable", &CompareSharedPlayer::Variable));
    }
};

class InFormation : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<InFormation, BT::Conditional>(
            Engine::Field("Player", &InFormation::Player));
    }
};

class IsActionAvailable : public BT::Conditional {
public:
    SharedPlayer Player;
    RugbyBase::Player::InputActions InputAction = RugbyBase::Player::InputActions::None;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsActionAvailable, BT::Conditional>(
            Engine::Field("Player", &IsActionAvailable::Player),
            Engine::Field("InputAction", &IsActionAvailable::InputAction));
    }
};

class PlayerCanAct : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<PlayerCanAct, BT::Conditional>(
            Engine::Field("Player", &PlayerCanAct::Player));
    }
};

class PlayerIsDowned : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<PlayerIsDowned, BT::Conditional>(
            Engine::Field("Player", &PlayerIsDowned::Player));
    }
};

class PlayerIsInOwnHalf : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<PlayerIsInOwnHalf, BT::Conditional>(
            Engine::Field("Player", &PlayerIsInOwnHalf::Player));
    }
};

class PlayerIsPotentialChaser : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;
    // The player's side and its AI are fixed once play starts, so the result follows the
    // player and the sides' choices.
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {Player.GetVariable().get()});
    }
    int StateInputs(const uint64_t** counters, int capacity) const override {
        if (capacity < 1) return -1;
        counters[0] = ITeamAIChaser::PickChanges();
        return 1;
    }

    static constexpr auto Fields() {
        return Engine::FieldsAfter<PlayerIsPotentialChaser, BT::Conditional>(
            Engine::Field("Player", &PlayerIsPotentialChaser::Player));
    }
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
    BT::SharedFloat Reach = 7.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsLineBroken, BT::Conditional>(
            Engine::Field("Player", &IsLineBroken::Player),
            Engine::Field("Match", &IsLineBroken::Match),
            Engine::Field("Reach", &IsLineBroken::Reach));
    }
};

// ---- [Readers]

class GetAILimits : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedFloat ActionThinkTime;
    BT::SharedFloat MovementThinkTime;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetAILimits>(
            Engine::Field("Player", &GetAILimits::Player),
            Engine::Field("ActionThinkTime", &GetAILimits::ActionThinkTime),
            Engine::Field("MovementThinkTime", &GetAILimits::MovementThinkTime));
    }
};

class GetPossessionBall : public BT::Action {
public:
    SharedPlayer Player;
    SharedBall TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetPossessionBall>(
            Engine::Field("Player", &GetPossessionBall::Player),
            Engine::Field("TargetVariable", &GetPossessionBall::TargetVariable));
    }
};

class GetPossessionPlayer : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetPossessionPlayer>(
            Engine::Field("Match", &GetPossessionPlayer::Match),
            Engine::Field("TargetVariable", &GetPossessionPlayer::TargetVariable));
    }
};

class GetTeam : public BT::Action {
public:
    SharedPlayer Player;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetTeam>(
            Engine::Field("Player", &GetTeam::Player),
            Engine::Field("Team", &GetTeam::Team));
    }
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

class GetHorizontalVerticalAxes : public BT::Action {
public:
    BT::SharedVector2 Result;
    BT::SharedFloat Intensity;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Vector2 _rememberedDirection{0.0f, 1.0f};

public:
    static constexpr auto Fields() {
        return Engine::Fields<GetHorizontalVerticalAxes>(
            Engine::Field("Result", &GetHorizontalVerticalAxes::Result),
            Engine::Field("Intensity", &GetHorizontalVerticalAxes::Intensity));
    }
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

    static constexpr auto Fields() {
        return Engine::Fields<SetPosition>(
            Engine::Field("Player", &SetPosition::Player),
            Engine::Field("BaseEvent", &SetPosition::BaseEvent),
            Engine::Field("Position", &SetPosition::Position),
            Engine::Field("Heading", &SetPosition::Heading),
            Engine::Field("TeamPosition", &SetPosition::TeamPosition));
    }
};

class SetVelocity : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 Velocity;
    bool LocalVelocity = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetVelocity>(
            Engine::Field("Player", &SetVelocity::Player),
            Engine::Field("Velocity", &SetVelocity::Velocity),
            Engine::Field("LocalVelocity", &SetVelocity::LocalVelocity));
    }
};

class SetActionAvailable : public BT::Action {
public:
    SharedPlayer Player;
    RugbyBase::Player::InputActions InputAction = RugbyBase::Player::InputActions::None;
    bool Available = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetActionAvailable>(
            Engine::Field("Player", &SetActionAvailable::Player),
            Engine::Field("InputAction", &SetActionAvailable::InputAction),
            Engine::Field("Available", &SetActionAvailable::Available));
    }
};

class SetIdleIntensity : public PlayerMovementTask {
public:
    BT::SharedFloat Intensity;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<SetIdleIntensity, PlayerMovementTask>(
            Engine::Field("Intensity", &SetIdleIntensity::Intensity));
    }
};

class SetSharedPlayer : public BT::Action {
public:
    SharedPlayer TargetValue;
    SharedPlayer TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetSharedPlayer>(
            Engine::Field("TargetValue", &SetSharedPlayer::TargetValue),
            Engine::Field("TargetVariable", &SetSharedPlayer::TargetVariable));
    }
};

class SetSharedTeam : public BT::Action {
public:
    SharedTeam TargetValue;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetSharedTeam>(
            Engine::Field("TargetValue", &SetSharedTeam::TargetValue),
            Engine::Field("TargetVariable", &SetSharedTeam::TargetVariable));
    }
};

class DisablePlayer : public BT::Action {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<DisablePlayer>(
            Engine::Field("Player", &DisablePlayer::Player));
    }
};

class ResetPlayer : public BT::Action {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ResetPlayer>(
            Engine::Field("Player", &ResetPlayer::Player));
    }
};

class ChangeInFormation : public BT::Action {
public:
    BT::SharedBool OverrideFormation;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ChangeInFormation>(
            Engine::Field("OverrideFormation", &ChangeInFormation::OverrideFormation),
            Engine::Field("Player", &ChangeInFormation::Player));
    }
};

class ReachedDirectorDestination : public BT::Action {
public:
    SharedPlayer Player;
    SharedDirectorPlayerDestination Destination;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ReachedDirectorDestination>(
            Engine::Field("Player", &ReachedDirectorDestination::Player),
            Engine::Field("Destination", &ReachedDirectorDestination::Destination));
    }
};

class ReachedWaypointsDestination : public BT::Action {
public:
    SharedPlayer Player;
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ReachedWaypointsDestination>(
            Engine::Field("Player", &ReachedWaypointsDestination::Player),
            Engine::Field("Event", &ReachedWaypointsDestination::Event));
    }
};

class AddVector2ValueToFloat : public BT::Action {
public:
    BT::SharedFloat Float;
    BT::SharedVector2 Vector2;
    BT::SharedBool AddXValue;
    BT::SharedFloat StoreResult;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<AddVector2ValueToFloat>(
            Engine::Field("Float", &AddVector2ValueToFloat::Float),
            Engine::Field("Vector2", &AddVector2ValueToFloat::Vector2),
            Engine::Field("AddXValue", &AddVector2ValueToFloat::AddXValue),
            Engine::Field("StoreResult", &AddVector2ValueToFloat::StoreResult));
    }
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

class MultiplyByTeamHeadingVector3 : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector3 Vector3;
    BT::SharedVector3 StoreResult;
    BT::TaskStatus OnUpdate() override;
};

class ResetInputAxesToForward : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 InputAxes;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ResetInputAxesToForward>(
            Engine::Field("Player", &ResetInputAxesToForward::Player),
            Engine::Field("InputAxes", &ResetInputAxesToForward::InputAxes));
    }
};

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
    static constexpr auto Fields() {
        return Engine::Fields<AutoSprint>(
            Engine::Field("Player", &AutoSprint::Player),
            Engine::Field("Multiplier", &AutoSprint::Multiplier),
            Engine::Field("SprintInput", &AutoSprint::SprintInput));
    }
};

class CollideWithPlayer : public BT::Action {
public:
    SharedBaseEvent Event;
    SharedPlayer Player;
    bool ApplyToThisPlayer = true;
    bool ApplyToReferencePlayer = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<CollideWithPlayer>(
            Engine::Field("Event", &CollideWithPlayer::Event),
            Engine::Field("Player", &CollideWithPlayer::Player),
            Engine::Field("ApplyToThisPlayer", &CollideWithPlayer::ApplyToThisPlayer),
            Engine::Field("ApplyToReferencePlayer", &CollideWithPlayer::ApplyToReferencePlayer));
    }
};

}  // namespace RugbyBase::PlayerBehavior
