// The rules tree's actions: periods, clock, restarts, messages, knock-ons, advantage and
// breakdowns. Tasks trust nothing of their tree data: a missing match, a message of the wrong
// type or a side the breakdown does not know gives Failure instead of a read through none.
#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "match/MatchBehaviorTasks.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "match/MatchTaskExtensions.h"

namespace RugbyBase::MatchBehavior {

namespace {

using Status = BT::TaskStatus;
using State = RugbyBase::Match::MatchState;
using Period = RugbyBase::Match::MatchPeriod;

// Gives the raw match behind the shared variable, or null when the variable holds none; callers
// check it before use. The task classes have a member named Match that hides the class of that
// name, hence the qualified RugbyBase::Match throughout.
RugbyBase::Match* TaskMatchOf(const SharedMatch& match) { return match.Value().Get(); }

Status Succeed() { return Status::Success; }

// The y component of the side's heading, used to turn pitch distances into that side's own
// direction. Without a side it is 1, so a product with it keeps the sign it had.
float HeadingY(const TeamRef& team) {
    const IMatchTeam* const side = team.Interface();
    return side ? side->GetTeamHeading().y : 1.0f;
}

// Sends both flags to each side that is present and passes over one that is not, so one missing
// side does not stop the other from skipping.
void SkipBothSides(RugbyBase::Match& match, const bool andClear, const bool andClearEvents) {
    for (const TeamRef* side : {&match.HomeTeam, &match.AwayTeam}) {
        if (IMatchTeam* const team = side->Interface()) team->SetTeamToSkipPositions(andClear, andClearEvents);
    }
}

}  // namespace

// ---- [Periods, clock and restarts]

Engine::Routine PlayPeriod::SkipPositions(const Engine::Ref<RugbyBase::Match> match) {
    // This first yield leaves OnStart free to begin the match or period before the players are
    // moved. The match comes in by value because the routine outlives the call that started it.
    co_yield Engine::NextFrame;
    if (match) SkipBothSides(*match, true, false);
    // The skip is repeated a frame later. The match is tested again after each yield, since it may
    // have gone while the routine was suspended.
    co_yield Engine::NextFrame;
    if (match) SkipBothSides(*match, true, false);
}

// Begins play once per run of the task; OnUpdate then only watches it. Two inputs are one-shot
// flags that are written back as false, so a later run with the same variables takes the ordinary
// path.
void PlayPeriod::OnStart() {
    // Cleared before the match check, so a run that finds no match cannot inherit true from an
    // earlier run and OnUpdate reports Failure.
    _begun = false;
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return;
    if (SkipPlayerPositions.Value()) {
        SkipPlayerPositions.SetValue(false);
        StartRoutine(SkipPositions(Match.Value()));
    }
    // The opening period is worked out from the configured start minute (0 without match data or
    // timekeeping) and stored in PeriodToPlay, where later tasks can read it. Later runs take
    // PeriodToPlay as they find it.
    if (InitialPeriod.Value()) {
        const int32_t startMinute =
            match->MatchData && match->MatchData->Timekeeping ? match->MatchData->Timekeeping->MatchStartTimeMinutes : 0;
        int32_t minutesInto = 0;
        const Period period = match->Clock ? match->Clock->GetPeriodForMinute(startMinute, minutesInto) : Period::FirstHalf;
        PeriodToPlay.SetValue(period);
        // A kick-off side chosen beforehand, for example by SetKickoffTeam, is kept. Only when
        // there is none does the period decide: away for a first half, an extra-time first half or
        // sudden death, home for the others. A match starting in its first half therefore opens
        // with the away side kicking and in possession.
        if (!match->PeriodKickoffTeam()) {
            const bool awayKicksOff =
                period == Period::FirstHalf || period == Period::ExtraTimeFirstHalf || period == Period::SuddenDeath;
            const TeamRef kicker = awayKicksOff ? match->AwayTeam : match->HomeTeam;
            match->SetPossessionTeam(kicker);
            match->SetPeriodKickoffTeam(kicker);
        }
        match->BeginMatch();
        // Cleared only once the match has begun; a run that stopped at the missing match leaves it
        // set for the next try.
        InitialPeriod.SetValue(false);
    } else {
        match->BeginPeriod(PeriodToPlay.Value(), 0, match->PeriodKickoffTeam(), State::KickOff, Engine::Vector2(0.0f, 0.0f));
    }
    _begun = true;
}

// Running for as long as the match is in control, then Success. The period is ended elsewhere, for
// instance by the EndPeriod task.
Status PlayPeriod::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !_begun) return Status::Failure;
    return match->IsInControl ? Status::Running : Status::Success;
}

