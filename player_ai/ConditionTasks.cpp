/*
 * Implements small behaviour tree tasks that test, copy or change match state in a single update;
 * each update returns Success or Failure. Conditions turn a bool into that status. Readers store
 * what they find in shared variables for later tasks, and writers pass such variables on to the
 * player, his motion or his AI. Most readers and writers succeed even without a player, so a
 * sequence goes on past them. Two tasks keep state between calls: the axes reader remembers the
 * last direction, and AutoSprint holds an option it reads on start.
 */
#include "player_ai/ConditionTasks.h"

#include "engine/Cast.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "match/PitchExtensions.h"
#include "match/PlayerStats.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/PlayerMotion.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;
using Engine::Vector2;

namespace {

TaskStatus Result(const bool value) { return value ? TaskStatus::Success : TaskStatus::Failure; }

// A player without a team gets 1, so multiplying by his heading leaves a value as it is.
float HeadingOf(const RugbyBase::Player& player) { return player.Team ? player.Team->TeamHeading.y : 1.0f; }

}  // namespace

// ---- [Event conditions]

TaskStatus CompareEventName::OnUpdate() {
    const BaseEvent* const event = Event.Value().get();
    return Result(event != nullptr && event->EventName == Compare.Value());
}

TaskStatus CompareEventNameOnPlayer::OnUpdate() {
    const PlayerAI* const ai = AIOf(Player.Value().Get());
    // Asks the player's AI whether the named event is active on him, rather than comparing the
    // name of an event held by the tree.
    return Result(ai != nullptr && ai->IsEventActive(Compare.Value()));
}

TaskStatus CompareEventNameOnReferencePlayer::OnUpdate() {
    const BaseEvent* const event = Event.Value().get();
    // The AI looked at belongs to the player the event refers to, not to the one running the tree.
    const PlayerAI* const ai = event != nullptr ? AIOf(event->ReferencePlayer.Get()) : nullptr;
    return Result(ai != nullptr && ai->IsEventActive(Compare.Value()));
}

TaskStatus IsEventDefined::OnUpdate() {
    const BaseEvent* const event = Event.Value().get();
    // An event object with an empty name counts as undefined, just like no event.
    return Result(event != nullptr && !event->EventName.empty());
}

TaskStatus IsEventReferencePlayerDowned::OnUpdate() {
    const BaseEvent* const event = Event.Value().get();
    const PlayerAI* const ai = event != nullptr ? AIOf(event->ReferencePlayer.Get()) : nullptr;
    return Result(ai != nullptr && ai->IsDowned());
}

TaskStatus CompareBallMode::OnUpdate() {
    const BaseEvent* const event = Event.Value().get();
    // An event takes precedence over the Ball variable: if it carries no ball, the result is
    // Failure even when Ball is set. The error below is logged only when there is neither an event
    // nor a ball.
    const RugbyBase::Ball* const ball = event != nullptr ? event->ReferenceBall.Get() : Ball.Value().Get();
    if (event == nullptr && !Ball.Value()) {
        Engine::Log::Error("Event.Value and Ball.Value were both null");
        return TaskStatus::Failure;
    }
    return Result(ball != nullptr && ball->BallMode() == BallMode);
}

// ---- [Player conditions]

TaskStatus ComparePlayerPosition::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    return Result(player != nullptr && player->PlayerPosition == ComparePosition && player->PlayerSide == CompareSide);
}

// Compares identity, so two empty variables count as equal and give Success.
TaskStatus CompareSharedPlayer::OnUpdate() { return Result(Value.Value().Get() == Variable.Value().Get()); }

TaskStatus InFormation::OnUpdate() {
    const PlayerAI* const ai = AIOf(Player.Value().Get());
    return Result(ai != nullptr && ai->InFormation);
}

TaskStatus IsActionAvailable::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    return Result(player != nullptr && player->IsActionAvailable(InputAction));
}

