// The rules tree's conditions, and the registration of the whole match vocabulary.
// A condition on the current breakdown fails when there is none.
#include <algorithm>

#include "engine/Mathf.h"
#include "engine/Random.h"
#include "match/AimlineMode.h"
#include "match/MatchBehaviorTasks.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "match/PlayerStats.h"

namespace RugbyBase::MatchBehavior {

namespace {

using Status = BT::TaskStatus;

// The pointer comes back null when the variable holds no match, so the conditions below test it,
// directly or through the breakdown they get from it, before reading anything.
RugbyBase::Match* MatchOf(const SharedMatch& match) { return match.Value().Get(); }
// Maps a settled answer to Success or Failure. Conditions that end here never return Running;
// WaitForMatchState, which has to hold its branch, picks its status itself.
Status Result(const bool holds) { return holds ? Status::Success : Status::Failure; }

// Null stands for two cases, no match and a match with no current breakdown. A non-null result
// therefore proves that the match exists, and CompareBreakdownFullyNear and
// CompareBreakdownHalfBack rely on this when they dereference the match after testing only the
// breakdown.
const Breakdown* CurrentBreakdownOf(const SharedMatch& match) {
    const RugbyBase::Match* const m = MatchOf(match);
    return m ? m->CurrentBreakdown.get() : nullptr;
}

// A player who is not there gives an empty TeamRef instead of a crash. Callers test the side they
// get before comparing it, so that a player without a side is not taken for a member of one.
TeamRef SideOf(const PlayerRef& player) {
    const IMatchPlayer* const p = player.Interface();
    return p ? p->GetTeam() : TeamRef();
}

// Questions about a side are asked only of the match's two sides.
bool IsMatchSide(const RugbyBase::Match& match, const TeamRef& team) {
    // The empty team is refused first, since otherwise an unset variable could equal a side that
    // the match has not set yet.
    return team && (team == match.HomeTeam || team == match.AwayTeam);
}

}  // namespace

Status CompareMatchState::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    return Result(match && match->State() == State);
}

// A missing match and a wrong state both give Running, so this never returns Failure and holds its
// branch until a wanted state arrives. With State at Ruck and OrStates holding Maul, the tick that
// finds Ruck or Maul succeeds, while Scrum keeps it waiting.
Status WaitForMatchState::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    if (!match) return Status::Running;
    const RugbyBase::Match::MatchState state = match->State();
    // State counts in its own right and need not be repeated in OrStates. With an empty OrStates
    // the search finds nothing and State alone decides.
    const bool holds = state == State || std::find(OrStates.begin(), OrStates.end(), state) != OrStates.end();
    return holds ? Status::Success : Status::Running;
}

Status CompareMatchRestartOfPlay::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // The wanted answer is compared with the actual one, so RestartOfPlay set to false succeeds in
    // states that are not restarts. Without a match the result is Failure for either setting,
    // which means that Failure alone does not prove the opposite.
    return Result(match && MatchExtensions::IsRestartOfPlayState(match->State()) == RestartOfPlay.Value());
}

Status IsMatchInControl::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    return Result(match && match->IsInControl == InControl);
}

Status IsMatchOver::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // With IsOver false this succeeds while the match is still going on, but still fails when
    // there is no match at all.
    return Result(match && match->HasEnded() == IsOver);
}

Status CompareCanEndPeriod::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    return Result(match && match->CanEndPeriod() == Compare.Value());
}

Status ComparePeriodCanEndAnytime::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // The rules answer for the period that the clock reports, so both objects are needed. If
    // either is missing the condition fails even when Compare is false, because no answer could be
    // had to compare.
    if (!match || !match->Rules || !match->Clock) return Status::Failure;
    return Result(match->Rules->CanPeriodEndEarly(match->Clock->CurrentPeriod()) == Compare.Value());
}

