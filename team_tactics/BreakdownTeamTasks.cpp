// The side tree's breakdown and set-piece tasks and their registration.
#include "team_tactics/BreakdownTeamTasks.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "behavior/Registry.h"
#include "engine/Random.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/MatchRules.h"
#include "match/Statistics.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBlackboard.h"
#include "players/Player.h"
#include "players/Team.h"
#include "team_tactics/Maul.h"

// A playing slot in an asset: {"Position": "Prop", "Side": "Left"} (Side defaults to Middle).
template <>
struct BT::ValueParser<RugbyBase::PlayerPosition> {
    // Unknown keys are refused, so a misspelt "Side" is reported instead of quietly becoming
    // Middle. The position is written before the side is parsed, so a failed parse can leave the
    // output half filled.
    static bool Parse(const nlohmann::json& json, RugbyBase::PlayerPosition& out, BT::PrepareContext& context) {
        if (!json.is_object()) return context.Fail("expected an object with \"Position\" and \"Side\"");
        for (const auto& [key, value] : json.items()) {
            if (key != "Position" && key != "Side") return context.Fail("unknown field \"" + key + "\" of a playing slot");
        }
        if (!json.contains("Position")) return context.Fail("a playing slot needs a \"Position\"");
        if (!BT::ParseValue(json["Position"], out.PositionValue, context)) return false;
        // The default is set before the optional key is read, so an output object that already
        // held a side does not keep it.
        out.SideValue = RugbyBase::PlayerPosition::Side::Middle;
        return !json.contains("Side") || BT::ParseValue(json["Side"], out.SideValue, context);
    }
};

