#include "player_ai/PlayerBehaviorRegistration.h"

#include "player_ai/PlayerSkillsRegistration.h"

#include <memory>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "match/BallBehaviorTasks.h"
#include "match/DirectorBehaviorTasks.h"
#include "match/Match.h"
#include "match/MatchBehaviorTasks.h"
#include "match/Statistics.h"
#include "player_ai/ConditionTasks.h"
#include "player_ai/EventTasks.h"
#include "player_ai/FormationTasks.h"
#include "player_ai/MovementTasks.h"
#include "player_ai/PlayerBlackboard.h"
#include "player_ai/SteeringTasks.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/Team.h"

// Waypoint arrays are shared by an event's clones; an asset gives one as [[x, y], ...].
template <>
struct BT::ValueParser<std::shared_ptr<std::vector<Engine::Vector2>>> {
    static bool Parse(const nlohmann::json& json, std::shared_ptr<std::vector<Engine::Vector2>>& out,
                      PrepareContext& context) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        std::vector<Engine::Vector2> points;
        if (!ParseValue(json, points, context)) return false;
        out = std::make_shared<std::vector<Engine::Vector2>>(std::move(points));
        return true;
    }
};

namespace RugbyBase::PlayerBehavior {

namespace {

const std::string kNamespace = "RugbyBase.PlayerBehavior.";

std::string Q(const char* name) { return kNamespace + name; }

void RegisterTypes(BT::TaskRegistry& r) {
    r.RegisterVariableType<Engine::Ref<Ball>>(Q("SharedBall"));
    r.RegisterVariableType<RugbyBase::PlayerRef>(Q("SharedPlayer"));
    r.RegisterVariableType<Engine::Ref<PlayerAnimatorManager>>(Q("SharedPlayerAnimatorManager"));
    r.RegisterVariableType<Engine::Ref<PlayerMotion>>(Q("SharedPlayerMotion"));
    r.RegisterVariableType<Engine::Ref<PlayerMovementController>>(Q("SharedPlayerMovementController"));
    r.RegisterVariableType<PlayerPosition::Position>(Q("SharedPlayerPosition"));
    r.RegisterVariableType<PlayerPosition::Side>(Q("SharedPlayerSide"));
    r.RegisterVariableType<TeamRef>(Q("SharedTeam"));
    r.RegisterVariableType<std::shared_ptr<BaseEvent>>(Q("SharedBaseEvent"));
    r.RegisterVariableType<KickEvent::KickType>(Q("SharedKickType"));
}

void RegisterEnums(BT::TaskRegistry& r) {
    using K = KickEvent::KickType;
    r.RegisterEnum<K>(Q("KickEvent.KickType"),
                      {{"Grubber", K::Grubber}, {"Running", K::Running}, {"Restart", K::Restart}, {"Box", K::Box},
                       {"ConversionA", K::ConversionA}, {"ConversionB", K::ConversionB},
                       {"ConversionC", K::ConversionC}});
    r.RegisterEnum<DodgeAction::Direction>("RugbyBase.DodgeAction.Direction",
                                           {{"Left", DodgeAction::Direction::Left},
                                            {"Right", DodgeAction::Direction::Right}});
    r.RegisterEnum<PassAction::Direction>("RugbyBase.PassAction.Direction",
                                          {{"Left", PassAction::Direction::Left},
                                           {"Forward", PassAction::Direction::Forward},
                                           {"Right", PassAction::Direction::Right}});
    r.RegisterEnum<PassAction::PassLength>("RugbyBase.PassAction.PassLength",
                                           {{"Short", PassAction::PassLength::Short},
                                            {"Long", PassAction::PassLength::Long},
                                            {"Offload", PassAction::PassLength::Offload}});
    using I = RugbyBase::Player::InputActions;
    r.RegisterEnum<I>("RugbyBase.Player.InputActions",
                      {{"None", I::None}, {"Pass", I::Pass}, {"Offload", I::Offload}, {"Dodge", I::Dodge}});
    using P = PlayerPosition::Position;
    r.RegisterEnum<P>("RugbyBase.PlayerPosition.Position",
                      {{"Prop", P::Prop}, {"Hooker", P::Hooker}, {"Lock", P::Lock}, {"Flanker", P::Flanker},
                       {"Number8", P::Number8}, {"ScrumHalf", P::ScrumHalf}, {"FlyHalf", P::FlyHalf},
                       {"Wing", P::Wing}, {"Centre", P::Centre}, {"FullBack", P::FullBack},
                       {"SecondRow", P::SecondRow}, {"LooseForward", P::LooseForward}, {"StandOff", P::StandOff}});
    using S = PlayerPosition::Side;
    r.RegisterEnum<S>("RugbyBase.PlayerPosition.Side", {{"Left", S::Left}, {"Middle", S::Middle}, {"Right", S::Right}});
    std::vector<std::pair<std::string, PlayerStatsEventType>> statsEvents;
    const auto& names = StatsEventNames<PlayerStatsEventType>::kNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        statsEvents.emplace_back(std::string(names[i]), static_cast<PlayerStatsEventType>(i));
    }
    r.RegisterEnum<PlayerStatsEventType>("RugbyBase.PlayerStatsEventType", statsEvents);
}

void RegisterEvents(BT::TaskRegistry& r) {
    r.RegisterRecord<BaseEvent>(Q("BaseEvent"));
    r.RegisterRecord<CatchPassEvent>(Q("CatchPassEvent"));
    r.RegisterRecord<DodgeToDirectionEvent>(Q("DodgeToDirectionEvent"));
    r.RegisterRecord<PassToDirectionEvent>(Q("PassToDirectionEvent"));
    r.RegisterRecord<KickEvent>(Q("KickEvent"));
    r.RegisterRecord<MoveViaWaypointsEvent>(Q("MoveViaWaypointsEvent"));
}

template <class T, class E>
void Fire(BT::TaskRegistry& r, const char* name) {
    static_assert(std::is_base_of_v<FireEvent<E>, T>);
    r.Register<T>(Q(name));
}

template <class T, class E>
BT::FieldListBuilder<T> FireOnPlayer(BT::TaskRegistry& r, const char* name) {
    static_assert(std::is_base_of_v<FireEventOnPlayer<E>, T>);
    return r.Register<T>(Q(name));
}

void RegisterBaseTasks(BT::TaskRegistry& r) {
    r.Register<SimplePlayerTask>(Q("SimplePlayerTask"));
    r.Register<WeightedRandomSelector>(Q("WeightedRandomSelector"))
        .Field("seed", &WeightedRandomSelector::seed)
        .Field("useSeed", &WeightedRandomSelector::useSeed);
}

void RegisterEventTasks(BT::TaskRegistry& r) {
    Fire<FireBaseEvent, BaseEvent>(r, "FireBaseEvent");
    Fire<FireKickEvent, KickEvent>(r, "FireKickEvent");
    Fire<FireDodgeToDirectionEvent, DodgeToDirectionEvent>(r, "FireDodgeToDirectionEvent");
    r.Register<FirePassToDirectionEvent>(Q("FirePassToDirectionEvent"))
        .Field("EventValues", &FirePassToDirectionEvent::EventValues)
        .Field("ResultEvent", &FirePassToDirectionEvent::ResultEvent)
        .Field("Match", &FirePassToDirectionEvent::Match);
    r.Register<FirePickAndGoEvent>(Q("FirePickAndGoEvent"))
        .Field("EventValues", &FirePickAndGoEvent::EventValues)
        .Field("ResultEvent", &FirePickAndGoEvent::ResultEvent)
        .Field("Match", &FirePickAndGoEvent::Match);
    r.Register<FirePossessionBaseEvent>(Q("FirePossessionBaseEvent"))
        .Field("EventValues", &FirePossessionBaseEvent::EventValues)
        .Field("ResultEvent", &FirePossessionBaseEvent::ResultEvent)
        .Field("Match", &FirePossessionBaseEvent::Match);
    FireOnPlayer<FireBaseEventOnPlayer, BaseEvent>(r, "FireBaseEventOnPlayer");
    FireOnPlayer<FirePassToDirectionEventOnPlayer, PassToDirectionEvent>(r, "FirePassToDirectionEventOnPlayer");
    FireOnPlayer<FireDodgeToDirectionEventOnPlayer, DodgeToDirectionEvent>(r, "FireDodgeToDirectionEventOnPlayer");
    FireOnPlayer<FirePickAndGoEventOnPlayer, DodgeToDirectionEvent>(r, "FirePickAndGoEventOnPlayer")
        .Field("Match", &FirePickAndGoEventOnPlayer::Match);
    FireOnPlayer<FirePossessionBaseEventOnPlayer, BaseEvent>(r, "FirePossessionBaseEventOnPlayer")
        .Field("Match", &FirePossessionBaseEventOnPlayer::Match);

    r.Register<ClearEvent>(Q("ClearEvent")).Field("Event", &ClearEvent::Event);
    r.Register<ClearEventOnPlayer>(Q("ClearEventOnPlayer"))
        .Field("Player", &ClearEventOnPlayer::Player)
        .Field("CompareEventName", &ClearEventOnPlayer::CompareEventName);
    r.Register<RefireEvent>(Q("RefireEvent"))
        .Field("SourceEvent", &RefireEvent::SourceEvent)
        .Field("ResultEvent", &RefireEvent::ResultEvent);
    r.Register<SetWaitTimeFromEventReferenceTime>(Q("SetWaitTimeFromEventReferenceTime"))
        .Field("Event", &SetWaitTimeFromEventReferenceTime::Event)
        .Field("WaitTime", &SetWaitTimeFromEventReferenceTime::WaitTime);
    r.Register<FireMessageOnPlayer>(Q("FireMessageOnPlayer"))
        .Field("Match", &FireMessageOnPlayer::Match)
        .Field("Player", &FireMessageOnPlayer::Player)
        .Field("MessageName", &FireMessageOnPlayer::MessageName);
    r.Register<FireInfringementMessageOnPlayer>(Q("FireInfringementMessageOnPlayer"))
        .Field("Match", &FireMessageOnPlayer::Match)
        .Field("Player", &FireMessageOnPlayer::Player)
        .Field("MessageName", &FireMessageOnPlayer::MessageName)
        .Field("InfringementType", &FireInfringementMessageOnPlayer::InfringementType)
        .Field("AwardedTeam", &FireInfringementMessageOnPlayer::AwardedTeam);
}

void RegisterConditionTasks(BT::TaskRegistry& r) {
    r.Register<CompareEventName>(Q("CompareEventName"))
        .Field("Event", &CompareEventName::Event)
        .Field("Compare", &CompareEventName::Compare);
    r.Register<CompareEventNameOnPlayer>(Q("CompareEventNameOnPlayer"))
        .Field("Player", &CompareEventNameOnPlayer::Player)
        .Field("Compare", &CompareEventNameOnPlayer::Compare);
    r.Register<CompareEventNameOnReferencePlayer>(Q("CompareEventNameOnReferencePlayer"))
        .Field("Event", &CompareEventNameOnReferencePlayer::Event)
        .Field("Compare", &CompareEventNameOnReferencePlayer::Compare);
    r.Register<IsEventDefined>(Q("IsEventDefined")).Field("Event", &IsEventDefined::Event);
    r.Register<IsEventReferencePlayerDowned>(Q("IsEventReferencePlayerDowned"))
        .Field("Event", &IsEventReferencePlayerDowned::Event);
    r.Register<CompareBallMode>(Q("CompareBallMode"))
        .Field("Event", &CompareBallMode::Event)
        .Field("Ball", &CompareBallMode::Ball)
        .Field("BallMode", &CompareBallMode::BallMode);
    r.Register<ComparePlayerPosition>(Q("ComparePlayerPosition"))
        .Field("Player", &ComparePlayerPosition::Player)
        .Field("ComparePosition", &ComparePlayerPosition::ComparePosition)
        .Field("CompareSide", &ComparePlayerPosition::CompareSide);
    r.Register<CompareSharedPlayer>(Q("CompareSharedPlayer"))
        .Field("Value", &CompareSharedPlayer::Value)
        .Field("Variable", &CompareSharedPlayer::Variable);
    r.Register<InFormation>(Q("InFormation")).Field("Player", &InFormation::Player);
    r.Register<IsActionAvailable>(Q("IsActionAvailable"))
        .Field("Player", &IsActionAvailable::Player)
        .Field("InputAction", &IsActionAvailable::InputAction);
    r.Register<PlayerCanAct>(Q("PlayerCanAct")).Field("Player", &PlayerCanAct::Player);
    r.Register<PlayerIsDowned>(Q("PlayerIsDowned")).Field("Player", &PlayerIsDowned::Player);
    r.Register<PlayerIsInOwnHalf>(Q("PlayerIsInOwnHalf")).Field("Player", &PlayerIsInOwnHalf::Player);
    r.Register<PlayerIsPotentialChaser>(Q("PlayerIsPotentialChaser")).Field("Player", &PlayerIsPotentialChaser::Player);
    r.Register<IsLineBroken>(Q("IsLineBroken"))
        .Field("Player", &IsLineBroken::Player)
        .Field("Match", &IsLineBroken::Match)
        .Field("Reach", &IsLineBroken::Reach);

    r.Register<GetAILimits>(Q("GetAILimits"))
        .Field("Player", &GetAILimits::Player)
        .Field("ActionThinkTime", &GetAILimits::ActionThinkTime)
        .Field("MovementThinkTime", &GetAILimits::MovementThinkTime);
    r.Register<GetPossessionBall>(Q("GetPossessionBall"))
        .Field("Player", &GetPossessionBall::Player)
        .Field("TargetVariable", &GetPossessionBall::TargetVariable);
    r.Register<GetPossessionPlayer>(Q("GetPossessionPlayer"))
        .Field("Match", &GetPossessionPlayer::Match)
        .Field("TargetVariable", &GetPossessionPlayer::TargetVariable);
    r.Register<GetTeam>(Q("GetTeam")).Field("Player", &GetTeam::Player).Field("Team", &GetTeam::Team);
    r.Register<GetPlayerEventCount>(Q("GetPlayerEventCount"))
        .Field("Player", &GetPlayerEventCount::Player)
        .Field("EventType", &GetPlayerEventCount::EventType)
        .Field("Value", &GetPlayerEventCount::Value);
    r.Register<GetPosition>(Q("GetPosition"))
        .Field("Player", &GetPosition::Player)
        .Field("Position", &GetPosition::Position)
        .Field("Heading", &GetPosition::Heading)
        .Field("TeamPosition", &GetPosition::TeamPosition);
    r.Register<GetHorizontalVerticalAxes>(Q("GetHorizontalVerticalAxes"))
        .Field("Result", &GetHorizontalVerticalAxes::Result)
        .Field("Intensity", &GetHorizontalVerticalAxes::Intensity);

    r.Register<SetPosition>(Q("SetPosition"))
        .Field("Player", &SetPosition::Player)
        .Field("BaseEvent", &SetPosition::BaseEvent)
        .Field("Position", &SetPosition::Position)
        .Field("Heading", &SetPosition::Heading)
        .Field("TeamPosition", &SetPosition::TeamPosition);
    r.Register<SetVelocity>(Q("SetVelocity"))
        .Field("Player", &SetVelocity::Player)
        .Field("Velocity", &SetVelocity::Velocity)
        .Field("LocalVelocity", &SetVelocity::LocalVelocity);
    r.Register<SetActionAvailable>(Q("SetActionAvailable"))
        .Field("Player", &SetActionAvailable::Player)
        .Field("InputAction", &SetActionAvailable::InputAction)
        .Field("Available", &SetActionAvailable::Available);
    r.Register<SetIdleIntensity>(Q("SetIdleIntensity")).Field("Intensity", &SetIdleIntensity::Intensity);
    r.Register<SetSharedPlayer>(Q("SetSharedPlayer"))
        .Field("TargetValue", &SetSharedPlayer::TargetValue)
        .Field("TargetVariable", &SetSharedPlayer::TargetVariable);
    r.Register<SetSharedTeam>(Q("SetSharedTeam"))
        .Field("TargetValue", &SetSharedTeam::TargetValue)
        .Field("TargetVariable", &SetSharedTeam::TargetVariable);
    r.Register<DisablePlayer>(Q("DisablePlayer")).Field("Player", &DisablePlayer::Player);
    r.Register<ResetPlayer>(Q("ResetPlayer")).Field("Player", &ResetPlayer::Player);
    r.Register<ChangeInFormation>(Q("ChangeInFormation"))
        .Field("OverrideFormation", &ChangeInFormation::OverrideFormation)
        .Field("Player", &ChangeInFormation::Player);
    r.Register<ReachedDirectorDestination>(Q("ReachedDirectorDestination"))
        .Field("Player", &ReachedDirectorDestination::Player)
        .Field("Destination", &ReachedDirectorDestination::Destination);
    r.Register<ReachedWaypointsDestination>(Q("ReachedWaypointsDestination"))
        .Field("Player", &ReachedWaypointsDestination::Player)
        .Field("Event", &ReachedWaypointsDestination::Event);
    r.Register<AddVector2ValueToFloat>(Q("AddVector2ValueToFloat"))
        .Field("Float", &AddVector2ValueToFloat::Float)
        .Field("Vector2", &AddVector2ValueToFloat::Vector2)
        .Field("AddXValue", &AddVector2ValueToFloat::AddXValue)
        .Field("StoreResult", &AddVector2ValueToFloat::StoreResult);
    r.Register<MultiplyByTeamHeadingFloat>(Q("MultiplyByTeamHeadingFloat"))
        .Field("Player", &MultiplyByTeamHeadingFloat::Player)
        .Field("Float", &MultiplyByTeamHeadingFloat::Float)
        .Field("StoreResult", &MultiplyByTeamHeadingFloat::StoreResult);
    r.Register<MultiplyByTeamHeadingVector2>(Q("MultiplyByTeamHeadingVector2"))
        .Field("Player", &MultiplyByTeamHeadingVector2::Player)
        .Field("Vector2", &MultiplyByTeamHeadingVector2::Vector2)
        .Field("StoreResult", &MultiplyByTeamHeadingVector2::StoreResult);
    r.Register<MultiplyByTeamHeadingVector3>(Q("MultiplyByTeamHeadingVector3"))
        .Field("Player", &MultiplyByTeamHeadingVector3::Player)
        .Field("Vector3", &MultiplyByTeamHeadingVector3::Vector3)
        .Field("StoreResult", &MultiplyByTeamHeadingVector3::StoreResult);
    r.Register<ResetInputAxesToForward>(Q("ResetInputAxesToForward"))
        .Field("Player", &ResetInputAxesToForward::Player)
        .Field("InputAxes", &ResetInputAxesToForward::InputAxes);
    r.Register<AutoSprint>(Q("AutoSprint"))
        .Field("Player", &AutoSprint::Player)
        .Field("Multiplier", &AutoSprint::Multiplier)
        .Field("SprintInput", &AutoSprint::SprintInput);
    r.Register<CollideWithPlayer>(Q("CollideWithPlayer"))
        .Field("Event", &CollideWithPlayer::Event)
        .Field("Player", &CollideWithPlayer::Player)
        .Field("ApplyToThisPlayer", &CollideWithPlayer::ApplyToThisPlayer)
        .Field("ApplyToReferencePlayer", &CollideWithPlayer::ApplyToReferencePlayer);
}

void RegisterMovementTasks(BT::TaskRegistry& r) {
    r.Register<GoToIdle>(Q("GoToIdle"));
    r.Register<GoInDirection>(Q("GoInDirection")).Field("Direction", &GoInDirection::Direction);
    r.Register<GoToLocation>(Q("GoToLocation")).Field("SetSkipPosition", &GoToLocation::SetSkipPosition);
    r.Register<GoToLocationWithFacing>(Q("GoToLocationWithFacing"))
        .Field("Heading", &GoToLocationWithFacing::Heading)
        .Field("HeadingOffset", &GoToLocationWithFacing::HeadingOffset)
        .Field("HeadingScale", &GoToLocationWithFacing::HeadingScale);
    r.Register<GoToLocationWithTeamFacing>(Q("GoToLocationWithTeamFacing"))
        .Field("HeadingOffset", &GoToLocationWithTeamFacing::HeadingOffset)
        .Field("HeadingScale", &GoToLocationWithTeamFacing::HeadingScale);
    r.Register<GoToLocationViaWaypoints>(Q("GoToLocationViaWaypoints"))
        .Field("WaypointRange", &GoToLocationViaWaypoints::WaypointRange)
        .Field("CurrentWayPoint", &GoToLocationViaWaypoints::CurrentWayPoint);
    r.Register<GoToPlayer>(Q("GoToPlayer"))
        .Field("Event", &GoToPlayer::Event)
        .Field("Range", &GoToPlayer::Range)
        .Field("StopAtTarget", &GoToPlayer::StopAtTarget)
        .Field("CompleteInRange", &GoToPlayer::CompleteInRange);
    r.Register<GoToBall>(Q("GoToBall"))
        .Field("Event", &GoToBall::Event)
        .Field("Range", &GoToBall::Range)
        .Field("StopAtTarget", &GoToBall::StopAtTarget)
        .Field("CompleteInRange", &GoToBall::CompleteInRange)
        .Field("SetSkipPosition", &GoToBall::SetSkipPosition)
        .Field("TeamFacing", &GoToBall::TeamFacing);
    r.Register<MaintainCurrentVelocityAndFacing>(Q("MaintainCurrentVelocityAndFacing"));
    r.Register<HookOntoPlayer>(Q("HookOntoPlayer"))
        .Field("Event", &HookOntoPlayer::Event)
        .Field("Player", &HookOntoPlayer::Player)
        .Field("VelocityHooked", &HookOntoPlayer::VelocityHooked)
        .Field("PositionHooked", &HookOntoPlayer::PositionHooked);

    r.Register<FollowFormation>(Q("FollowFormation"))
        .Field("Range", &FollowFormation::Range)
        .Field("IsRestart", &FollowFormation::IsRestart);
    r.Register<FormationControlLoop>(Q("FormationControlLoop"))
        .Field("Match", &FormationControlLoop::Match)
        .Field("Player", &FormationControlLoop::Player)
        .Field("UserControlled", &FormationControlLoop::UserControlled)
        .Field("AIControlled", &FormationControlLoop::AIControlled);
    r.Register<TrackPlayer>(Q("TrackPlayer")).Field("Range", &TrackPlayer::Range).Field("Event", &TrackPlayer::Event);
    r.Register<SupportPlayer>(Q("SupportPlayer"))
        .Field("Range", &SupportPlayer::Range)
        .Field("Event", &SupportPlayer::Event)
        .Field("VelocityFactor", &SupportPlayer::VelocityFactor)
        .Field("SlowRangeThreshold", &SupportPlayer::SlowRangeThreshold)
        .Field("TouchAvoidRange", &SupportPlayer::TouchAvoidRange);
}

void RegisterSteeringTasks(BT::TaskRegistry& r) {
    using A = GetPlayerAvoidanceVector;
    r.Register<A>(Q("GetPlayerAvoidanceVector"))
        .Field("Player", &A::Player)
        .Field("Threat", &A::Threat)
        .Field("ThreatLefthandSide", &A::ThreatLefthandSide)
        .Field("ThreatRighthandSide", &A::ThreatRighthandSide)
        .Field("ThreatDirectlyAhead", &A::ThreatDirectlyAhead)
        .Field("AvoidanceVector", &A::AvoidanceVector)
        .Field("Intensity", &A::Intensity)
        .Field("LookaheadTime", &A::LookaheadTime)
        .Field("Range", &A::Range);
    r.Register<GetTouchAvoidanceVector>(Q("GetTouchAvoidanceVector"))
        .Field("Player", &GetTouchAvoidanceVector::Player)
        .Field("Result", &GetTouchAvoidanceVector::Result)
        .Field("Intensity", &GetTouchAvoidanceVector::Intensity)
        .Field("LookaheadTime", &GetTouchAvoidanceVector::LookaheadTime)
        .Field("Range", &GetTouchAvoidanceVector::Range);
    r.Register<GetHeatmapVector>(Q("GetHeatmapVector"))
        .Field("Player", &GetHeatmapVector::Player)
        .Field("Result", &GetHeatmapVector::Result)
        .Field("Intensity", &GetHeatmapVector::Intensity);
    r.Register<GetTryVector>(Q("GetTryVector")).Field("Player", &GetTryVector::Player).Field("Result", &GetTryVector::Result);
    using O = OpenPlayPossessionMovementAI;
    r.Register<O>(Q("OpenPlayPossessionMovementAI"))
        .Field("ControlledPlayer", &O::ControlledPlayer)
        .Field("Avoidance", &O::Avoidance)
        .Field("TargetInputAxes", &O::TargetInputAxes)
        .Field("InputAxes", &O::InputAxes)
        .Field("OldInputAxes", &O::OldInputAxes)
        .Field("InterpolatedInputAxes", &O::InterpolatedInputAxes)
        .Field("InputIntensity", &O::InputIntensity)
        .Field("ThinkTime", &O::ThinkTime);
}

}  // namespace

