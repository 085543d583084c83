/*
 * Fills a task registry with the names that behavior tree data uses for the player AI, and
 * supplies the hooks that tie a player to its logic tree. RegisterPlayerBehavior is the entry
 * point: it runs the match, ball and director registrations, then the local helpers in turn, and
 * ends with the player skills. The helpers keep no state; they add entries to the registry they
 * are given, pairing a string with a C++ type, enumerator or member. ProvidePlayerAI is separate
 * from the registry: it stores two callbacks in the player services, one that makes a blackboard
 * and one that sets or clears the tree's variables.
 */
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
    // Null clears the pointer and counts as success, so a missing array is not an error. Otherwise
    // the points are read into a local vector first, so a failed parse returns false with out
    // still holding what it held before.
    static bool Parse(const nlohmann::json& json, std::shared_ptr<std::vector<Engine::Vector2>>& out,
                      PrepareContext& context) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        std::vector<Engine::Vector2> points;
        if (!ParseValue(json, points, context)) return false;
        // Each parsed value gets a newly allocated array. Sharing starts later, when an event that
        // holds the pointer is cloned, because cloning copies the pointer and not the points.
        out = std::make_shared<std::vector<Engine::Vector2>>(std::move(points));
        return true;
    }
};

namespace RugbyBase::PlayerBehavior {

namespace {

// Ends with the dot, so a bare name can be appended directly. It is built during static
// initialization, so nothing that calls Q may run from another translation unit's static
// initializer, which could come first.
const std::string kNamespace = "RugbyBase.PlayerBehavior.";

// Q("GoToBall") gives "RugbyBase.PlayerBehavior.GoToBall". Names that lie outside this namespace,
// such as "RugbyBase.Player.InputActions", are written out whole and must not go through here, or
// they would get the prefix twice over.
std::string Q(const char* name) { return kNamespace + name; }

// The template argument is the value a variable holds, not the variable wrapper: "SharedBaseEvent"
// is registered with std::shared_ptr<BaseEvent>, the type inside BT::SharedVariable.
void RegisterTypes(BT::TaskRegistry& r) {
    r.RegisterVariableType<Engine::Ref<Ball>>(Q("SharedBall"));
    r.RegisterVariableType<RugbyBase::PlayerRef>(Q("SharedPlayer"));
    r.RegisterVariableType<Engine::Ref<PlayerAnimatorManager>>(Q("SharedPlayerAnimatorManager"));
    r.RegisterVariableType<Engine::Ref<PlayerMotion>>(Q("SharedPlayerMotion"));
    r.RegisterVariableType<Engine::Ref<PlayerMovementController>>(Q("SharedPlayerMovementController"));
    r.RegisterVariableType<PlayerPosition::Position>(Q("SharedPlayerPosition"));
    r.RegisterVariableType<PlayerPosition::Side>(Q("SharedPlayerSide"));
    r.RegisterVariableType<TeamRef>(Q("SharedTeam"));
    // One variable type covers the whole family of event records: the pointer is to the base
    // class, so a KickEvent or a CatchPassEvent fits in the same variable.
    r.RegisterVariableType<std::shared_ptr<BaseEvent>>(Q("SharedBaseEvent"));
    r.RegisterVariableType<KickEvent::KickType>(Q("SharedKickType"));
}

// C++ enumerators have no names at run time, so the text of each one is given here beside its
// value. A new enumerator in one of the hand-written lists needs its own entry before data can
// refer to it by name.
void RegisterEnums(BT::TaskRegistry& r) {
    using K = KickEvent::KickType;
    // KickEvent belongs to this namespace, so its enumeration is qualified by Q and becomes
    // "RugbyBase.PlayerBehavior.KickEvent.KickType". The enumerations below start at "RugbyBase."
    // and are spelled in full.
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
    // The order of these pairs carries no meaning, as each name stands next to its own enumerator.
    // That differs from the statistics list below, where position decides the value.
    r.RegisterEnum<P>("RugbyBase.PlayerPosition.Position",
                      {{"Prop", P::Prop}, {"Hooker", P::Hooker}, {"Lock", P::Lock}, {"Flanker", P::Flanker},
                       {"Number8", P::Number8}, {"ScrumHalf", P::ScrumHalf}, {"FlyHalf", P::FlyHalf},
                       {"Wing", P::Wing}, {"Centre", P::Centre}, {"FullBack", P::FullBack},
                       {"SecondRow", P::SecondRow}, {"LooseForward", P::LooseForward}, {"StandOff", P::StandOff}});
    using S = PlayerPosition::Side;
    r.RegisterEnum<S>("RugbyBase.PlayerPosition.Side", {{"Left", S::Left}, {"Middle", S::Middle}, {"Right", S::Right}});
    // Built from the name table that the statistics code already has, so the names are not
    // repeated here and a change to that table carries through.
    std::vector<std::pair<std::string, PlayerStatsEventType>> statsEvents;
    const auto& names = StatsEventNames<PlayerStatsEventType>::kNames;
    // The index of a name becomes its enumerator value: names[2] is registered as the
    // PlayerStatsEventType with value 2. This holds as long as kNames follows the enumerators in
    // order, from 0 and without gaps; a name put in the wrong place would shift the later names
    // onto other events.
    for (std::size_t i = 0; i < names.size(); ++i) {
        statsEvents.emplace_back(std::string(names[i]), static_cast<PlayerStatsEventType>(i));
    }
    r.RegisterEnum<PlayerStatsEventType>("RugbyBase.PlayerStatsEventType", statsEvents);
}

// No fields are listed here because the record types describe their own in Fields(). A derived
// record starts its list with BaseEvent::Fields(), so a KickEvent has the six base fields as well
// as its own four.
void RegisterEvents(BT::TaskRegistry& r) {
    r.RegisterRecord<BaseEvent>(Q("BaseEvent"));
    r.RegisterRecord<CatchPassEvent>(Q("CatchPassEvent"));
    r.RegisterRecord<DodgeToDirectionEvent>(Q("DodgeToDirectionEvent"));
    r.RegisterRecord<PassToDirectionEvent>(Q("PassToDirectionEvent"));
    r.RegisterRecord<KickEvent>(Q("KickEvent"));
    r.RegisterRecord<MoveViaWaypointsEvent>(Q("MoveViaWaypointsEvent"));
}

// Registers a task after checking at compile time that it derives from FireEvent<E>. E serves just
// that check, so a task paired with the wrong event type stops the build instead of failing in a
// running tree. The name is passed bare; Q is applied here.
template <class T, class E>
void Fire(BT::TaskRegistry& r, const char* name) {
    static_assert(std::is_base_of_v<FireEvent<E>, T>);
    r.Register<T>(Q(name));
}

// The counterpart of Fire for tasks derived from FireEventOnPlayer<E>. It returns the builder from
// Register, so the caller can chain Field calls for members the task adds; callers with nothing to
// add ignore the result.
template <class T, class E>
BT::FieldListBuilder<T> FireOnPlayer(BT::TaskRegistry& r, const char* name) {
    static_assert(std::is_base_of_v<FireEventOnPlayer<E>, T>);
    return r.Register<T>(Q(name));
}

void RegisterBaseTasks(BT::TaskRegistry& r) {
    r.Register<SimplePlayerTask>(Q("SimplePlayerTask"));
    r.Register<WeightedRandomSelector>(Q("WeightedRandomSelector"));
}

void RegisterEventTasks(BT::TaskRegistry& r) {
    Fire<FireBaseEvent, BaseEvent>(r, "FireBaseEvent");
    Fire<FireKickEvent, KickEvent>(r, "FireKickEvent");
    Fire<FireDodgeToDirectionEvent, DodgeToDirectionEvent>(r, "FireDodgeToDirectionEvent");
    // These three are registered directly, without Fire, so no event type is checked for them at
    // this point.
    r.Register<FirePassToDirectionEvent>(Q("FirePassToDirectionEvent"));
    r.Register<FirePickAndGoEvent>(Q("FirePickAndGoEvent"));
    r.Register<FirePossessionBaseEvent>(Q("FirePossessionBaseEvent"));
    FireOnPlayer<FireBaseEventOnPlayer, BaseEvent>(r, "FireBaseEventOnPlayer");
    FireOnPlayer<FirePassToDirectionEventOnPlayer, PassToDirectionEvent>(r, "FirePassToDirectionEventOnPlayer");
    FireOnPlayer<FireDodgeToDirectionEventOnPlayer, DodgeToDirectionEvent>(r, "FireDodgeToDirectionEventOnPlayer");
    // Checked against DodgeToDirectionEvent because a pick and go is posted as a dodge record;
    // RegisterEvents has no separate record for it. The chained call adds the task's Match member.
    FireOnPlayer<FirePickAndGoEventOnPlayer, DodgeToDirectionEvent>(r, "FirePickAndGoEventOnPlayer")
        .Field("Match", &FirePickAndGoEventOnPlayer::Match);
    // Paired with the plain BaseEvent, so what sets this task apart from FireBaseEventOnPlayer in
    // its registration is the extra Match field.
    FireOnPlayer<FirePossessionBaseEventOnPlayer, BaseEvent>(r, "FirePossessionBaseEventOnPlayer")
        .Field("Match", &FirePossessionBaseEventOnPlayer::Match);

    r.Register<ClearEvent>(Q("ClearEvent"));
    r.Register<ClearEventOnPlayer>(Q("ClearEventOnPlayer"));
    r.Register<RefireEvent>(Q("RefireEvent"));
    r.Register<SetWaitTimeFromEventReferenceTime>(Q("SetWaitTimeFromEventReferenceTime"));
    r.Register<FireMessageOnPlayer>(Q("FireMessageOnPlayer"));
    r.Register<FireInfringementMessageOnPlayer>(Q("FireInfringementMessageOnPlayer"));
}

// Where a task has chained Field calls, the string is the name data uses and the member pointer is
// where the value lives. The two are independent: renaming the C++ member leaves the registered
// name alone, while changing the string breaks data that still has the old one.
void RegisterConditionTasks(BT::TaskRegistry& r) {
    r.Register<CompareEventName>(Q("CompareEventName"));
    r.Register<CompareEventNameOnPlayer>(Q("CompareEventNameOnPlayer"));
    r.Register<CompareEventNameOnReferencePlayer>(Q("CompareEventNameOnReferencePlayer"));
    r.Register<IsEventDefined>(Q("IsEventDefined"));
    r.Register<IsEventReferencePlayerDowned>(Q("IsEventReferencePlayerDowned"));
    r.Register<CompareBallMode>(Q("CompareBallMode"))
        .Field("Event", &CompareBallMode::Event)
        .Field("Ball", &CompareBallMode::Ball)
        .Field("BallMode", &CompareBallMode::BallMode);
    r.Register<ComparePlayerPosition>(Q("ComparePlayerPosition"));
    r.Register<CompareSharedPlayer>(Q("CompareSharedPlayer"));
    r.Register<InFormation>(Q("InFormation"));
    r.Register<IsActionAvailable>(Q("IsActionAvailable"));
    r.Register<PlayerCanAct>(Q("PlayerCanAct"));
    r.Register<PlayerIsDowned>(Q("PlayerIsDowned"));
    r.Register<PlayerIsInOwnHalf>(Q("PlayerIsInOwnHalf"));
    r.Register<PlayerIsPotentialChaser>(Q("PlayerIsPotentialChaser"));
    r.Register<IsLineBroken>(Q("IsLineBroken"));

    r.Register<GetAILimits>(Q("GetAILimits"));
    r.Register<GetPossessionBall>(Q("GetPossessionBall"));
    r.Register<GetPossessionPlayer>(Q("GetPossessionPlayer"));
    r.Register<GetTeam>(Q("GetTeam"));
    r.Register<GetPlayerEventCount>(Q("GetPlayerEventCount"))
        .Field("Player", &GetPlayerEventCount::Player)
        .Field("EventType", &GetPlayerEventCount::EventType)
        .Field("Value", &GetPlayerEventCount::Value);
    r.Register<GetPosition>(Q("GetPosition"))
        .Field("Player", &GetPosition::Player)
        .Field("Position", &GetPosition::Position)
        .Field("Heading", &GetPosition::Heading)
        .Field("TeamPosition", &GetPosition::TeamPosition);
    r.Register<GetHorizontalVerticalAxes>(Q("GetHorizontalVerticalAxes"));

    r.Register<SetPosition>(Q("SetPosition"));
    r.Register<SetVelocity>(Q("SetVelocity"));
    r.Register<SetActionAvailable>(Q("SetActionAvailable"));
    r.Register<SetIdleIntensity>(Q("SetIdleIntensity"));
    r.Register<SetSharedPlayer>(Q("SetSharedPlayer"));
    r.Register<SetSharedTeam>(Q("SetSharedTeam"));
    r.Register<DisablePlayer>(Q("DisablePlayer"));
    r.Register<ResetPlayer>(Q("ResetPlayer"));
    r.Register<ChangeInFormation>(Q("ChangeInFormation"));
    r.Register<ReachedDirectorDestination>(Q("ReachedDirectorDestination"));
    r.Register<ReachedWaypointsDestination>(Q("ReachedWaypointsDestination"));
    r.Register<AddVector2ValueToFloat>(Q("AddVector2ValueToFloat"));
    // The three heading tasks share one shape: Player, an input, and StoreResult. The input is
    // named after its type (Float, Vector2 or Vector3), so swapping one task for another in a tree
    // also means renaming that field.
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
    r.Register<ResetInputAxesToForward>(Q("ResetInputAxesToForward"));
    r.Register<AutoSprint>(Q("AutoSprint"));
    r.Register<CollideWithPlayer>(Q("CollideWithPlayer"));
}

// No member is named in this group, so the builders returned by Register are dropped. To expose a
// member by hand, chain Field as the steering tasks do.
void RegisterMovementTasks(BT::TaskRegistry& r) {
    r.Register<GoToIdle>(Q("GoToIdle"));
    r.Register<GoInDirection>(Q("GoInDirection"));
    r.Register<GoToLocation>(Q("GoToLocation"));
    r.Register<GoToLocationWithFacing>(Q("GoToLocationWithFacing"));
    r.Register<GoToLocationWithTeamFacing>(Q("GoToLocationWithTeamFacing"));
    r.Register<GoToLocationViaWaypoints>(Q("GoToLocationViaWaypoints"));
    r.Register<GoToPlayer>(Q("GoToPlayer"));
    r.Register<GoToBall>(Q("GoToBall"));
    r.Register<MaintainCurrentVelocityAndFacing>(Q("MaintainCurrentVelocityAndFacing"));
    r.Register<HookOntoPlayer>(Q("HookOntoPlayer"));

    r.Register<FollowFormation>(Q("FollowFormation"));
    r.Register<FormationControlLoop>(Q("FormationControlLoop"));
    r.Register<TrackPlayer>(Q("TrackPlayer"));
    r.Register<SupportPlayer>(Q("SupportPlayer"));
}

void RegisterSteeringTasks(BT::TaskRegistry& r) {
    using A = GetPlayerAvoidanceVector;
    // The alias only shortens the member pointers. The registered name comes from the string, so
    // the alias can change without affecting trees.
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
    r.Register<GetTouchAvoidanceVector>(Q("GetTouchAvoidanceVector"));
    r.Register<GetHeatmapVector>(Q("GetHeatmapVector"));
    r.Register<GetTryVector>(Q("GetTryVector"));
    using O = OpenPlayPossessionMovementAI;
    // The player field is called ControlledPlayer here, not Player as in the avoidance task above,
    // so data has to use the name that belongs to the task.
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

// The same registry is handed to every call, so passing one other than the global default builds
// the vocabulary there. Variable types, enumerations and event records go in ahead of the player
// tasks, so they are already present when the first of those tasks is added.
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

// Both branches write the same four names. Keep them in step: a variable that is bound but not
// cleared would leave the tree holding a reference to a player it no longer serves.
void BindPlayerTreeVariables(Player& player, const bool bind) {
    // dynamic_cast yields null for a null pointer as well as for an object of another type, so the
    // one check below covers a player with no logic tree and one whose logic is not a
    // BehaviorTree.
    auto* const tree = dynamic_cast<BT::BehaviorTree*>(player.LogicBehaviorTree.Get());
    if (tree == nullptr) return;
    const Team* const team = player.Team.Get();
    if (bind) {
        tree->SetVariable("Player", RugbyBase::PlayerRef(&player));
        tree->SetVariable("AnimatorManager", player.PlayerStateManager);
        tree->SetVariable("MovementController",
                          Engine::Ref<PlayerMovementController>(player.GetComponent<PlayerMovementController>()));
        // A player without a team gets an empty match instead of a null dereference. The match is
        // read at the moment of this call, so a team assigned afterwards is not picked up until
        // the variables are bound again.
        tree->SetVariable("Match", team != nullptr ? team->Match : Engine::Ref<Match>());
    } else {
        // Clearing writes empty references under the same names, so the tree lets go of the
        // player, its components and the match.
        tree->SetVariable("Player", RugbyBase::PlayerRef());
        tree->SetVariable("AnimatorManager", Engine::Ref<PlayerAnimatorManager>());
        tree->SetVariable("MovementController", Engine::Ref<PlayerMovementController>());
        tree->SetVariable("Match", Engine::Ref<Match>());
    }
}

// Sets just these two members and leaves the rest of the services as the caller had them.
void ProvidePlayerAI(PlayerServices& services) {
    // The caller owns the returned blackboard. PlayerBlackboard takes its match from the player's
    // team in its constructor and nowhere else, so the team has to be assigned before this hook
    // runs; without it, Resample returns early and the values stay at their defaults.
    services.MakePlayerBlackboard = [](RugbyBase::Player& player) -> std::unique_ptr<IPlayerBlackboard> {
        return std::make_unique<PlayerBlackboard>(player);
    };
    services.BindTreeVariables = &BindPlayerTreeVariables;
}

}  // namespace RugbyBase::PlayerBehavior