namespace RugbyBase::TeamBehavior {

namespace {

using BT::TaskStatus;
using EventPtr = std::shared_ptr<PlayerBehavior::BaseEvent>;

TaskStatus Result(const bool success) { return success ? TaskStatus::Success : TaskStatus::Failure; }

// Yields null when there is no match, no current breakdown or one of another kind, which lets the
// tasks below test all three cases at once.
template <class Kind>
Kind* CurrentKind(const RugbyBase::Match* const match) {
    return dynamic_cast<Kind*>(CurrentContestedBreakdown(match));
}

// Posts a clone of the event in the player's current-event slot (or its next-event slot).
void Post(const Player* const player, const EventPtr& event, const bool asNext = false) {
    PlayerAI* const ai = PlayerAIOf(player);
    // An unset event is allowed: the caller's allocation still counts and the player simply hears
    // nothing.
    if (ai == nullptr || !event) return;
    if (asNext) {
        // Each player gets his own clone because callers go on changing the shared event, for
        // example its ReferencePosition, for the next player.
        ai->FireNextEvent(event->Clone());
    } else {
        ai->FireEvent(event->Clone());
    }
}

// A player qualifies when he has an AI that can interact and is not already in the breakdown. With
// no breakdown the last condition falls away. The const_cast serves only to build the reference
// for the query.
bool Qualifies(const Player* const player, const ContestedBreakdown* const breakdown) {
    if (player == nullptr) return false;
    const PlayerAI* const ai = PlayerAIOf(player);
    if (ai == nullptr || !ai->CanInteract()) return false;
    return breakdown == nullptr || !breakdown->IsPlayerInvolvedInBreakdown(Engine::Ref<Player>(const_cast<Player*>(player)));
}

float DistanceToBall(const Player* const player) {
    const PlayerBlackboard* const blackboard = BlackboardOf(player);
    // Without a blackboard the distance is infinite, so such a player fails any finite limit.
    return blackboard != nullptr ? blackboard->DistanceToBall() : std::numeric_limits<float>::infinity();
}

// Walks the side's players nearest the ball first; stops when visit returns true.
template <class Visit>
void ForEachByBallDistance(const Team& team, Visit&& visit) {
    // Without a side blackboard nobody is visited, and the caller's result stays empty.
    const ITeamBlackboard* const blackboard = team.ActiveBlackboard.get();
    if (blackboard == nullptr) return;
    for (int32_t i = 0; i < blackboard->BallDistancePlayerCount(); ++i) {
        if (visit(blackboard->GetPlayerByBallDistanceOrder(i))) return;
    }
}

// Fills the shared event before it is cloned, so every clone posted afterwards carries the ball
// and its carrier. With no ball the carrier is cleared, so none is left over from an earlier use.
void WriteBallAndCarrier(const EventPtr& event, const RugbyBase::Match* const match) {
    if (!event || match == nullptr) return;
    event->ReferenceBall = match->Ball;
    event->ReferencePlayer = match->Ball ? match->Ball->PossessionPlayer() : PlayerRef();
}

// Common body of the maul and ruck limit tasks, which differ only in the pair of ranges that pick
// takes out. The limits belong to the side's allocated half-back, so until there is one the task
// fails and leaves all four outputs as they were.
template <class Limits>
TaskStatus WriteAILimits(const RugbyBase::Match* const match, const Engine::Ref<Team>& team, const Limits& pick,
                         const BT::SharedInt& minimumPlayers, const BT::SharedInt& maximumPlayers,
                         const BT::SharedFloat& minimumWait, const BT::SharedFloat& maximumWait) {
    const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(match);
    if (breakdown == nullptr) return TaskStatus::Failure;
    const Engine::Ref<Player> halfBack = breakdown->GetAllocatedHalfBack(team);
    if (!halfBack) return TaskStatus::Failure;
    // The pair is unpacked by position: player counts first, waiting times second.
    const auto [players, wait] = pick(BreakdownLimitsOf(halfBack.Get()));
    minimumPlayers.SetValue(players.MinimumValue);
    maximumPlayers.SetValue(players.MaximumValue);
    minimumWait.SetValue(wait.MinimumValue);
    maximumWait.SetValue(wait.MaximumValue);
    return TaskStatus::Success;
}

}  // namespace

// Null covers no match, no current breakdown, and a current one that is not contested.
ContestedBreakdown* CurrentContestedBreakdown(const RugbyBase::Match* const match) {
    return match != nullptr ? dynamic_cast<ContestedBreakdown*>(match->CurrentBreakdown.get()) : nullptr;
}

// Passes null through, so a lookup can be chained from an unset team without a check at each step.
RugbyBase::Match* MatchOfTeam(const RugbyBase::Team* const team) { return team != nullptr ? team->Match.Get() : nullptr; }

// ---- [Allocation]

TaskStatus AddToBreakdown::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    const Engine::Ref<Player>& responder = Responder.Value();
    if (match == nullptr || !responder) return TaskStatus::Failure;
    // The flag chooses between the breakdown being played and the one readied for later, so a tree
    // can fill a maul before it starts.
    auto* const breakdown = dynamic_cast<ContestedBreakdown*>(
        CurrentBreakdown ? match->CurrentBreakdown.get() : match->PotentialFutureBreakdown.get());
    if (breakdown == nullptr) return TaskStatus::Failure;
    // A refusal by the breakdown becomes Failure, unlike in AddToBreakdownSpecific, which goes on.
    return Result(HalfBack ? breakdown->AllocateHalfBack(responder) : breakdown->AllocatePlayerToBreakdown(responder));
}