Status ComparePeriodTimeEnded::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // The clock is tested before it is read, and a match without one fails whichever answer
    // Compare asks for.
    return Result(match && match->Clock && match->Clock->PeriodTimeEnded() == Compare.Value());
}

Status CompareMessageName::OnUpdate() {
    const MessagePtr& message = Message.Value();
    // A missing message fails outright and is not treated as a message with an empty name.
    return Result(message && message->MessageName == Name.Value());
}

Status CompareReferenceBall::OnUpdate() {
    const MessagePtr& message = BaseMessage.Value();
    return Result(message && message->ReferenceBall == Ball.Value());
}

Status ComparePenaltyOption::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // SelectedPenaltyOption is empty until an option is chosen. Wrapping the wanted option in an
    // optional makes the comparison cover that case too: an empty optional never equals a filled
    // one, so no option matches before the choice.
    return Result(match && match->SelectedPenaltyOption() == std::optional(PenaltyOption));
}

Status ComparePenaltyOptionDefined::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // With Compare false this succeeds while the choice is still open, which ComparePenaltyOption
    // cannot express because it names one particular option.
    return Result(match && match->SelectedPenaltyOption().has_value() == Compare.Value());
}

Status CompareScoreDifference::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // GetScore and GetOpposingTeam are reached only for one of the match's two sides. An unset
    // team, or one from elsewhere, fails here before either is called.
    if (!match || !match->Rules || !IsMatchSide(*match, Team.Value())) return Status::Failure;
    const MatchRules& rules = *match->Rules;
    // The difference is seen from Team's side, own score minus the opponent's. With 10 points
    // against 17 it is -7, so a tree that asks about trailing must compare with a negative number
    // or swap the team.
    const int32_t difference = rules.GetScore(Team.Value()) - rules.GetScore(match->GetOpposingTeam(Team.Value()));
    return Result(BT::CompareHolds(difference, Operation, Difference.Value()));
}

namespace {

// The player's attribute as his condition leaves it now; the stored one when nothing tracks
// his condition.
float CurrentAttributeOf(const IMatchPlayer& player, const PlayerAttribute attribute) {
    const PlayerStats* const stats = player.GetPlayerStats();
    const uint8_t stored = player.GetStoredAttribute(attribute);
    // Without stats there is no condition to scale by, so the stored value passes through
    // unchanged.
    const uint8_t current = stats != nullptr ? player.GetScaledStat(stats->Condition(), stored) : stored;
    // The cap keeps the value within 0 to 100, the scale that Chance divides by. A value of 110
    // would count as 100; left uncapped it would push the interpolation factor past 1. The
    // unsigned type already rules out anything below 0.
    return static_cast<float>(std::min<uint8_t>(current, 100));
}

}  // namespace

// Turns attributes into a factor t and interpolates between the two configured chances. With
// chances of 0.2 and 0.8 and Scale 1, a lone player at 80 gets t = 0.8 and a chance of 0.68.
// Against an opponent at 60 he gets t = 0.5 + 20/200 = 0.6 and a chance of 0.56.
float CompareAttributeChance::Chance() const {
    const IMatchPlayer* const player = Player.Value().Interface();
    if (player == nullptr) return 0.0f;
    const float own = CurrentAttributeOf(*player, Attribute);
    const IMatchPlayer* const opponent = Opponent.Value().Interface();
    // Both values lie in 0 to 100, so their difference lies in -100 to 100, and dividing by 200
    // around a middle of 0.5 keeps t within 0 to 1. Equal players land exactly on 0.5. With no
    // opponent the player's own value sets t directly.
    const float t = opponent != nullptr ? 0.5f + (own - CurrentAttributeOf(*opponent, OpponentAttribute)) / 200.0f
                                        : own / 100.0f;
    // Scale is applied after the interpolation and the product is not clamped here, so a Scale
    // above 1 can lift the chance beyond ChanceAtHighest: 0.56 with Scale 2 becomes 1.12.
    return Scale.Value() * Engine::Mathf::Lerp(ChanceAtLowest.Value(), ChanceAtHighest.Value(), t);
}

