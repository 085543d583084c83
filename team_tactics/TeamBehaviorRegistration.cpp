// Registers the side tree's tasks, enumerations and variable types under their qualified names.
#include <string>

#include "behavior/Registry.h"
#include "team_tactics/TeamBehaviorTasks.h"
#include "team_tactics/TeamTactics.h"

namespace RugbyBase {

namespace {

using namespace TeamBehavior;

// Turns "EndEvent" into "RugbyBase.TeamBehavior.EndEvent". Tree assets store these full names as
// their "type", so changing the prefix or a task's name stops existing trees from loading.
std::string Qualified(const char* name) { return std::string("RugbyBase.TeamBehavior.") + name; }

// Pairs each name with the enumerator whose value is its index: names[2] becomes
// static_cast<E>(2). That is right only while the name table is in enumerator order, starts at
// zero and has no gaps, so an enumerator added in the middle needs its name added at the same
// place.
template <class E, std::size_t N>
std::vector<std::pair<std::string, E>> NamesOf(const std::array<std::string_view, N>& names) {
    std::vector<std::pair<std::string, E>> values;
    for (std::size_t i = 0; i < N; ++i) values.emplace_back(std::string(names[i]), static_cast<E>(i));
    return values;
}

// Makes known the variable types and enumerations that the tasks' fields refer to by name. The
// ones shared with other modules keep the PlayerBehavior, PlayerPosition or stats names, so that
// both sets of tasks can use the same variables; the task-owned Comparison goes under this
// module's prefix.
void RegisterTypes(BT::TaskRegistry& r) {
    using P = PlayerPosition::Position;
    using S = PlayerPosition::Side;
    // Shared with the player tasks; registering again only replaces an identical entry.
    r.RegisterVariableType<TeamRef>("RugbyBase.PlayerBehavior.SharedTeam");
    r.RegisterVariableType<PlayerRef>("RugbyBase.PlayerBehavior.SharedPlayer");
    r.RegisterVariableType<Engine::Ref<Ball>>("RugbyBase.PlayerBehavior.SharedBall");
    r.RegisterVariableType<P>("RugbyBase.PlayerBehavior.SharedPlayerPosition");
    r.RegisterVariableType<S>("RugbyBase.PlayerBehavior.SharedPlayerSide");
    r.RegisterVariableType<std::shared_ptr<PlayerBehavior::BaseEvent>>("RugbyBase.PlayerBehavior.SharedBaseEvent");
    // Looked up by C++ type, not by name. Whichever module registers the enumeration first
    // provides its names, and this block then does nothing, so the module order does not matter as
    // long as both lists agree.
    if (!r.FindEnum(std::type_index(typeid(P)))) {
        // These strings are what a tree writes for a position, such as "Hooker". They are tied to
        // the enumerators by hand, so a new position can be named in a tree only once it is listed
        // here.
        r.RegisterEnum<P>("RugbyBase.PlayerPosition.Position",
                          {{"Prop", P::Prop}, {"Hooker", P::Hooker}, {"Lock", P::Lock}, {"Flanker", P::Flanker},
                           {"Number8", P::Number8}, {"ScrumHalf", P::ScrumHalf}, {"FlyHalf", P::FlyHalf},
                           {"Wing", P::Wing}, {"Centre", P::Centre}, {"FullBack", P::FullBack},
                           {"SecondRow", P::SecondRow}, {"LooseForward", P::LooseForward}, {"StandOff", P::StandOff}});
    }
    if (!r.FindEnum(std::type_index(typeid(S)))) {
        r.RegisterEnum<S>("RugbyBase.PlayerPosition.Side", {{"Left", S::Left}, {"Middle", S::Middle}, {"Right", S::Right}});
    }
    // The names come from the statistics' own table, so a tree can write an event as, for example,
    // "RuckWinPlayer" without a second list to keep in step.
    if (!r.FindEnum(std::type_index(typeid(PlayerStatsEventType)))) {
        r.RegisterEnum<PlayerStatsEventType>("RugbyBase.PlayerStatsEventType",
                                             NamesOf<PlayerStatsEventType>(StatsEventNames<PlayerStatsEventType>::kNames));
    }
    if (!r.FindEnum(std::type_index(typeid(TeamStatsEventType)))) {
        r.RegisterEnum<TeamStatsEventType>("RugbyBase.TeamStatsEventType",
                                           NamesOf<TeamStatsEventType>(StatsEventNames<TeamStatsEventType>::kNames));
    }
    using C = IsPotentialChaserBetter::Comparison;
    // Needs no check for an earlier entry, as the enumeration belongs to a task of this module. A
    // tree that gives a Comparer outside these three names fails to initialise.
    r.RegisterEnum<C>(Qualified("IsPotentialChaserBetter.Comparison"),
                      {{"DistanceToBallBounce", C::DistanceToBallBounce},
                       {"EstimatedTimeToBallIntercept", C::EstimatedTimeToBallIntercept},
                       {"EstimatedCostToBallIntercept", C::EstimatedCostToBallIntercept}});
}

// The selection tasks write their picks into shared variables, and the two IsPotential tasks then
// compare such a pick with the player in the role. A tree that uses one of a pair normally names
// the other too, so they are kept together.
void RegisterSelectionTasks(BT::TaskRegistry& r) {
    r.Register<GetBestBallChaser>(Qualified("GetBestBallChaser"));
    r.Register<GetBestSupportingPlayers>(Qualified("GetBestSupportingPlayers"));
    r.Register<GetBestTackleChasers>(Qualified("GetBestTackleChasers"));
    r.Register<GetBestTracker>(Qualified("GetBestTracker"));
    r.Register<IsPotentialChaserBetter>(Qualified("IsPotentialChaserBetter"));
    r.Register<IsPotentialTrackerBetter>(Qualified("IsPotentialTrackerBetter"));
}

void RegisterConditionals(BT::TaskRegistry& r) {
    r.Register<CompareControlledPlayerValid>(Qualified("CompareControlledPlayerValid"));
    r.Register<ComparePossession>(Qualified("ComparePossession"));
    r.Register<ComparePossessionEntering22>(Qualified("ComparePossessionEntering22"));
    r.Register<ComparePossessionEnteringInGoal>(Qualified("ComparePossessionEnteringInGoal"));
    r.Register<CompareUserControlled>(Qualified("CompareUserControlled"));
}

void RegisterLookups(BT::TaskRegistry& r) {
    r.Register<GetPossessionTeam>(Qualified("GetPossessionTeam"));
    r.Register<GetNonPossessionTeam>(Qualified("GetNonPossessionTeam"));
    r.Register<GetOpposingTeam>(Qualified("GetOpposingTeam"));
    r.Register<GetTeamFromPlayer>(Qualified("GetTeamFromPlayer"));
    r.Register<GetDefensiveTeamFromPosition>(Qualified("GetDefensiveTeamFromPosition"));
    r.Register<GetTeamHeading>(Qualified("GetTeamHeading"));
    r.Register<GetPlayerInPosition>(Qualified("GetPlayerInPosition"));
    // Each string is the key a tree uses in "fields", and the member pointer says where its value
    // goes. A member can be renamed freely as long as the string stays; changing the string breaks
    // the trees that use it.
    r.Register<GetPlayerEventCount>(Qualified("GetPlayerEventCount"))
        .Field("Team", &GetPlayerEventCount::Team)
        .Field("EventType", &GetPlayerEventCount::EventType)
        .Field("Value", &GetPlayerEventCount::Value);
    r.Register<GetTeamEventCount>(Qualified("GetTeamEventCount"));
    r.Register<GetRandomFormation>(Qualified("GetRandomFormation"));
    r.Register<GetKickToGoalDefendFormation>(Qualified("GetKickToGoalDefendFormation"));
    // The three multiplying tasks differ only in the operand's type, and the operand's field is
    // named after that type: "Float", "Vector2" or "Vector3". A field copied from one to another
    // without its new name will not match.
    r.Register<MultiplyByTeamHeadingFloat>(Qualified("MultiplyByTeamHeadingFloat"))
        .Field("Team", &MultiplyByTeamHeadingFloat::Team)
        .Field("Float", &MultiplyByTeamHeadingFloat::Float)
        .Field("StoreResult", &MultiplyByTeamHeadingFloat::StoreResult);
    r.Register<MultiplyByTeamHeadingVector2>(Qualified("MultiplyByTeamHeadingVector2"))
        .Field("Team", &MultiplyByTeamHeadingVector2::Team)
        .Field("Vector2", &MultiplyByTeamHeadingVector2::Vector2)
        .Field("StoreResult", &MultiplyByTeamHeadingVector2::StoreResult);
    r.Register<MultiplyByTeamHeadingVector3>(Qualified("MultiplyByTeamHeadingVector3"))
        .Field("Team", &MultiplyByTeamHeadingVector3::Team)
        .Field("Vector3", &MultiplyByTeamHeadingVector3::Vector3)
        .Field("StoreResult", &MultiplyByTeamHeadingVector3::StoreResult);
}

void RegisterFormationTasks(BT::TaskRegistry& r) {
    r.Register<IsAtFormationPositions>(Qualified("IsAtFormationPositions"));
    r.Register<MoveToFixedFormationPositions>(Qualified("MoveToFixedFormationPositions"));
    r.Register<StopFixedFormationPositions>(Qualified("StopFixedFormationPositions"));
    r.Register<SetKickOffFormationForIntro>(Qualified("SetKickOffFormationForIntro"));
    r.Register<ResetPlayers>(Qualified("ResetPlayers"));
    r.Register<SetControlledPlayer>(Qualified("SetControlledPlayer"));
    r.Register<UpdateTeamSkipPositions>(Qualified("UpdateTeamSkipPositions"));
    r.Register<ClearTeamSkipPositions>(Qualified("ClearTeamSkipPositions"));
}

void RegisterEventTasks(BT::TaskRegistry& r) {
    r.Register<EndDowned>(Qualified("EndDowned"));
    r.Register<EndEvent>(Qualified("EndEvent"));
    // ExitEvent is the event that gets fired, while EventName only selects the players: those in
    // whom that event is active.
    r.Register<FireEventOnPlayer>(Qualified("FireEventOnPlayer"))
        .Field("Team", &FireEventOnPlayer::Team)
        .Field("EventName", &FireEventOnPlayer::EventName)
        .Field("ExitEvent", &FireEventOnPlayer::ExitEvent);
    r.Register<FireMessageOnTeam>(Qualified("FireMessageOnTeam"));
    r.Register<FireInfringementMessageOnTeam>(Qualified("FireInfringementMessageOnTeam"));
}

}  // namespace

// Fills the registry against which tree assets resolve their type names, so it has to run before
// such an asset is initialised. Types go in ahead of the tasks whose fields use them. A new group
// of tasks needs its call here to take effect.
void RegisterTeamBehavior(BT::TaskRegistry& registry) {
    RegisterTypes(registry);
    RegisterSelectionTasks(registry);
    RegisterConditionals(registry);
    RegisterLookups(registry);
    RegisterFormationTasks(registry);
    RegisterEventTasks(registry);
}

}  // namespace RugbyBase