Status AdvancePeriod::OnUpdate() {
    // The last period stays the last: there is no period after the kicking competition.
    constexpr auto kLast = static_cast<int32_t>(RugbyBase::Match::MatchPeriod::KickingCompetition);
    // Stepping by number relies on the periods being declared in playing order without gaps. From
    // the kicking competition, min(last + 1, last) gives the last again, so repeated runs do not
    // leave the enumeration.
    const int32_t next = std::min(static_cast<int32_t>(Period.Value()) + 1, kLast);
    // The member Period hides the file's alias of the same name here, which is why the enumeration
    // is written out in full.
    Period.SetValue(static_cast<RugbyBase::Match::MatchPeriod>(next));
    return Succeed();
}

Status EndPeriod::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    match->EndPeriod();
    return Succeed();
}

// Needs a clock as well as a match; without either it fails and changes nothing. ResumeClock
// follows the same rule.
Status PauseClock::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->Clock) return Status::Failure;
    match->Clock->PauseTime();
    return Succeed();
}

Status ResumeClock::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->Clock) return Status::Failure;
    match->Clock->ResumeTime();
    return Succeed();
}

Status ChangeEnds::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    match->ChangeEnds();
    return Succeed();
}

Status MatchCommand::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    switch (Command) {
        case CommandType::ChangeEnds: match->ChangeEnds(); return Succeed();
        case CommandType::NotifyTeamsEnterPitch: match->NotifyTeamsEnterPitch(); return Succeed();
        case CommandType::NotifyTeamsLeavePitch: match->NotifyTeamsLeavePitch(); return Succeed();
    }
    // Reached only when the authored number matches none of the commands.
    return Status::Failure;
}

Status SetKickoffTeam::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // UserTeam and AITeam are looked up when the task runs, so the result follows whichever side
    // the user has at that moment. Whatever stood before is overwritten, unlike in PlayPeriod.
    switch (TeamToKickOff) {
        case KickOffTeam::HomeTeam: match->SetPeriodKickoffTeam(match->HomeTeam); break;
        case KickOffTeam::AwayTeam: match->SetPeriodKickoffTeam(match->AwayTeam); break;
        case KickOffTeam::UserTeam: match->SetPeriodKickoffTeam(match->UserTeam()); break;
        case KickOffTeam::AITeam: match->SetPeriodKickoffTeam(match->AITeam()); break;
    }
    return Succeed();
}

Status FlipKickoffTeam::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // With no side set, away is taken as the current one, so the flip below gives home. This
    // agrees with PlayPeriod, where away kicks off a first half by default. Otherwise home becomes
    // away, and anything else becomes home.
    if (!match->PeriodKickoffTeam()) match->SetPeriodKickoffTeam(match->AwayTeam);
    match->SetPeriodKickoffTeam(match->PeriodKickoffTeam() == match->HomeTeam ? match->AwayTeam : match->HomeTeam);
    return Succeed();
}

Status SetPossessionTeam::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    match->SetPossessionTeam(Team.Value());
    return Succeed();
}

Status SetupRestartOfPlayState::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // State, position and side go over in one call, so tasks that compute ReferencePosition, such
    // as the clamps, must run before this one.
    match->SetupRestartOfPlayState(State.Value(), ReferencePosition.Value(), PossessionTeam.Value());
    return Succeed();
}