Status CompareAttributeChance::OnUpdate() {
    // Chance would return 0 for a missing player anyway, but leaving here also avoids drawing a
    // random number for a question that has no subject.
    if (!Player.Value().Interface()) return Status::Failure;
    const float chance = Chance();
    // Each update makes a fresh draw, so running the condition again can give another answer for
    // the same players. The comparison is strict, which makes a chance of 0 fail for any draw from
    // 0 upwards.
    return Result(Engine::Random::value() < chance);
}

Status CompareKnockOnActive::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    // Presence of the knock-on object is the whole test, so Compare set to false succeeds while
    // none is in progress.
    return Result(match && (match->CurrentKnockOn != nullptr) == Compare.Value());
}

// Compares sides and not players, so it succeeds for any player in the team of the one who knocked
// on, not just for that player himself.
Status CompareKnockOnTeam::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    if (!match || !Player.Value() || !match->CurrentKnockOn) return Status::Failure;
    const TeamRef side = SideOf(Player.Value());
    // The side is tested before the comparison because SideOf gives an empty reference for an
    // absent player, and two empty references must not count as the same team.
    return Result(side && side == SideOf(match->CurrentKnockOn->KnockOnPlayer));
}

// Works like CompareKnockOnTeam, except that the advantage records its team directly, so only the
// given player has to be resolved to a side.
Status CompareAdvantageTeam::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    if (!match || !Player.Value() || !match->CurrentAdvantage) return Status::Failure;
    const TeamRef side = SideOf(Player.Value());
    return Result(side && side == match->CurrentAdvantage->AdvantageTeam);
}

Status CompareBreakdownAnyEngaged::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    if (!match) return Status::Failure;
    // The flag chooses exactly one of the two breakdowns and there is no fallback. When it is set
    // and no breakdown is current, the condition fails even if a potential one has been prepared.
    const Breakdown* const breakdown =
        CurrentBreakdown ? match->CurrentBreakdown.get() : match->PotentialFutureBreakdown.get();
    return Result(breakdown && breakdown->BreakdownEngaged());
}

Status CompareBreakdownDistance::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    const IMatchPlayer* const player = Player.Value().Interface();
    if (!breakdown || !player) return Status::Failure;
    // The limit is inclusive. A player at (0, 0) and a breakdown at (3, 4) are 5 apart, so a Range
    // of 5 holds and a Range of 4.9 does not.
    return Result(Engine::Vector2::Distance(player->PitchPosition(), breakdown->CurrentPosition) <= Range.Value());
}

Status CompareBreakdownFullyNear::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    // Being fully near is a question about one side, so a team outside the match fails even with
    // Compare false. Success for false thus means that a real side has not yet gathered.
    if (!breakdown || !IsMatchSide(*match, Team.Value())) return Status::Failure;
    return Result(breakdown->IsFullyNear(Team.Value()) == Compare.Value());
}

Status CompareBreakdownHalfBack::OnUpdate() {
    const RugbyBase::Match* const match = MatchOf(Match);
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    if (!breakdown || !IsMatchSide(*match, Team.Value())) return Status::Failure;
    // Team picks which side's allocation is read; it is not derived from Player. Both variables
    // have to be set to matching values by the tree, since a player checked against the other
    // side's half back fails.
    return Result(breakdown->GetAllocatedHalfBack(Team.Value()) == Player.Value());
}

Status CompareBreakdownImmediateWin::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    return Result(breakdown && breakdown->ImmediateWin == Compare.Value());
}

Status CompareBreakdownSide::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    // Left means a negative x. A breakdown at exactly x = 0 is not left, so it succeeds only when
    // CompareLeft is false; one at x = -3 succeeds only when it is true.
    return Result(breakdown && (breakdown->CurrentPosition.x < 0.0f) == CompareLeft.Value());
}