TaskStatus PlayerCanAct::OnUpdate() {
    const PlayerAI* const ai = AIOf(Player.Value().Get());
    return Result(ai != nullptr && ai->CanAct());
}

TaskStatus PlayerIsDowned::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    // No player counts as downed and gives Success, whereas a player without an AI gives Failure.
    if (player == nullptr) return TaskStatus::Success;
    const PlayerAI* const ai = AIOf(player);
    return Result(ai != nullptr && ai->IsDowned());
}

TaskStatus PlayerIsInOwnHalf::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    // Relative positions put the own half at negative y; a player exactly on 0 is not in it.
    return Result(player != nullptr && player->RelativePitchPosition().y < 0.0f);
}

TaskStatus PlayerIsPotentialChaser::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    // A missing player passes this condition, although a missing team or chaser fails it.
    if (player == nullptr) return TaskStatus::Success;
    const Team* const team = player->Team.Get();
    const auto* const chaser = team != nullptr ? Engine::CachedCast<const ITeamAIChaser>(team->AI()) : nullptr;
    // The null test on the chaser matters: without it, a team with no chaser would match a player
    // who has no AI, since both sides would be null.
    return Result(chaser != nullptr && chaser->PotentialChaser() != nullptr && chaser->PotentialChaser() == AIOf(player));
}

// Succeeds when none of the player's standing team-mates is goal-side of the opposing ball carrier
// and within Reach of him. The player himself is left out, so the answer tells whether he is the
// last one able to stop the run.
TaskStatus IsLineBroken::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Ball* const ball = match != nullptr ? match->Ball.Get() : nullptr;
    const RugbyBase::Player* const carrier = ball != nullptr ? ball->PossessionPlayer().Get() : nullptr;
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    // The question only makes sense against an opposing carrier; a loose ball or one held by the
    // own side gives Failure.
    if (team == nullptr || carrier == nullptr || carrier->Team.Get() == team) return TaskStatus::Failure;
    const float heading = team->TeamHeading.y;
    const Vector2 carrierAt = carrier->PitchPosition();
    const float reach = Reach.Value();
    for (const auto& mate : team->ActivePlayerList) {
        const RugbyBase::Player* const other = mate.Get();
        if (other == nullptr || other == player) continue;
        const PlayerAI* const ai = AIOf(other);
        // A man on the ground, or one the carrier has just broken away from, stops nobody.
        if (ai != nullptr && (ai->IsDowned() || ai->IsEventActive("StandingTackleFail"))) continue;
        const Vector2 at = other->PitchPosition();
        // Goal-side: nearer our own try line than the carrier, or level with him.
        const bool goalSide = (at.y - carrierAt.y) * heading <= 0.0f;
        // One such team-mate is enough to settle it. With heading 1, Reach 5, the carrier at (0,
        // 10) and a mate at (3, 6), the y difference is -4, so he is goal-side, and 9 + 16 = 25 is
        // within 25: the line holds. A mate at (3, 14) is just as near but beyond the carrier, so
        // the search goes on. Heading -1 swaps the two cases.
        if (goalSide && (at - carrierAt).SqrMagnitude() <= reach * reach) return TaskStatus::Failure;
    }
    return TaskStatus::Success;
}

// ---- [Readers]

TaskStatus GetAILimits::OnUpdate() {
    // Without a player both think times keep their former values.
    if (const RugbyBase::Player* const player = Player.Value().Get()) {
        const auto stats = player->CurrentAttributes();
        ActionThinkTime.SetValue(player->Limits().AI.GetActionThinkDuration(stats));
        MovementThinkTime.SetValue(player->Limits().AI.GetMovementThinkDuration(stats));
    }
    return TaskStatus::Success;
}

TaskStatus GetPossessionBall::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    const PlayerPossession* const possession = player != nullptr ? player->PlayerPossession.Get() : nullptr;
    // Writes an empty reference when there is no possession, so a ball from an earlier read does
    // not linger in the variable.
    TargetVariable.SetValue(possession != nullptr ? possession->PossessionBall() : Engine::Ref<RugbyBase::Ball>());
    return TaskStatus::Success;
}

