/*
 * Implements the director tree's tasks. Each OnUpdate here takes its director or flag from a bound
 * variable at the moment it runs, makes its calls and turns the outcome into a task status. A null
 * director is tolerated throughout, but with two results: conditions and tasks that report the
 * director's answer fail, while tasks that only give an order still succeed. Two tasks do more
 * than that: one posts a starting score as ordinary score messages through the match's messenger,
 * the other measures time until the players arrive. The registration at the end ties the classes
 * and enum values to the names used in tree text, so it has to run before such a tree is loaded.
 */
#include "match/DirectorBehaviorTasks.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Random.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "match/Messages.h"
#include "match/Messenger.h"

namespace RugbyBase::DirectorBehavior {

namespace {

BT::TaskStatus ResultOf(const bool ok) { return ok ? BT::TaskStatus::Success : BT::TaskStatus::Failure; }

// Walks from director to match to match data and gives null as soon as one link is missing, or
// when the chosen side has no record. The pointer is borrowed from the match data, so use it at
// once and don't keep it.
const IMatchTeamData* TeamRecord(const RugbyBase::Director* director, const bool home) {
    const RugbyBase::Match* const match = director ? director->Match.Get() : nullptr;
    const MatchData* const data = match ? match->MatchData.get() : nullptr;
    if (!data) return nullptr;
    return home ? data->HomeTeam.get() : data->AwayTeam.get();
}

// A missing record counts as a side that doesn't perform, so callers need no null checks of their
// own.
bool PerformsHaka(const RugbyBase::Director* director, const bool home) {
    const IMatchTeamData* const record = TeamRecord(director, home);
    return record && record->GetPerformsHaka();
}

// Posts `count` messages of that name from the side's active player at `index`, clamped to
// the side's active players; nothing when the side has none.
void PostScores(const RugbyBase::Match& match, const IMatchTeam& team, const int32_t index, const char* name,
                const int32_t count) {
    // The count must be known to be positive before the clamp: with no active players the upper
    // bound would be -1, below the lower bound 0, which std::clamp does not allow. With three
    // active players, index 9 becomes 2.
    const int32_t active = team.GetActivePlayerCount();
    if (count <= 0 || active <= 0 || !match.Messenger) return;
    const PlayerRef player = team.GetActivePlayerAt(std::clamp(index, 0, active - 1));
    for (int32_t i = 0; i < count; ++i) {
        // A new message is built for every score, so a listener that keeps one never sees it
        // change when the next is posted.
        auto message = std::make_shared<MatchBehavior::BaseMessage>(std::string(name));
        message->ReferencePlayer = player;
        message->ReferenceTeam = team.GetTeamRef();
        match.Messenger->InvokeMessage(player, message);
    }
}

// Posts one side's score in a fixed order: tries, penalties, conversions, drop goals. One player
// is drawn for the side and scores all its tries; the three kinds of kick come from the kicker's
// index. A count of zero posts nothing.
void PostInitialScore(const RugbyBase::Match& match, const TeamRef& side, const TeamInitialState& state) {
    // The try scorer is drawn for every side, also when it scored no try, so draws stay in step.
    const int32_t tryScorer = Engine::Random::Range(0, 14);
    const IMatchTeam* const team = side.Interface();
    if (!team) return;
    // An index into the active players, not a shirt number or an identity. On a side with fewer
    // than ten active players PostScores clamps it to the last one.
    constexpr int32_t kKicker = 9;
    PostScores(match, *team, tryScorer, "ScoreTry", state.TryCount);
    PostScores(match, *team, kKicker, "ScorePenalty", state.PenaltyGoalCount);
    PostScores(match, *team, kKicker, "ScoreConversion", state.ConversionCount);
    PostScores(match, *team, kKicker, "ScoreDropGoal", state.DropGoalCount);
}

}  // namespace

// ---- [Conditions]

BT::TaskStatus CanSkipPositions::OnUpdate() {
    const RugbyBase::Director* const director = Director.Value().Get();
    return ResultOf(director && director->AnySkipMovementAvailable());
}

// Reads the flag and lowers it in the same update, so one press lets just one branch through: the
// next check fails until something sets the variable again.
BT::TaskStatus TestAndClearSkipPressed::OnUpdate() {
    if (!SkipStatus.Value()) return BT::TaskStatus::Failure;
    SkipStatus.SetValue(false);
    return BT::TaskStatus::Success;
}

BT::TaskStatus TestMatchType::OnUpdate() {
    const RugbyBase::Director* const director = Director.Value().Get();
    const RugbyBase::Match* const match = director ? director->Match.Get() : nullptr;
    // A missing match or missing match data fails like a different type does, so a failure alone
    // doesn't prove that the type differs.
    return ResultOf(match && match->MatchData && match->MatchData->MatchType() == TypeToCompare);
}

BT::TaskStatus WillTeamPerformHaka::OnUpdate() {
    const RugbyBase::Director* const director = Director.Value().Get();
    switch (TeamToCheck) {
        case HakaTeam::HomeTeam: return ResultOf(PerformsHaka(director, true));
        case HakaTeam::AwayTeam: return ResultOf(PerformsHaka(director, false));
        // One performing side is enough, and the away record is read only when the home side
        // doesn't perform.
        case HakaTeam::EitherTeam: return ResultOf(PerformsHaka(director, true) || PerformsHaka(director, false));
    }
    // Reached only by a value outside the enum, for instance 9 cast to HakaTeam.
    return BT::TaskStatus::Failure;
}

// ---- [Actions]

BT::TaskStatus PerformHaka::OnUpdate() {
    // Success means the order was given or there was no director to give it to. A tree can't use
    // this result to find out whether a haka takes place.
    if (RugbyBase::Director* const director = MatchDirector.Value().Get()) director->SetTeamsToPerformHaka();
    return BT::TaskStatus::Success;
}

BT::TaskStatus ResetAllPlayers::OnUpdate() {
    if (RugbyBase::Director* const director = MatchDirector.Value().Get()) director->ResetAllPlayers(true);
    return BT::TaskStatus::Success;
}

// Without a match, its data or an initial state, nothing is posted and the task still succeeds, so
// a tree can run it for matches that begin at nil-nil too.
void SetInitialState::OnStart() {
    const RugbyBase::Match* const match = Match.Value().Get();
    if (!match || !match->MatchData || !match->MatchData->InitialState) return;
    const MatchInitialState& state = *match->MatchData->InitialState;
    // Has to be read before the posting, which can itself fill the queue. If messages were already
    // waiting, the queue is left as it is, because clearing would drop those along with the ones
    // for the starting score. True also without rules, hence the second check of Rules below.
    const bool nothingQueued = !match->Rules || !match->Rules->HasQueuedMessages();
    // Home goes first. Each call makes one random draw, so swapping the two calls would give the
    // sides each other's try scorer index for the same seed.
    PostInitialScore(*match, match->HomeTeam, state.HomeTeamInitialState);
    PostInitialScore(*match, match->AwayTeam, state.AwayTeamInitialState);
    // The starting score is counted as it is posted; the laws must not restart play for it
    // (a conversion, a kick-off to the side that conceded, a replay of the try), or the match
    // would not begin at the restart its initial state gives.
    if (nothingQueued && match->Rules) match->Rules->ClearMessages();
}

BT::TaskStatus SetMatchDirectorState::OnUpdate() {
    if (RugbyBase::Director* const director = MatchDirector.Value().Get()) director->SetHighLevelState(HighLevelStateToSet);
    return BT::TaskStatus::Success;
}

BT::TaskStatus SetPlayersDestination::OnUpdate() {
    RugbyBase::Director* const director = Director.Value().Get();
    // The destination is set first, and a refusal ends the task before any skip positions are
    // stored.
    if (!director || !director->SetPlayersDestination(Destination)) return BT::TaskStatus::Failure;
    // The answer of this call is dropped: the task succeeds once the players have their
    // destination, even if no skip positions could be stored for it.
    if (SetSkipPositions) director->SetPlayerSkipPositions(Destination);
    return BT::TaskStatus::Success;
}

BT::TaskStatus SetPlayersPositions::OnUpdate() {
    RugbyBase::Director* const director = Director.Value().Get();
    return ResultOf(director && director->SetPlayersAbsolutePositions(Position));
}

BT::TaskStatus SkipPlayersToDestination::OnUpdate() {
    RugbyBase::Director* const director = Director.Value().Get();
    // Storing comes first because the jump below reads what was stored. When the destination can't
    // be stored, as with NoDestination, the task fails here and nobody is moved.
    if (!director || !director->SetPlayerSkipPositions(Destination.Value())) return BT::TaskStatus::Failure;
    return ResultOf(director->SetPlayersAbsolutePositions(DirectorPlayerAbsolutePosition::SkipToStoredDestination));
}

BT::TaskStatus StadiumCommand::OnUpdate() {
    RugbyBase::Director* const director = Director.Value().Get();
    // A known command succeeds even without a director; the Failure after the switch is for values
    // that match neither case.
    switch (Command) {
        case DirectorStadiumCommand::OpenTunnelGate:
            if (director) director->ControlTunnelGate(true);
            return BT::TaskStatus::Success;
        case DirectorStadiumCommand::CloseTunnelGate:
            if (director) director->ControlTunnelGate(false);
            return BT::TaskStatus::Success;
    }
    return BT::TaskStatus::Failure;
}

BT::TaskStatus StorePlayersSkipPositions::OnUpdate() {
    RugbyBase::Director* const director = Director.Value().Get();
    // Only stores the positions; the players stay where they are until a later task moves them
    // there.
    return ResultOf(director && director->SetPlayerSkipPositions(Destination));
}

BT::TaskStatus WaitPlayersAtDestination::OnUpdate() {
    const RugbyBase::Director* const director = Director.Value().Get();
    // Arrival is tested before the clock, so players who arrive on the very frame that passes the
    // limit still give Success. Without a director the task doesn't fail at once but runs until
    // the timeout.
    if (director && director->AllPlayersReachedDestination(Destination.Value())) return BT::TaskStatus::Success;
    _elapsedTime += DeltaTime();
    // The limit must be exceeded, not just reached: with Timeout 1.0, an elapsed time of exactly
    // 1.0 is still Running.
    return _elapsedTime > Timeout ? BT::TaskStatus::Failure : BT::TaskStatus::Running;
}

// ---- [Registration]

void RegisterDirectorBehavior(BT::TaskRegistry& registry) {
    // Brings in the match vocabulary as well, so a tree that mixes both kinds of task, or declares
    // a SharedMatch variable, needs only this one registration call.
    MatchBehavior::RegisterMatchBehavior(registry);
    // These strings are what tree text refers to, and nothing ties them to the C++ names. Renaming
    // a class leaves existing trees working; changing its string here breaks the trees that use
    // it.
    const std::string ns = "RugbyBase.DirectorBehavior.";
    using S = DirectorState::HighLevelState;
    // Listed by name so that tree text can write a value as a word, such as "Haka" for a
    // destination. A new enumerator needs its own pair here before a tree can name it. Enums
    // declared outside this namespace are registered without the prefix.
    registry.RegisterEnum<S>("RugbyBase.DirectorState.HighLevelState",
                             {{"Uninitialised", S::Uninitialised}, {"PreMatchIntro", S::PreMatchIntro},
                              {"PreMatchPlayersRunOut", S::PreMatchPlayersRunOut}, {"NationalAnthem", S::NationalAnthem},
                              {"PreMatchPreHaka", S::PreMatchPreHaka}, {"PreMatchPerformHaka", S::PreMatchPerformHaka},
                              {"MatchInPlay", S::MatchInPlay}, {"HalfTime", S::HalfTime},
                              {"HalfTimeRestart", S::HalfTimeRestart}, {"FullTime", S::FullTime},
                              {"Replay", S::Replay}, {"DirectorEnded", S::DirectorEnded}});
    using D = DirectorPlayerDestination;
    registry.RegisterEnum<D>("RugbyBase.DirectorPlayerDestination",
                             {{"NoDestination", D::NoDestination}, {"PreKickOffWarmup", D::PreKickOffWarmup},
                              {"PreAnthemWarmup", D::PreAnthemWarmup}, {"AnthemLineup", D::AnthemLineup},
                              {"ReturnToTunnel", D::ReturnToTunnel}, {"Haka", D::Haka}});
    using P = DirectorPlayerAbsolutePosition;
    registry.RegisterEnum<P>("RugbyBase.DirectorPlayerAbsolutePosition",
                             {{"SkipToStoredDestination", P::SkipToStoredDestination}, {"LineupInTunnel", P::LineupInTunnel}});
    using H = WillTeamPerformHaka::HakaTeam;
    registry.RegisterEnum<H>(ns + "WillTeamPerformHaka.HakaTeam",
                             {{"HomeTeam", H::HomeTeam}, {"AwayTeam", H::AwayTeam}, {"EitherTeam", H::EitherTeam}});
    using C = StadiumCommand::DirectorStadiumCommand;
    registry.RegisterEnum<C>(ns + "StadiumCommand.DirectorStadiumCommand",
                             {{"OpenTunnelGate", C::OpenTunnelGate}, {"CloseTunnelGate", C::CloseTunnelGate}});

    registry.RegisterVariableType<Engine::Ref<RugbyBase::Director>>(ns + "SharedDirector");
    registry.RegisterVariableType<DirectorState>(ns + "SharedDirectorState");
    registry.RegisterVariableType<DirectorPlayerDestination>(ns + "SharedDirectorPlayerDestination");

    // One line for each task class in the header; a class added there can't be named in tree text
    // until it has a line here.
    registry.Register<CanSkipPositions>(ns + "CanSkipPositions");
    registry.Register<TestAndClearSkipPressed>(ns + "TestAndClearSkipPressed");
    registry.Register<TestMatchType>(ns + "TestMatchType");
    registry.Register<WillTeamPerformHaka>(ns + "WillTeamPerformHaka");
    registry.Register<ClearSkipPressed>(ns + "ClearSkipPressed");
    registry.Register<PerformHaka>(ns + "PerformHaka");
    registry.Register<ResetAllPlayers>(ns + "ResetAllPlayers");
    registry.Register<SetInitialState>(ns + "SetInitialState");
    registry.Register<SetMatchDirectorState>(ns + "SetMatchDirectorState");
    registry.Register<SetPlayersDestination>(ns + "SetPlayersDestination");
    registry.Register<SetPlayersPositions>(ns + "SetPlayersPositions");
    registry.Register<SkipPlayersToDestination>(ns + "SkipPlayersToDestination");
    registry.Register<StadiumCommand>(ns + "StadiumCommand");
    registry.Register<StorePlayersSkipPositions>(ns + "StorePlayersSkipPositions");
    registry.Register<WaitPlayersAtDestination>(ns + "WaitPlayersAtDestination");
}

}  // namespace RugbyBase::DirectorBehavior