// Fills a side in three steps: the listed slots, then spare places from the active list, then a
// half-back. The order matters, since the later steps pass over players whom the earlier ones have
// taken. It succeeds even if the side is still short at the end.
TaskStatus AddToBreakdownSpecific::OnUpdate() {
    RugbyBase::Team* const team = Team.Value().Get();
    if (team == nullptr) return TaskStatus::Failure;
    // The match may be left unset, in which case the team's own match is used.
    ContestedBreakdown* const breakdown = CurrentContestedBreakdown(Match.Value() ? Match.Value().Get() : MatchOfTeam(team));
    if (breakdown == nullptr) return TaskStatus::Failure;
    const Engine::Ref<RugbyBase::Team> side(team);
    // On a side that is already full the task ends here, so running it again posts no second round
    // of events.
    if (breakdown->IsFull(side)) return TaskStatus::Success;
    for (const PlayerPosition& slot : TypicalPositions) {
        Player* const player = team->GetActivePlayer(slot.PositionValue, slot.SideValue);
        // A slot nobody active plays is skipped, and the place it leaves open can go to a spare
        // player below.
        if (player == nullptr) continue;
        breakdown->AllocatePlayerToBreakdown(Engine::Ref<Player>(player));  // refused or not, the event goes out
        // The event goes to the next-event slot, not the current one.
        Post(player, Event.Value(), true);
    }
    // Spare slots from every second entry of the active list.
    const int32_t count = team->GetActivePlayerCount();
    // With 15 active players this looks at entries 0, 2, 4 and so on to 14, eight candidates at
    // most, and stops as soon as the side is full.
    for (int32_t i = 0; i < count && !breakdown->IsFull(side); i += 2) {
        const Engine::Ref<Player> player = team->GetActivePlayerAt(i);
        if (!player || breakdown->IsPlayerInvolvedInBreakdown(player)) continue;
        breakdown->AllocatePlayerToBreakdown(player);
        Post(player.Get(), Event.Value(), true);
    }
    // The scrum-half is preferred, then the fly-half, and failing both the first active player who
    // is not in the breakdown.
    Player* halfBack = team->GetActivePlayer(PlayerPosition::Position::ScrumHalf, PlayerPosition::Side::Middle);
    if (halfBack == nullptr) halfBack = team->GetActivePlayer(PlayerPosition::Position::FlyHalf, PlayerPosition::Side::Middle);
    for (int32_t i = 0; halfBack == nullptr && i < count; ++i) {
        const Engine::Ref<Player> player = team->GetActivePlayerAt(i);
        if (player && !breakdown->IsPlayerInvolvedInBreakdown(player)) halfBack = player.Get();
    }
    if (halfBack != nullptr) {
        breakdown->AllocateHalfBack(Engine::Ref<Player>(halfBack));
        Post(halfBack, HalfBackEvent.Value(), true);
    }
    return TaskStatus::Success;
}

// Walks the side nearest the ball first and takes the first qualifying forward within the
// preference distance, else the nearest qualifying player of any position. A forward at 6 is thus
// preferred to a back at 3 if the preference distance is at least 6; if it is 5, the back goes.
TaskStatus GetBestBreakdownResponder::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    Engine::Ref<Player> chosen;
    if (team != nullptr) {
        const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(MatchOfTeam(team));
        Player* nearest = nullptr;
        ForEachByBallDistance(*team, [&](Player* const player) {
            if (!Qualifies(player, breakdown)) return false;
            // Remembered as the fallback while the walk goes on looking for a forward.
            if (nearest == nullptr) nearest = player;
            if (PlayerPositionExtensions::IsForwardPosition(player->PlayerPosition) &&
                DistanceToBall(player) <= kForwardPreferenceDistance) {
                chosen = player;
                return true;
            }
            return false;
        });
        if (!chosen && nearest != nullptr) chosen = nearest;
    }
    // Written even when empty, so a choice from an earlier run is not used again. Success
    // therefore does not promise a player; AddToBreakdown fails on an empty one.
    Responder.SetValue(chosen);
    return TaskStatus::Success;
}

// Tries the scrum-half, then the fly-half, each within the allowed distance of the breakdown.
// Failing both, it takes the back nearest the ball, and last the nearest qualifying player. The
// distance limit applies to the first two only.
TaskStatus GetBestHalfBack::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    Engine::Ref<Player> chosen;
    if (team != nullptr) {
        const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(MatchOfTeam(team));
        const auto closeEnough = [&](const Player* const player) {
            // Without a breakdown there is nothing to measure from, so both named positions are
            // passed over and the walk by ball distance decides.
            return breakdown != nullptr && Qualifies(player, breakdown) &&
                   Engine::Vector2::Distance(player->PitchPosition(), breakdown->CurrentPosition) <
                       MaxDistanceFromBreakdown.Value();
        };
        using P = PlayerPosition::Position;
        for (const P position : {P::ScrumHalf, P::FlyHalf}) {
            Player* const player = team->GetActivePlayer(position, PlayerPosition::Side::Middle);
            if (!chosen && closeEnough(player)) chosen = player;
        }
        Player* firstQualifying = nullptr;
        if (!chosen) {
            ForEachByBallDistance(*team, [&](Player* const player) {
                if (!Qualifies(player, breakdown)) return false;
                // Kept in case the side has no qualifying back at all.
                if (firstQualifying == nullptr) firstQualifying = player;
                if (!PlayerPositionExtensions::IsBackPosition(player->PlayerPosition)) return false;
                chosen = player;
                return true;
            });
        }
        if (!chosen && firstQualifying != nullptr) chosen = firstQualifying;
    }
    HalfBack.SetValue(chosen);
    return TaskStatus::Success;
}