Status TransitionMatchState::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // State is the task's own authored field here, not a shared variable, and it hides the file's
    // State alias.
    match->TransitionToState(State);
    return Succeed();
}

Status DoPreparedSubstitutions::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    match->DoPreparedSubstitutions(InactivePlayersBecomeSubs.Value());
    return Succeed();
}

Status SkipToPosition::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    SkipBothSides(*match, AndClear, AndClearEvents);
    return Succeed();
}

Status GetRemainingTime::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->Clock) return Status::Failure;
    // MatchTime selects the official remaining time; otherwise it is what is left of the period.
    // On Failure Value keeps its previous content.
    Value.SetValue(MatchTime ? match->Clock->RemainingOfficialTime() : match->Clock->RemainingPeriodTime());
    return Succeed();
}

void WaitMatchTime::OnStart() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    // The time scale is read once, at the start, and a later change does not alter this wait. The
    // floor of 1 keeps the division from lengthening the wait or dividing by zero.
    const float scale = match && match->Clock ? std::max(match->Clock->Timescale(), 1.0f) : 1.0f;
    _startTime = TreeTime();
    _scaledDuration = WaitTime.Value() / scale;
    // With WaitTime 30, a scale of 10 and AtLeast 5, the scaled part is 3 seconds and the whole
    // wait 5. With AtLeast 0 the whole wait is the same 3 seconds.
    _duration = std::max(_scaledDuration, AtLeast.Value());
}

Status WaitMatchTime::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    const float elapsed = TreeTime() - _startTime;
    // Asked again on every update of the scaled part. In the example of 3 and 5 seconds, the calls
    // stop once 3 have elapsed and the last 2 pass without them.
    if (elapsed < _scaledDuration && match->Clock) match->Clock->KeepTimescale();
    return elapsed >= _duration ? Succeed() : Status::Running;
}

Status ClampLineoutPosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // The variable is both input and output: the clamped position replaces the one read, so a
    // following restart task uses it directly. The other two clamps work the same way.
    ReferencePosition.SetValue(MatchTaskExtensions::ClampLineoutPosition(*match, ReferencePosition.Value(), DistanceFromTryLine));
    return Succeed();
}

Status ClampPenaltyPosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    ReferencePosition.SetValue(MatchTaskExtensions::ClampPenaltyPosition(*match, ReferencePosition.Value(),
                                                                         DistanceFromTouchLine, DistanceFromTryLine));
    return Succeed();
}

Status ClampScrumPosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    ReferencePosition.SetValue(MatchTaskExtensions::ClampScrumPosition(*match, ReferencePosition.Value(),
                                                                       DistanceFromTouchLine, DistanceFromTryLine));
    return Succeed();
}

Status SetDropoutPosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // Worked out from the side alone; whatever ReferencePosition held before is not read.
    ReferencePosition.SetValue(MatchTaskExtensions::GetDropoutPosition(*match, NextPossessionTeam.Value()));
    return Succeed();
}

Status SetConversionPosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    // One null covers both a missing match and a missing ball, so the check below serves for the
    // two.
    const IMatchBall* const ball = match ? match->BallApi() : nullptr;
    if (!ball) return Status::Failure;
    // The spot lies 22 short of the try line the side is heading for. With a try line offset of 50
    // and a heading of 1, y is 28; with a heading of -1 it is -28.
    const float y = HeadingY(NextPossessionTeam.Value()) * (match->PitchOffsets().TryLineOffset - 22.0f);
    // The x is the ball's at this moment, so the task must run before the ball is moved away from
    // where the try was scored.
    ReferencePosition.SetValue(Engine::Vector2(ball->GetEffectivePitchPosition().x, y));
    return Succeed();
}

Status SkipPositionsAvailable::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    for (const TeamRef* side : {&match->HomeTeam, &match->AwayTeam}) {
        const IMatchTeam* const team = side->Interface();
        // One side with positions to skip to is enough; Failure means that neither has any.
        if (team && team->SkipPositionsAvailable()) return Status::Success;
    }
    return Status::Failure;
}