TaskStatus GetPossessionPlayer::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Ball* const ball = match != nullptr ? match->Ball.Get() : nullptr;
    // As with the ball above, a loose ball clears the variable instead of leaving the last carrier
    // in it.
    TargetVariable.SetValue(ball != nullptr ? ball->PossessionPlayer() : PlayerRef());
    return TaskStatus::Success;
}

TaskStatus GetTeam::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    Team.SetValue(player != nullptr ? player->Team : Engine::Ref<RugbyBase::Team>());
    return TaskStatus::Success;
}

TaskStatus GetPlayerEventCount::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    const RugbyBase::PlayerStats* const stats = player != nullptr ? player->PlayerStats.Get() : nullptr;
    Value.SetValue(stats != nullptr ? stats->GetEventCount(EventType) : 0);
    return TaskStatus::Success;
}

TaskStatus GetPosition::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    if (player == nullptr) return TaskStatus::Success;
    // In team terms both values are relative to the side's heading: a player facing (0, -1) on a
    // team with heading -1 reads as (0, 1), facing forward. Otherwise both are in plain pitch
    // coordinates.
    if (TeamPosition) {
        Position.SetValue(player->RelativePitchPosition());
        Heading.SetValue(player->CurrentFacing() * HeadingOf(*player));
    } else {
        Position.SetValue(PitchExtensions::GetAbsolutePitchPosition(*player->GetTransform()));
        Heading.SetValue(player->CurrentFacing());
    }
    return TaskStatus::Success;
}

TaskStatus GetHorizontalVerticalAxes::OnUpdate() {
    Engine::GameObject* const owner = GetGameObject();
    // The player comes from the tree's own game object, not from a shared variable.
    const RugbyBase::Player* const player = owner != nullptr ? owner->GetComponent<RugbyBase::Player>() : nullptr;
    const RugbyBase::Match* const match = player != nullptr && player->Team ? player->Team->Match.Get() : nullptr;
    const Vector2 axes = match != nullptr && match->InputAxes != nullptr ? match->InputAxes() : Vector2::zero;
    // Input on both axes can exceed length 1: (1, 1) has a magnitude of about 1.41 and is clamped
    // to 1.
    const float intensity = Engine::Mathf::Clamp01(axes.Magnitude());
    Intensity.SetValue(intensity);
    // Updated only while there is input. After the stick is released the intensity falls to 0 but
    // the result keeps the last direction, and a zero vector is never normalised.
    if (intensity > 0.0f) _rememberedDirection = axes.Normalized();
    Result.SetValue(_rememberedDirection);
    return TaskStatus::Success;
}

// ---- [Writers and arithmetic]

TaskStatus SetPosition::OnUpdate() {
    // The type is written with its namespace because the task's member of the same name hides it
    // here.
    const RugbyBase::PlayerBehavior::BaseEvent* const event = BaseEvent.Value().get();
    // Position and heading from the event overwrite the shared variables, each only if the event
    // has it. This happens before the player is checked, so the variables change even when nobody
    // is moved.
    if (event != nullptr && event->ReferencePosition) Position.SetValue(*event->ReferencePosition);
    if (event != nullptr && event->ReferenceDirection) Heading.SetValue(*event->ReferenceDirection);
    RugbyBase::Player* const player = Player.Value().Get();
    if (player == nullptr) return TaskStatus::Success;
    // Turns team coordinates back into pitch coordinates: with heading -1, (3, -10) becomes (-3,
    // 10). The shared variables themselves stay in team terms.
    const float h = TeamPosition ? HeadingOf(*player) : 1.0f;
    Engine::Transform* const transform = player->GetTransform();
    transform->SetLocalPosition(PitchExtensions::GetLocalPosition(Position.Value() * h));
    const Vector2 heading = Heading.Value() * h;
    // A zero heading gives no direction to face, so the player keeps his present one. Pitch y
    // becomes z in the engine's space.
    if (heading.SqrMagnitude() > 0.0f) transform->SetForward({heading.x, 0.0f, heading.y});
    return TaskStatus::Success;
}