// Brings the players already caught up in a standing tackle or a lineout into the current maul,
// and posts each the engage event with his own place. It succeeds even when there is no team or
// maul, or nobody to gather.
TaskStatus TransitionToMaul::OnUpdate() {
    RugbyBase::Team* const team = Team.Value().Get();
    RugbyBase::Match* const match = MatchOfTeam(team);
    const EventPtr& event = Event.Value();
    WriteBallAndCarrier(event, match);
    ContestedBreakdown* const maul = CurrentContestedBreakdown(match);
    if (team == nullptr || maul == nullptr) return TaskStatus::Success;
    // Matched against the active events by exact name, so an event renamed elsewhere must be
    // renamed here too.
    static constexpr std::array<std::string_view, 4> kGathered = {"StandingTackle", "StandingTackled", "BeginLineout",
                                                                  "ExitLineout"};
    for (int32_t i = 0; i < team->GetActivePlayerCount(); ++i) {
        const Engine::Ref<Player> player = team->GetActivePlayerAt(i);
        const PlayerAI* const ai = PlayerAIOf(player.Get());
        // A player on the ground is left out even if one of these events is still active.
        if (ai == nullptr || ai->IsDowned()) continue;
        bool gathered = false;
        for (const std::string_view name : kGathered) gathered = gathered || ai->IsEventActive(name);
        if (!gathered) continue;
        maul->AllocatePlayerToBreakdown(player);
        // The place is asked for after the allocation, and written before Post clones the event
        // for this player.
        if (event) event->ReferencePosition = maul->GetPlayerPosition(player);
        player->SetActionUnavailable(Player::InputActions::Offload);
        Post(player.Get(), event);
    }
    return TaskStatus::Success;
}

// ---- [Results and look-ups]

TaskStatus GetBreakdownHalfBack::OnUpdate() {
    const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(MatchOfTeam(Team.Value().Get()));
    const Engine::Ref<Player> halfBack = breakdown != nullptr ? breakdown->GetAllocatedHalfBack(Team.Value()) : PlayerRef();
    Responder.SetValue(halfBack);
    // Running while no half-back is allocated, and also while there is no breakdown, so a tree can
    // wait here; the output stays empty meanwhile.
    return halfBack ? TaskStatus::Success : TaskStatus::Running;
}

// Gives the side's first player near the breakdown. The output is empty, still with Success, when
// there is no breakdown.
TaskStatus GetBreakdownImmediateWinner::OnUpdate() {
    const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(MatchOfTeam(Team.Value().Get()));
    Responder.SetValue(breakdown != nullptr ? breakdown->GetFirstNearPlayer(Team.Value()) : PlayerRef());
    return TaskStatus::Success;
}

// Success means only that a contested breakdown is current, not that it has been decided.
TaskStatus GetBreakdownLosingTeam::OnUpdate() {
    const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(Match.Value().Get());
    if (breakdown == nullptr) return TaskStatus::Failure;
    Team.SetValue(breakdown->LosingTeam());
    return TaskStatus::Success;
}

// While the contest is open WinningTeam is empty, and that empty value is passed on with Success,
// so a reader of the output must test it.
TaskStatus GetBreakdownWinningTeam::OnUpdate() {
    const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(Match.Value().Get());
    if (breakdown == nullptr) return TaskStatus::Failure;
    Team.SetValue(breakdown->WinningTeam);
    return TaskStatus::Success;
}