Status CompareBreakdownWinningTeam::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    return Result(breakdown && breakdown->WinningTeam == Team.Value());
}

Status CompareMaulIsPushingForward::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    // The kind is tested before the push is read, and the short circuit means IsPushingForward is
    // asked only of a maul. Any other breakdown fails.
    return Result(breakdown && breakdown->IsKind(Breakdown::Kind::Maul) && breakdown->IsPushingForward());
}

Status CompareLineoutPhase::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    // The phase is read only once the breakdown is known to be a lineout, so a scrum or ruck fails
    // whatever Phase is set to.
    return Result(breakdown && breakdown->IsKind(Breakdown::Kind::Lineout) && breakdown->CurrentLineoutPhase() == Phase);
}

Status CompareScrumPhase::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    return Result(breakdown && breakdown->IsKind(Breakdown::Kind::Scrum) && breakdown->CurrentScrumPhase() == Phase);
}

Status CompareScrumPushCount::OnUpdate() {
    const Breakdown* const breakdown = CurrentBreakdownOf(Match);
    // The count must match exactly; it is not a minimum. With PushCount at 2 the condition fails
    // at 1 and fails again at 3, so a tree that looks too late misses its moment.
    return Result(breakdown && breakdown->IsKind(Breakdown::Kind::Scrum) && breakdown->PushCount() == PushCount.Value());
}

// ---- [Registration]