void RegisterPlayerBehavior(BT::TaskRegistry& registry) {
    MatchBehavior::RegisterMatchBehavior(registry);
    BallBehavior::RegisterBallBehavior(registry);
    DirectorBehavior::RegisterDirectorBehavior(registry);
    RegisterTypes(registry);
    RegisterEnums(registry);
    RegisterEvents(registry);
    RegisterBaseTasks(registry);
    RegisterEventTasks(registry);
    RegisterConditionTasks(registry);
    RegisterMovementTasks(registry);
    RegisterSteeringTasks(registry);
    RegisterPlayerSkills(registry);
}

void BindPlayerTreeVariables(Player& player, const bool bind) {
    auto* const tree = dynamic_cast<BT::BehaviorTree*>(player.LogicBehaviorTree.Get());
    if (tree == nullptr) return;
    const Team* const team = player.Team.Get();
    if (bind) {
        tree->SetVariable("Player", RugbyBase::PlayerRef(&player));
        tree->SetVariable("AnimatorManager", player.PlayerStateManager);
        tree->SetVariable("MovementController",
                          Engine::Ref<PlayerMovementController>(player.GetComponent<PlayerMovementController>()));
        tree->SetVariable("Match", team != nullptr ? team->Match : Engine::Ref<Match>());
    } else {
        tree->SetVariable("Player", RugbyBase::PlayerRef());
        tree->SetVariable("AnimatorManager", Engine::Ref<PlayerAnimatorManager>());
        tree->SetVariable("MovementController", Engine::Ref<PlayerMovementController>());
        tree->SetVariable("Match", Engine::Ref<Match>());
    }
}

void ProvidePlayerAI(PlayerServices& services) {
    services.MakePlayerBlackboard = [](RugbyBase::Player& player) -> std::unique_ptr<IPlayerBlackboard> {
        return std::make_unique<PlayerBlackboard>(player);
    };
    services.BindTreeVariables = &BindPlayerTreeVariables;
}

}  // namespace RugbyBase::PlayerBehavior