// The lambda must return players first and wait second, the order in which WriteAILimits unpacks
// them.
TaskStatus GetMaulAILimits::OnUpdate() {
    return WriteAILimits(
        Match.Value().Get(), Team.Value(),
        [](const BreakdownLimits& l) { return std::pair(l.MaulPlayersToAddRandomRange, l.MaulWaitForAddRandomRange); },
        MinimumPlayersToAdd, MaximumPlayersToAdd, MinimumWaitForAdd, MaximumWaitForAdd);
}

TaskStatus GetRuckAILimits::OnUpdate() {
    return WriteAILimits(
        Match.Value().Get(), Team.Value(),
        [](const BreakdownLimits& l) { return std::pair(l.RuckPlayersToAddRandomRange, l.RuckWaitForAddRandomRange); },
        MinimumPlayersToAdd, MaximumPlayersToAdd, MinimumWaitForAdd, MaximumWaitForAdd);
}

// The difference is seen from the given team: 10 points against 17 gives -7. Without rules or a
// team it is 0, which reads the same as a level score.
TaskStatus GetScoreDifference::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Team* const team = Team.Value().Get();
    const MatchRules* const rules = match != nullptr ? match->Rules.Get() : nullptr;
    if (rules == nullptr || team == nullptr) {
        Difference.SetValue(0);
        return TaskStatus::Success;
    }
    Difference.SetValue(rules->GetScore(Team.Value()) - rules->GetScore(TeamRef(team->OpposingTeam())));
    return TaskStatus::Success;
}

// A missing team or missing stats counts as no power, so the result is then the other side's power
// alone, negative if the missing one is the given team.
TaskStatus GetScrumPowerDifference::OnUpdate() {
    const auto powerOf = [](const RugbyBase::Team* const team) {
        const TeamStats* const stats = team != nullptr ? team->TeamStats.Get() : nullptr;
        return stats != nullptr ? stats->PredictedScrumWeightPower() : 0.0f;
    };
    const RugbyBase::Team* const team = Team.Value().Get();
    Value.SetValue(powerOf(team) - powerOf(team != nullptr ? team->OpposingTeam().Get() : nullptr));
    return TaskStatus::Success;
}

// ---- [Scrum]

TaskStatus AddScrumPush::OnUpdate() {
    // Fails when the current breakdown is not a scrum, so a push that arrives late changes
    // nothing.
    Scrum* const scrum = CurrentKind<Scrum>(Match.Value().Get());
    if (scrum == nullptr) return TaskStatus::Failure;
    scrum->Push(Team.Value(), PushAmount.Value());
    return TaskStatus::Success;
}

// Speaks for one side only; the other side has to send its own signal.
TaskStatus ScrumSignalPhaseReady::OnUpdate() {
    Scrum* const scrum = CurrentKind<Scrum>(Match.Value().Get());
    if (scrum == nullptr) return TaskStatus::Failure;
    scrum->SignalTeamReady(Team.Value(), Phase);
    return TaskStatus::Success;
}

// ---- [Lineout]

TaskStatus GetLineoutActualLength::OnUpdate() {
    const Lineout* const lineout = CurrentKind<Lineout>(Match.Value().Get());
    if (lineout == nullptr) return TaskStatus::Failure;
    // Running until a length has been signalled, so the task can wait for the throw. Once the
    // lineout is no longer current it fails, which ends the wait.
    if (!lineout->ActualLength()) return TaskStatus::Running;
    Length.SetValue(*lineout->ActualLength());
    return TaskStatus::Success;
}

// Reads the length the given side has called, which may differ from the length really thrown. It
// waits in the same way until that side has decided.
TaskStatus GetLineoutTacticalDecision::OnUpdate() {
    const Lineout* const lineout = CurrentKind<Lineout>(Match.Value().Get());
    if (lineout == nullptr) return TaskStatus::Failure;
    const std::optional<Lineout::Length> decision = lineout->GetTacticalDecision(Team.Value());
    if (!decision) return TaskStatus::Running;
    Length.SetValue(*decision);
    return TaskStatus::Success;
}