namespace {

// Prepended by Qualified to the names that belong to this namespace. Names that live elsewhere,
// such as those under RugbyBase.PlayerBehavior or RugbyBase.Match, are written out in full.
constexpr const char* kPrefix = "RugbyBase.MatchBehavior.";

std::string Qualified(const char* name) { return std::string(kPrefix) + name; }

// Registers the variable types and enums under text names. The enumerators are listed by hand, so
// a new one is not registered until it is added to its list, and the compiler gives no warning.
// Each string must stay paired with the right value for the same reason.
void RegisterTypes(BT::TaskRegistry& r) {
    using M = RugbyBase::Match;
    r.RegisterVariableType<Engine::Ref<M>>(Qualified("SharedMatch"));
    r.RegisterVariableType<M::MatchState>(Qualified("SharedMatchState"));
    r.RegisterVariableType<M::MatchPeriod>(Qualified("SharedMatchPeriod"));
    r.RegisterVariableType<MessagePtr>(Qualified("SharedBaseMessage"));
    r.RegisterVariableType<AimKickMode>(Qualified("SharedAimlineMode"));
    // These three variable types carry the PlayerBehavior prefix and must bypass Qualified, which
    // would put them under the wrong name.
    r.RegisterVariableType<TeamRef>("RugbyBase.PlayerBehavior.SharedTeam");
    r.RegisterVariableType<PlayerRef>("RugbyBase.PlayerBehavior.SharedPlayer");
    r.RegisterVariableType<Engine::Ref<RugbyBase::Ball>>("RugbyBase.PlayerBehavior.SharedBall");

    r.RegisterEnum<AimKickMode>(Qualified("Aimline.Mode"), {{"Inactive", AimKickMode::Inactive},
                                                           {"Angle", AimKickMode::Angle},
                                                           {"Force", AimKickMode::Force}});
    r.RegisterEnum<M::MatchState>("RugbyBase.Match.MatchState",
                                  {{"KickOff", M::MatchState::KickOff}, {"OpenPlay", M::MatchState::OpenPlay},
                                   {"Ruck", M::MatchState::Ruck}, {"Maul", M::MatchState::Maul},
                                   {"Scrum", M::MatchState::Scrum}, {"Lineout", M::MatchState::Lineout},
                                   {"Stopped", M::MatchState::Stopped}, {"Penalty", M::MatchState::Penalty},
                                   {"Dropout", M::MatchState::Dropout}, {"Conversion", M::MatchState::Conversion}});
    r.RegisterEnum<PlayerAttribute>("RugbyBase.PlayerAttribute",
                                    {{"TackleSkill", PlayerAttribute::TackleSkill},
                                     {"Speed", PlayerAttribute::Speed},
                                     {"Stamina", PlayerAttribute::Stamina},
                                     {"Technique", PlayerAttribute::Technique},
                                     {"Kicking", PlayerAttribute::Kicking},
                                     {"Power", PlayerAttribute::Power},
                                     {"Mental", PlayerAttribute::Mental}});
    r.RegisterEnum<M::MatchPeriod>("RugbyBase.Match.MatchPeriod",
                                   {{"FirstHalf", M::MatchPeriod::FirstHalf},
                                    {"SecondHalf", M::MatchPeriod::SecondHalf},
                                    {"ExtraTimeFirstHalf", M::MatchPeriod::ExtraTimeFirstHalf},
                                    {"ExtraTimeSecondHalf", M::MatchPeriod::ExtraTimeSecondHalf},
                                    {"SuddenDeath", M::MatchPeriod::SuddenDeath},
                                    {"KickingCompetition", M::MatchPeriod::KickingCompetition}});
    r.RegisterEnum<M::PenaltyOption>("RugbyBase.Match.PenaltyOption",
                                     {{"TapAndGo", M::PenaltyOption::TapAndGo},
                                      {"KickToTouch", M::PenaltyOption::KickToTouch},
                                      {"KickToGoal", M::PenaltyOption::KickToGoal},
                                      {"Scrum", M::PenaltyOption::Scrum},
                                      {"Lineout", M::PenaltyOption::Lineout}});
    // This enum and the two below it that are nested in a task take the task's name as part of
    // their own, so that equal enumerator names such as Conversion or Penalty stay apart from
    // those of other enums.
    r.RegisterEnum<MatchCommand::CommandType>(Qualified("MatchCommand.CommandType"),
                                              {{"ChangeEnds", MatchCommand::CommandType::ChangeEnds},
                                               {"NotifyTeamsEnterPitch", MatchCommand::CommandType::NotifyTeamsEnterPitch},
                                               {"NotifyTeamsLeavePitch", MatchCommand::CommandType::NotifyTeamsLeavePitch}});
    r.RegisterEnum<SetKickoffTeam::KickOffTeam>(Qualified("SetKickoffTeam.KickOffTeam"),
                                                {{"HomeTeam", SetKickoffTeam::KickOffTeam::HomeTeam},
                                                 {"AwayTeam", SetKickoffTeam::KickOffTeam::AwayTeam},
                                                 {"UserTeam", SetKickoffTeam::KickOffTeam::UserTeam},
                                                 {"AITeam", SetKickoffTeam::KickOffTeam::AITeam}});
    r.RegisterEnum<GetPointsRules::PointsType>(Qualified("GetPointsRules.PointsType"),
                                               {{"Try", GetPointsRules::PointsType::Try},
                                                {"Conversion", GetPointsRules::PointsType::Conversion},
                                                {"Penalty", GetPointsRules::PointsType::Penalty},
                                                {"DropGoal", GetPointsRules::PointsType::DropGoal}});
    r.RegisterEnum<LineoutPhase>("RugbyBase.Lineout.Phase", {{"Arrive", LineoutPhase::Arrive},
                                                             {"PrepareThrow", LineoutPhase::PrepareThrow},
                                                             {"Throw", LineoutPhase::Throw}});
    r.RegisterEnum<ScrumPhase>("RugbyBase.Scrum.Phase",
                               {{"Arrive", ScrumPhase::Arrive}, {"Bind", ScrumPhase::Bind}, {"Set", ScrumPhase::Set},
                                {"Collapse", ScrumPhase::Collapse}, {"Stand", ScrumPhase::Stand}});
}

void RegisterPeriodTasks(BT::TaskRegistry& r) {
    r.Register<PlayPeriod>(Qualified("PlayPeriod"));
    r.Register<AdvancePeriod>(Qualified("AdvancePeriod"));
    r.Register<EndPeriod>(Qualified("EndPeriod"));
    r.Register<PauseClock>(Qualified("PauseClock"));
    r.Register<ResumeClock>(Qualified("ResumeClock"));
    r.Register<ChangeEnds>(Qualified("ChangeEnds"));
    r.Register<MatchCommand>(Qualified("MatchCommand"));
    r.Register<SetKickoffTeam>(Qualified("SetKickoffTeam"));
    r.Register<FlipKickoffTeam>(Qualified("FlipKickoffTeam"));
    r.Register<SetPossessionTeam>(Qualified("SetPossessionTeam"));
    r.Register<SetupRestartOfPlayState>(Qualified("SetupRestartOfPlayState"));
    r.Register<TransitionMatchState>(Qualified("TransitionMatchState"));
    r.Register<DoPreparedSubstitutions>(Qualified("DoPreparedSubstitutions"));
    r.Register<SkipToPosition>(Qualified("SkipToPosition"));
    r.Register<GetRemainingTime>(Qualified("GetRemainingTime"));
    r.Register<WaitMatchTime>(Qualified("WaitMatchTime"));
    r.Register<ClampLineoutPosition>(Qualified("ClampLineoutPosition"));
    r.Register<ClampPenaltyPosition>(Qualified("ClampPenaltyPosition"));
    r.Register<ClampScrumPosition>(Qualified("ClampScrumPosition"));
    r.Register<SetDropoutPosition>(Qualified("SetDropoutPosition"));
    r.Register<SetConversionPosition>(Qualified("SetConversionPosition"));
    r.Register<SkipPositionsAvailable>(Qualified("SkipPositionsAvailable"));
}

void RegisterMessageTasks(BT::TaskRegistry& r) {
    r.Register<PopQueuedMessage>(Qualified("PopQueuedMessage"));
    r.Register<ClearQueuedMessages>(Qualified("ClearQueuedMessages"));
    r.Register<GetReferencePlayer>(Qualified("GetReferencePlayer"));
    r.Register<GetReferenceTeam>(Qualified("GetReferenceTeam"));
    r.Register<GetInfringementType>(Qualified("GetInfringementType"));
    r.Register<GetBall>(Qualified("GetBall"));
    r.Register<GetPointsRules>(Qualified("GetPointsRules"));
    r.Register<StartKnockOn>(Qualified("StartKnockOn"));
    r.Register<EndKnockOn>(Qualified("EndKnockOn"));
    r.Register<EndAdvantage>(Qualified("EndAdvantage"));
    r.Register<GetAdvantagePosition>(Qualified("GetAdvantagePosition"));
    r.Register<WaitForAdvantage>(Qualified("WaitForAdvantage"));
    r.Register<GetKnockOnPosition>(Qualified("GetKnockOnPosition"));
    r.Register<RequestPenaltyOption>(Qualified("RequestPenaltyOption"));
    r.Register<ResetPotentialMaul>(Qualified("ResetPotentialMaul"));
    r.Register<FreezeBallWithBreakdown>(Qualified("FreezeBallWithBreakdown"));
    r.Register<GetBreakdownPosition>(Qualified("GetBreakdownPosition"));
    r.Register<GetLineoutThrower>(Qualified("GetLineoutThrower"));
    r.Register<IsAdvantageOver>(Qualified("IsAdvantageOver"));
}

// Registers a condition whose settings are Match and one shared bool. T is deduced from the member
// pointer, so the bool has to be declared in the condition itself: a pointer to an inherited
// member has the base class's type, and the base would be registered instead. The field text is
// not checked against the member.
template <class T>
void RegisterMatchCompare(BT::TaskRegistry& r, const char* name, BT::SharedBool T::*compare, const char* field = "Compare") {
    r.Register<T>(Qualified(name)).Field("Match", &T::Match).Field(field, compare);
}

// Conditions with just a match and a shared bool go through RegisterMatchCompare. Those that need
// more, such as CompareBreakdownFullyNear with its team, use Register directly even though they
// also have a Compare.
void RegisterConditions(BT::TaskRegistry& r) {
    r.Register<CompareMatchState>(Qualified("CompareMatchState"));
    r.Register<WaitForMatchState>(Qualified("WaitForMatchState"));
    // The bool is not called Compare here, so the field name is given explicitly;
    // CompareBreakdownSide below does the same. Without it the default name would be registered
    // for this member.
    RegisterMatchCompare(r, "CompareMatchRestartOfPlay", &CompareMatchRestartOfPlay::RestartOfPlay, "RestartOfPlay");
    r.Register<IsMatchInControl>(Qualified("IsMatchInControl"));
    r.Register<IsMatchOver>(Qualified("IsMatchOver"));
    RegisterMatchCompare(r, "CompareCanEndPeriod", &CompareCanEndPeriod::Compare);
    RegisterMatchCompare(r, "ComparePeriodCanEndAnytime", &ComparePeriodCanEndAnytime::Compare);
    RegisterMatchCompare(r, "ComparePeriodTimeEnded", &ComparePeriodTimeEnded::Compare);
    r.Register<CompareMessageName>(Qualified("CompareMessageName"));
    r.Register<CompareReferenceBall>(Qualified("CompareReferenceBall"));
    r.Register<ComparePenaltyOption>(Qualified("ComparePenaltyOption"));
    RegisterMatchCompare(r, "ComparePenaltyOptionDefined", &ComparePenaltyOptionDefined::Compare);
    r.Register<CompareScoreDifference>(Qualified("CompareScoreDifference"));
    r.Register<CompareAttributeChance>(Qualified("CompareAttributeChance"));
    RegisterMatchCompare(r, "CompareKnockOnActive", &CompareKnockOnActive::Compare);
    r.Register<CompareKnockOnTeam>(Qualified("CompareKnockOnTeam"));
    r.Register<CompareAdvantageTeam>(Qualified("CompareAdvantageTeam"));
    r.Register<CompareBreakdownAnyEngaged>(Qualified("CompareBreakdownAnyEngaged"));
    r.Register<CompareBreakdownDistance>(Qualified("CompareBreakdownDistance"));
    r.Register<CompareBreakdownFullyNear>(Qualified("CompareBreakdownFullyNear"));
    r.Register<CompareBreakdownHalfBack>(Qualified("CompareBreakdownHalfBack"));
    RegisterMatchCompare(r, "CompareBreakdownImmediateWin", &CompareBreakdownImmediateWin::Compare);
    RegisterMatchCompare(r, "CompareBreakdownSide", &CompareBreakdownSide::CompareLeft, "CompareLeft");
    r.Register<CompareBreakdownWinningTeam>(Qualified("CompareBreakdownWinningTeam"));
    r.Register<CompareMaulIsPushingForward>(Qualified("CompareMaulIsPushingForward"));
    r.Register<CompareLineoutPhase>(Qualified("CompareLineoutPhase"));
    r.Register<CompareScrumPhase>(Qualified("CompareScrumPhase"));
    r.Register<CompareScrumPushCount>(Qualified("CompareScrumPushCount"));
}

}  // namespace

// The single way in to the registration helpers above, which are local to this source. A new task
// or condition has to be added to one of them to become part of the vocabulary.
void RegisterMatchBehavior(BT::TaskRegistry& registry) {
    RegisterTypes(registry);
    RegisterPeriodTasks(registry);
    RegisterMessageTasks(registry);
    RegisterConditions(registry);
}

}  // namespace RugbyBase::MatchBehavior