// ---- [Messages, knock-ons, advantage and breakdowns]

Status PopQueuedMessage::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->Rules) return Status::Failure;
    // An empty queue is a wait, not an error: the task stays Running until a message arrives.
    // BaseMessage keeps its old message meanwhile.
    if (!match->Rules->HasQueuedMessages()) return Status::Running;
    BaseMessage.SetValue(match->Rules->PopMessage());
    return Succeed();
}

Status ClearQueuedMessages::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->Rules) return Status::Failure;
    match->Rules->ClearMessages();
    return Succeed();
}

Status GetReferencePlayer::OnUpdate() {
    const MessagePtr& message = Message.Value();
    if (!message) return Status::Failure;
    // Success means only that there was a message; the player it refers to may still be none.
    // GetReferenceTeam behaves alike for the side.
    Player.SetValue(message->ReferencePlayer);
    return Succeed();
}

Status GetInfringementType::OnUpdate() {
    // A dynamic_cast of a null pointer gives null, so this one test covers both an empty variable
    // and a message of another type.
    const auto* const message = dynamic_cast<const InfringementMessage*>(Message.Value().get());
    if (message == nullptr) return Status::Failure;
    InfringementType.SetValue(message->InfringementType);
    return Succeed();
}

Status GetReferenceTeam::OnUpdate() {
    const MessagePtr& message = Message.Value();
    if (!message) return Status::Failure;
    Team.SetValue(message->ReferenceTeam);
    return Succeed();
}

Status GetBall::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    Ball.SetValue(match->Ball);
    return Succeed();
}

Status GetPointsRules::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->Rules) return Status::Failure;
    const MatchRules& rules = *match->Rules;
    switch (Points) {
        case PointsType::Try: Value.SetValue(rules.TryPoints()); break;
        case PointsType::Conversion: Value.SetValue(rules.ConversionPoints()); break;
        case PointsType::Penalty: Value.SetValue(rules.PenaltyPoints()); break;
        case PointsType::DropGoal: Value.SetValue(rules.DropGoalPoints()); break;
        // An authored number outside the enumeration is worth no points, and the task still
        // succeeds.
        default: Value.SetValue(0); break;
    }
    return Succeed();
}

Status StartKnockOn::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    const auto* const knockOn = dynamic_cast<const KnockOnMessage*>(Message.Value().get());
    if (!knockOn) {
        Engine::Log::Error("StartKnockOn needs a knock-on message.");
        return Status::Failure;
    }
    // The record is filled before it is put on the match, where it replaces any knock-on already
    // there. Its time is the one the message carries, not the time this task runs.
    auto record = std::make_shared<KnockOn>();
    record->KnockOnPlayer = knockOn->ReferencePlayer;
    record->KnockOnPosition = knockOn->KnockOnPosition;
    record->MatchRealTime = knockOn->KnockOnRealTime;
    match->CurrentKnockOn = std::move(record);
    return Succeed();
}

Status EndKnockOn::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // Copied as a shared pointer, not a reference, so the record outlives the reset below and can
    // still supply the player and position.
    const std::shared_ptr<KnockOn> knockOn = match->CurrentKnockOn;
    if (!knockOn) return Succeed();
    // Cleared before anything else is decided: the knock-on is over even when no advantage follows
    // or the task fails for want of a side. GetKnockOnPosition fails from here on, so read the
    // position first if it is needed.
    match->CurrentKnockOn.reset();
    if (!StartAdvantageToOpposingTeam.Value()) return Succeed();
    const IMatchPlayer* const player = knockOn->KnockOnPlayer.Interface();
    const TeamRef side = player ? player->GetTeam() : TeamRef();
    if (!side) {
        Engine::Log::Warning("EndKnockOn: the knock-on player has no side; no advantage is played.");
        return Status::Failure;
    }
    auto advantage = std::make_shared<Advantage>();
    // The side that did not knock on gets the advantage, measured from the place of the knock-on,
    // while its time counts from now. It replaces any advantage still standing.
    advantage->AdvantageTeam = match->GetOpposingTeam(side);
    advantage->AdvantagePosition = knockOn->KnockOnPosition;
    advantage->MatchRealTime = Engine::Time::TimeSinceStart();
    match->CurrentAdvantage = std::move(advantage);
    return Succeed();
}