TaskStatus GetNextLineoutLength::OnUpdate() {
    using L = Lineout::Length;
    // Steps the same variable round in a circle: Short, Medium, Long, then Short again.
    const L length = Length.Value();
    Length.SetValue(length == L::Short ? L::Medium : length == L::Medium ? L::Long : L::Short);
    return TaskStatus::Success;
}

// Records the throw itself, one length for the whole lineout; this is what GetLineoutActualLength
// waits for.
TaskStatus LineoutSignalActualLength::OnUpdate() {
    Lineout* const lineout = CurrentKind<Lineout>(Match.Value().Get());
    if (lineout == nullptr) return TaskStatus::Failure;
    lineout->SetActualLength(Length.Value());
    return TaskStatus::Success;
}

TaskStatus LineoutSignalPhaseReady::OnUpdate() {
    Lineout* const lineout = CurrentKind<Lineout>(Match.Value().Get());
    if (lineout == nullptr) return TaskStatus::Failure;
    lineout->SignalTeamReady(Team.Value(), Phase);
    return TaskStatus::Success;
}

// Records one side's call. The two sides may call different lengths, as when one calls Medium and
// the other Short.
TaskStatus LineoutSignalTacticalDecision::OnUpdate() {
    Lineout* const lineout = CurrentKind<Lineout>(Match.Value().Get());
    if (lineout == nullptr) return TaskStatus::Failure;
    lineout->SignalTacticalDecision(Team.Value(), Length.Value());
    return TaskStatus::Success;
}

TaskStatus PickRandomLineoutLength::OnUpdate() {
    // The number drawn is cast straight to a length, so the range has to agree with the values of
    // the enum; a length added there means changing it here.
    Length.SetValue(static_cast<Lineout::Length>(Engine::Random::Range(0, 3)));
    return TaskStatus::Success;
}

// ---- [Ending]

TaskStatus ClearBreakdowns::OnUpdate() {
    RugbyBase::Team* const team = Team.Value().Get();
    ContestedBreakdown* const breakdown = CurrentContestedBreakdown(MatchOfTeam(team));
    // ClearedTeam lets a breakdown be cleared once: after the first success each later call fails,
    // for either side.
    if (team == nullptr || breakdown == nullptr || breakdown->ClearedTeam) return TaskStatus::Failure;
    breakdown->ClearedTeam = Team.Value();
    for (int32_t i = 0; i < team->GetActivePlayerCount(); ++i) {
        const Engine::Ref<Player> player = team->GetActivePlayerAt(i);
        if (!breakdown->IsPlayerInvolvedInBreakdown(player)) continue;
        // Players who have reached the breakdown get the clear event; those allocated but not yet
        // near get the exit event.
        Post(player.Get(), breakdown->IsPlayerNear(player) ? ClearEvent.Value() : ExitEvent.Value());
    }
    return TaskStatus::Success;
}

// Posts the event to this side's involved players only, so each side ends its own. The breakdown
// is a parameter because EndLineout passes one that may no longer be the match's current one.
void EndBreakdowns::EndBreakdown(const ContestedBreakdown& breakdown) const {
    const RugbyBase::Team* const team = Team.Value().Get();
    if (team == nullptr) return;
    for (int32_t i = 0; i < team->GetActivePlayerCount(); ++i) {
        const Engine::Ref<Player> player = team->GetActivePlayerAt(i);
        if (breakdown.IsPlayerInvolvedInBreakdown(player)) Post(player.Get(), Event.Value());
    }
}

TaskStatus EndBreakdowns::OnUpdate() {
    if (const ContestedBreakdown* const breakdown = CurrentContestedBreakdown(MatchOfTeam(Team.Value().Get()))) {
        EndBreakdown(*breakdown);
    }
    return TaskStatus::Success;
}

// Holds the lineout by shared pointer from the start, because OnUpdate still needs its catchers
// and half-back after the match has moved on to another state. It is empty if the current
// breakdown is not a lineout, and OnUpdate then fails.
void EndLineout::OnStart() {
    const RugbyBase::Match* const match = MatchOfTeam(Team.Value().Get());
    _lineout = match != nullptr ? std::dynamic_pointer_cast<Lineout>(match->CurrentBreakdown) : std::shared_ptr<Lineout>();
}