TaskStatus SetVelocity::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    if (PlayerMotion* const motion = player != nullptr ? player->PlayerMotion.Get() : nullptr) {
        // Selects which of the motion's two setters receives the vector; the value itself is not
        // converted here.
        if (LocalVelocity) {
            motion->SetCurrentVelocity(Velocity.Value());
        } else {
            motion->SetCurrentPitchVelocity(Velocity.Value());
        }
    }
    return TaskStatus::Success;
}

TaskStatus SetActionAvailable::OnUpdate() {
    if (RugbyBase::Player* const player = Player.Value().Get()) {
        if (Available) {
            player->SetActionAvailable(InputAction);
        } else {
            player->SetActionUnavailable(InputAction);
        }
    }
    return TaskStatus::Success;
}

TaskStatus SetIdleIntensity::OnUpdate() {
    // Uses MovingPlayer() where the neighbouring tasks read the Player variable.
    const RugbyBase::Player* const player = MovingPlayer();
    if (PlayerMotion* const motion = player != nullptr ? player->PlayerMotion.Get() : nullptr) {
        motion->DesiredIdleIntensity = Intensity.Value();
    }
    return TaskStatus::Success;
}

TaskStatus SetSharedPlayer::OnUpdate() {
    TargetVariable.SetValue(TargetValue.Value());
    return TaskStatus::Success;
}

TaskStatus SetSharedTeam::OnUpdate() {
    TargetVariable.SetValue(TargetValue.Value());
    return TaskStatus::Success;
}

TaskStatus DisablePlayer::OnUpdate() {
    if (const RugbyBase::Player* const player = Player.Value().Get()) player->GetGameObject()->SetActive(false);
    return TaskStatus::Success;
}

TaskStatus ResetPlayer::OnUpdate() {
    if (RugbyBase::Player* const player = Player.Value().Get()) player->Reset();
    return TaskStatus::Success;
}

TaskStatus ChangeInFormation::OnUpdate() {
    // The flag is inverted: overriding the formation takes the player out of it, and clearing the
    // override puts him back.
    if (PlayerAI* const ai = AIOf(Player.Value().Get())) ai->InFormation = !OverrideFormation.Value();
    return TaskStatus::Success;
}

TaskStatus ReachedDirectorDestination::OnUpdate() {
    if (RugbyBase::Player* const player = Player.Value().Get()) {
        player->DestinationReached = Destination.Value();
    }
    return TaskStatus::Success;
}

TaskStatus ReachedWaypointsDestination::OnUpdate() {
    // The cast yields null for a missing event as well as for one of another type. Both give
    // Failure, since the destination is read from this event type alone.
    const auto* const event = dynamic_cast<const MoveViaWaypointsEvent*>(Event.Value().get());
    if (event == nullptr) return TaskStatus::Failure;
    if (RugbyBase::Player* const player = Player.Value().Get()) {
        player->DestinationReached = event->Destination;
    }
    return TaskStatus::Success;
}

TaskStatus AddVector2ValueToFloat::OnUpdate() {
    // The engine type is qualified because the member Vector2 hides its short name.
    const Engine::Vector2 v = Vector2.Value();
    // One component is picked and the float added: (3, 4) with 1 gives 4 when AddXValue is set,
    // otherwise 5.
    StoreResult.SetValue((AddXValue.Value() ? v.x : v.y) + Float.Value());
    return TaskStatus::Success;
}

TaskStatus MultiplyByTeamHeadingFloat::OnUpdate() {
    if (const RugbyBase::Player* const player = Player.Value().Get()) {
        // StoreResult is written only when there is a player; without one it keeps its old value
        // although the task succeeds. The two vector versions below behave alike.
        StoreResult.SetValue(Float.Value() * HeadingOf(*player));
    }
    return TaskStatus::Success;
}