Status EndAdvantage::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // Ending an advantage that does not exist is harmless and also gives Success.
    match->CurrentAdvantage.reset();
    return Succeed();
}

Status GetAdvantagePosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->CurrentAdvantage) return Status::Failure;
    Position.SetValue(match->CurrentAdvantage->AdvantagePosition);
    return Succeed();
}

Status WaitForAdvantage::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    return match && match->CurrentAdvantage ? Succeed() : Status::Running;
}

Status GetKnockOnPosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->CurrentKnockOn) return Status::Failure;
    Position.SetValue(match->CurrentKnockOn->KnockOnPosition);
    return Succeed();
}

Status RequestPenaltyOption::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    match->RequestPenaltyOption(Team.Value(), PenaltyOption);
    return Succeed();
}

Status ResetPotentialMaul::OnUpdate() {
    RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match) return Status::Failure;
    // A reference to the match's own pointer, so it already shows the new maul after the
    // assignment below; it must not be used there as the old one.
    const std::shared_ptr<Breakdown>& potential = match->PotentialFutureBreakdown;
    BreakdownFactory* const factory = match->GetBreakdownFactory();
    // Only a potential maul is exchanged for a fresh one. Another kind, none at all or a missing
    // factory leaves things as they are, and the task still succeeds.
    if (potential && potential->IsKind(Breakdown::Kind::Maul) && factory) {
        match->PotentialFutureBreakdown = factory->CreateMaul(*match);
    }
    return Succeed();
}

Status FreezeBallWithBreakdown::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->CurrentBreakdown) return Status::Failure;
    match->CurrentBreakdown->FreezeBallWithBreakdown();
    return Succeed();
}

Status GetBreakdownPosition::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    if (!match || !match->CurrentBreakdown) return Status::Failure;
    // The position is taken once, as it is now; a breakdown that moves later needs the task to run
    // again.
    Position.SetValue(match->CurrentBreakdown->CurrentPosition);
    return Succeed();
}

Status GetLineoutThrower::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    const Breakdown* const breakdown = match ? match->CurrentBreakdown.get() : nullptr;
    if (!breakdown || !breakdown->IsKind(Breakdown::Kind::Lineout)) return Status::Failure;
    const PlayerRef thrower = breakdown->GetAllocatedPlayer(match->PossessionTeam(), 0);
    // Written even when no thrower is allocated yet, so Thrower holds none while the task is
    // Running and cannot show the thrower of an earlier lineout.
    Thrower.SetValue(thrower);
    return thrower ? Status::Success : Status::Running;
}

Status IsAdvantageOver::OnUpdate() {
    const RugbyBase::Match* const match = TaskMatchOf(Match);
    const IMatchBall* const ball = match ? match->BallApi() : nullptr;
    if (!ball || !match->CurrentAdvantage) return Status::Failure;
    const Advantage& advantage = *match->CurrentAdvantage;
    // Ground gained in the direction of the side with the advantage. From y 10 to y 4 with a
    // heading of -1 the gain is (4 - 10) x -1 = 6, which passes the default 5; with a heading of 1
    // it is -6 and the advantage goes on.
    const float gain =
        (ball->GetEffectivePitchPosition().y - advantage.AdvantagePosition.y) * HeadingY(advantage.AdvantageTeam);
    // Failure means either not enough ground yet or no ball or advantage to measure, so a tree
    // that must tell these apart has to test for the advantage separately.
    return gain >= PitchGainToComplete.Value() ? Status::Success : Status::Failure;
}

}  // namespace RugbyBase::MatchBehavior