TaskStatus EndLineout::OnUpdate() {
    const Engine::Ref<RugbyBase::Team>& team = Team.Value();
    const RugbyBase::Match* const match = MatchOfTeam(team.Get());
    if (!_lineout || match == nullptr) return TaskStatus::Failure;
    // Waits until the match has left the lineout; everything below runs only after that.
    if (match->State() == RugbyBase::Match::MatchState::Lineout) return TaskStatus::Running;
    EndBreakdown(*_lineout);
    LineoutEntryPoint* front = nullptr;
    LineoutEntryPoint* catcher = nullptr;
    LineoutEntryPoint* back = nullptr;
    _lineout->GetWinningCatcherGroupEntryPoints(front, catcher, back);
    if (catcher == nullptr || !catcher->Player) return TaskStatus::Failure;
    // The winning catcher no longer has the ball, so there is no maul to form and the task is
    // done.
    if (!catcher->Player->PlayerInPossession()) return TaskStatus::Success;
    // The maul is the readied one, not the current breakdown, so it must have been created before
    // the lineout ends.
    auto* const maul = dynamic_cast<Maul*>(match->PotentialFutureBreakdown.get());
    // The maul needs the side's half-back to stand behind it; without one there is nothing to build.
    const Engine::Ref<Player> halfBack = _lineout->GetAllocatedHalfBack(team);
    if (maul == nullptr || !halfBack) return TaskStatus::Failure;
    const EventPtr& maulEvent = MaulEvent.Value();
    WriteBallAndCarrier(maulEvent, match);
    const bool winner = _lineout->WinningTeam && _lineout->WinningTeam == team;
    // Everything so far concerned the winning group, whichever side runs the task. A side that did
    // not win now swaps in its own group, and the catcher may come back null, hence the new test
    // further down.
    if (!winner) _lineout->GetLosingCatcherGroupEntryPoints(front, catcher, back);
    // Allocates first and asks for the place afterwards, then writes it into the shared event just
    // before Post clones it. An empty place in the lineout is skipped.
    const auto join = [&](const Engine::Ref<Player>& player, const bool fixed) {
        if (!player) return;
        if (fixed) {
            maul->AllocateFixedPlayerToBreakdown(player);
        } else {
            maul->AllocatePlayerToBreakdown(player);
        }
        maul->EnsureEngagingPlayer(player);
        if (maulEvent) maulEvent->ReferencePosition = maul->GetPlayerPosition(player);
        Post(player.Get(), maulEvent);
    };
    // Each side brings its catcher as a fixed player, and the winner adds the man in front of him:
    // with all places filled, two against one.
    if (catcher != nullptr) join(catcher->Player, true);
    if (winner && front != nullptr) join(front->Player, false);
    const EventPtr& halfBackEvent = MaulHalfBackEvent.Value();
    WriteBallAndCarrier(halfBackEvent, match);
    if (halfBackEvent) halfBackEvent->ReferencePosition = maul->GetPlayerPosition(halfBack);
    Post(halfBack.Get(), halfBackEvent);
    maul->AllocateHalfBack(halfBack);
    return TaskStatus::Success;
}

// ---- [Registration]