TaskStatus MultiplyByTeamHeadingVector2::OnUpdate() {
    if (const RugbyBase::Player* const player = Player.Value().Get()) {
        StoreResult.SetValue(Vector2.Value() * HeadingOf(*player));
    }
    return TaskStatus::Success;
}

TaskStatus MultiplyByTeamHeadingVector3::OnUpdate() {
    if (const RugbyBase::Player* const player = Player.Value().Get()) {
        StoreResult.SetValue(Vector3.Value() * HeadingOf(*player));
    }
    return TaskStatus::Success;
}

TaskStatus ResetInputAxesToForward::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    // Points the axes the way the team plays; without a team they stay as they were.
    if (player != nullptr && player->Team) InputAxes.SetValue(player->Team->TeamHeading);
    return TaskStatus::Success;
}

void AutoSprint::OnStart() {
    // Cleared first, so that each early return below leaves auto-sprint off instead of keeping the
    // answer of a former run.
    _sprintOption = false;
    const RugbyBase::Player* const player = Player.Value().Get();
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    const RugbyBase::Match* const match = team != nullptr ? team->Match.Get() : nullptr;
    const Director* const director = match != nullptr ? match->Director.Get() : nullptr;
    if (director == nullptr || !director->DirectorData) return;
    const GameplayOptions::AutoMode options = director->DirectorData->GameplayOptions.UserAutoplayOptions;
    // Masks out the other flags, so Sprint is recognised in any combination of options. The option
    // is read on start only, and a change to it counts from the next start.
    _sprintOption = (options & GameplayOptions::AutoMode::Sprint) == GameplayOptions::AutoMode::Sprint;
}

TaskStatus AutoSprint::OnUpdate() {
    // With the option off, the task fails and leaves SprintInput alone, so a value set elsewhere
    // survives. With it on, the input is written on every update, as Multiplier or 0.
    if (!_sprintOption) return TaskStatus::Failure;
    const RugbyBase::Player* const player = Player.Value().Get();
    SprintInput.SetValue((player != nullptr && player->ShouldAutoSprint() ? 1.0f : 0.0f) * Multiplier);
    return TaskStatus::Success;
}

// Gives both players the velocity they would share if they stuck together, each weighted by his
// weight power. A missing player or missing stats leaves both velocities untouched and still
// succeeds.
TaskStatus CollideWithPlayer::OnUpdate() {
    const RugbyBase::PlayerBehavior::BaseEvent* const event = Event.Value().get();
    const RugbyBase::Player* const self = Player.Value().Get();
    const RugbyBase::Player* const other = event != nullptr ? event->ReferencePlayer.Get() : nullptr;
    if (self == nullptr || other == nullptr || !self->PlayerStats || !other->PlayerStats) return TaskStatus::Success;
    const float p = self->PlayerStats->CurrentWeightPower();
    const float q = other->PlayerStats->CurrentWeightPower();
    // Two weightless players have no common momentum to share: leave both as they are.
    if (p + q <= 0.0f) return TaskStatus::Success;
    // Worked out before either velocity is written, so changing the first player does not affect
    // the second. With powers 1 and 3 and velocities (0, 8) and (0, -4), the sum is (0, -4) and
    // the shared velocity (0, -1).
    const Vector2 common = (self->CurrentPitchVelocity() * p + other->CurrentPitchVelocity() * q) / (p + q);
    // Each side has its own switch, so the result can be applied to one player while the other
    // keeps his speed.
    if (ApplyToThisPlayer && self->PlayerMotion) self->PlayerMotion->SetCurrentPitchVelocity(common);
    if (ApplyToReferencePlayer && other->PlayerMotion) other->PlayerMotion->SetCurrentPitchVelocity(common);
    return TaskStatus::Success;
}

}  // namespace RugbyBase::PlayerBehavior