namespace {

// Assets name tasks by this full string, so changing the prefix or a name breaks the assets that
// use it.
std::string Qualified(const char* const name) { return std::string("RugbyBase.TeamBehavior.") + name; }

void RegisterBreakdownTypes(BT::TaskRegistry& r) {
    using L = Lineout::Length;
    r.RegisterEnum<L>("RugbyBase.Lineout.Length", {{"Short", L::Short}, {"Medium", L::Medium}, {"Long", L::Long}});
    r.RegisterVariableType<L>(Qualified("SharedLineoutLength"));
    // Looked up by C++ type, not by name, so an enum already registered elsewhere is left as it
    // is.
    if (!r.FindEnum(std::type_index(typeid(LineoutPhase)))) {
        r.RegisterEnum<LineoutPhase>("RugbyBase.Lineout.Phase", {{"Arrive", LineoutPhase::Arrive},
                                                                 {"PrepareThrow", LineoutPhase::PrepareThrow},
                                                                 {"Throw", LineoutPhase::Throw}});
    }
    if (!r.FindEnum(std::type_index(typeid(ScrumPhase)))) {
        r.RegisterEnum<ScrumPhase>("RugbyBase.Scrum.Phase",
                                   {{"Arrive", ScrumPhase::Arrive}, {"Bind", ScrumPhase::Bind}, {"Set", ScrumPhase::Set},
                                    {"Collapse", ScrumPhase::Collapse}, {"Stand", ScrumPhase::Stand}});
    }
}

// Both limit tasks have the same six fields, so one template binds them; the strings are the keys
// used in assets.
template <class T>
void RegisterAILimits(BT::TaskRegistry& r, const char* const name) {
    r.Register<T>(Qualified(name))
        .Field("Match", &T::Match)
        .Field("Team", &T::Team)
        .Field("MinimumPlayersToAdd", &T::MinimumPlayersToAdd)
        .Field("MaximumPlayersToAdd", &T::MaximumPlayersToAdd)
        .Field("MinimumWaitForAdd", &T::MinimumWaitForAdd)
        .Field("MaximumWaitForAdd", &T::MaximumWaitForAdd);
}

}  // namespace

// Registers the types before the tasks that use them in their fields. A new task needs its own
// line here before an asset can name it.
void RegisterBreakdownTeamBehavior(BT::TaskRegistry& r) {
    RegisterBreakdownTypes(r);
    r.Register<AddScrumPush>(Qualified("AddScrumPush"));
    r.Register<AddToBreakdown>(Qualified("AddToBreakdown"));
    r.Register<AddToBreakdownSpecific>(Qualified("AddToBreakdownSpecific"));
    r.Register<ClearBreakdowns>(Qualified("ClearBreakdowns"));
    r.Register<EndBreakdowns>(Qualified("EndBreakdowns"));
    r.Register<EndLineout>(Qualified("EndLineout"));
    r.Register<GetBestBreakdownResponder>(Qualified("GetBestBreakdownResponder"));
    r.Register<GetBestHalfBack>(Qualified("GetBestHalfBack"));
    r.Register<GetBreakdownHalfBack>(Qualified("GetBreakdownHalfBack"));
    r.Register<GetBreakdownImmediateWinner>(Qualified("GetBreakdownImmediateWinner"));
    r.Register<GetBreakdownLosingTeam>(Qualified("GetBreakdownLosingTeam"));
    r.Register<GetBreakdownWinningTeam>(Qualified("GetBreakdownWinningTeam"));
    r.Register<GetLineoutActualLength>(Qualified("GetLineoutActualLength"));
    r.Register<GetLineoutTacticalDecision>(Qualified("GetLineoutTacticalDecision"));
    RegisterAILimits<GetMaulAILimits>(r, "GetMaulAILimits");
    RegisterAILimits<GetRuckAILimits>(r, "GetRuckAILimits");
    r.Register<GetNextLineoutLength>(Qualified("GetNextLineoutLength"));
    r.Register<GetScoreDifference>(Qualified("GetScoreDifference"));
    r.Register<GetScrumPowerDifference>(Qualified("GetScrumPowerDifference"));
    r.Register<LineoutSignalActualLength>(Qualified("LineoutSignalActualLength"));
    r.Register<LineoutSignalPhaseReady>(Qualified("LineoutSignalPhaseReady"));
    r.Register<LineoutSignalTacticalDecision>(Qualified("LineoutSignalTacticalDecision"));
    r.Register<PickRandomLineoutLength>(Qualified("PickRandomLineoutLength"));
    r.Register<ScrumSignalPhaseReady>(Qualified("ScrumSignalPhaseReady"));
    r.Register<TransitionToMaul>(Qualified("TransitionToMaul"));
}

}  // namespace RugbyBase::TeamBehavior
