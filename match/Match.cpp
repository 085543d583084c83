/*
 * Keeps the state of play and everything that must change along with it: possession, breakdowns,
 * the ball's placing and the clock's pace. Restarts enter through SetupRestartOfPlayState and
 * other states through TransitionToState; both prepare their data first and end in SetState, which
 * raises the change event. Possession also follows the ball, through a listener that Start or
 * DirectorReset registers and that must be removed before the ball is replaced or the match
 * destroyed. Update then advances the clock and the breakdowns from this shared state.
 */
#include "match/Match.h"

#include "behavior/BehaviorTree.h"
#include "engine/Cast.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Memory.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "match/MatchTaskExtensions.h"
#include "match/Pitch.h"
#include "match/PitchExtensions.h"

namespace RugbyBase {

namespace {

constexpr float kBreakdownDrawRadius = 4.0f;
constexpr float kBreakdownDrawAlpha = 0.2f;

// A wire sphere and a translucent sphere at the breakdown (development view).
void DrawBreakdown(const Breakdown& breakdown, const Engine::Color& color) {
    const Engine::Vector3 centre(breakdown.CurrentPosition.x, 0.0f, breakdown.CurrentPosition.y);
    Engine::Debug::DrawWireSphere(centre, kBreakdownDrawRadius, color);
    Engine::Debug::DrawSphere(centre, kBreakdownDrawRadius, Engine::Color(color.r, color.g, color.b, kBreakdownDrawAlpha));
}

}  // namespace

// ---- [MatchExtensions]

bool MatchExtensions::ShouldGarbageCollectAtEnd(const Match::MatchState state) {
    // SetState asks this about the state being left, so the collection runs as a stoppage or
    // conversion ends, before the new state is stored.
    return state == Match::MatchState::Stopped || state == Match::MatchState::Conversion;
}

// The names are indexed by the enum's value, so their order must follow the enum. The unsigned
// cast lets one comparison reject both ends: -1 becomes 4294967295 and gives "Unknown".
const char* ToString(const Match::MatchState state) {
    static constexpr const char* kNames[] = {"KickOff", "OpenPlay", "Ruck",    "Maul",     "Scrum",
                                             "Lineout", "Stopped",  "Penalty", "Dropout", "Conversion"};
    const auto value = static_cast<uint32_t>(state);
    return value < 10u ? kNames[value] : "Unknown";
}

const char* ToString(const Match::MatchPeriod period) {
    static constexpr const char* kNames[] = {"FirstHalf",           "SecondHalf",  "ExtraTimeFirstHalf",
                                             "ExtraTimeSecondHalf", "SuddenDeath", "KickingCompetition"};
    const auto value = static_cast<uint32_t>(period);
    return value < 6u ? kNames[value] : "Unknown";
}

// ---- [Match: properties]

Match::~Match() = default;

void Match::SetPossessionTeam(const TeamRef& team) {
    // Setting the same team again leaves the counter alone, so readers that compare counts see
    // real changes only.
    if (_possessionTeam == team) return;
    _possessionTeam = team;
    ++*possessionChanges_;
}

TeamRef Match::NonPossessionTeam() const {
    // Without this test an empty possession would differ from the home side and so name the home
    // side as the defender.
    if (!_possessionTeam) return {};
    return _possessionTeam == HomeTeam ? AwayTeam : HomeTeam;
}

TeamRef Match::UserTeam() const {
    for (const TeamRef* side : {&HomeTeam, &AwayTeam}) {
        const IMatchTeam* const team = side->Interface();
        // The flag is optional, and a team that reports no value matches neither this test nor the
        // one in AITeam. When both sides are user controlled, the home side is returned.
        if (team && team->GetTeamAIUserControlled() == std::optional<bool>(true)) return *side;
    }
    return {};
}

TeamRef Match::AITeam() const {
    for (const TeamRef* side : {&HomeTeam, &AwayTeam}) {
        const IMatchTeam* const team = side->Interface();
        if (team && team->GetTeamAIUserControlled() == std::optional<bool>(false)) return *side;
    }
    return {};
}

void Match::SetPeriodKickoffTeam(const TeamRef& team) {
    if (_periodKickoffTeam != team) _periodKickoffTeam = team;
}

void Match::SetState(const MatchState state) {
    if (state == _state) return;
    if (MatchExtensions::ShouldGarbageCollectAtEnd(_state)) Engine::Memory::CollectGarbage();
    _state = state;
    // Set here on entering live play and given a fresh value only by BeginPeriod, so it outlasts
    // the stoppages within a period.
    if (MatchExtensions::IsLivePlayState(state)) _playedInPeriod = true;
    ++*stateChanges_;
    // Raised last, so a listener that reads State() or the counter already sees the change.
    OnMatchStateChanged.Invoke(state);
}

// ---- [Match: operations]

TeamRef Match::GetOpposingTeam(const TeamRef& team) const {
    // Whatever is not the home side gets the home side as its opponent, so callers should pass one
    // of the match's two teams.
    return team == HomeTeam ? AwayTeam : HomeTeam;
}

void Match::SetupRestartOfPlayState(const MatchState state, const Engine::Vector2& referencePosition,
                                    const TeamRef& possessionTeam) {
    // A request for the state already in force changes nothing, neither the possession nor the
    // spot.
    if (state == _state) return;
    // States that are not restarts are passed on without the position and team. The two methods
    // cannot call each other in a loop, because TransitionToState refuses restart states.
    if (!MatchExtensions::IsRestartOfPlayState(state)) {
        TransitionToState(state);
        return;
    }
    IMatchBall* const ball = BallApi();
    if (ball) {
        if (IMatchPlayer* const carrier = ball->GetPossessionPlayer().Interface()) carrier->DepossessBall();
    }
    // Possession is awarded after the carrier lets go: if the release is reported to
    // HandleBallPossessed, that handler writes the possession too, and the awarded side must be
    // the last one written.
    SetPossessionTeam(possessionTeam);
    _penaltyOption.reset();
    BreakdownFactory* const factory = GetBreakdownFactory();
    switch (state) {
        case MatchState::Lineout:
            if (factory) CurrentBreakdown = factory->CreateLineout(*this, referencePosition);
            break;
        case MatchState::Scrum:
            if (factory) CurrentBreakdown = factory->CreateScrum(*this, referencePosition);
            break;
        default:  // KickOff, Penalty, Dropout, Conversion: the ball waits on the spot
            // A breakdown left over from before the stoppage must not go on deciding possession.
            CurrentBreakdown.reset();
            if (Engine::Component* const component = _ballComponent.Get()) {
                component->GetTransform()->SetLocalPosition(PitchExtensions::GetLocalPosition(referencePosition, 0.0f));
            }
            if (ball) ball->FreezeBall(true);
            break;
    }
    // Dropped after the release as well, since HandleBallPossessed may have just prepared a maul
    // that has no place in a restart.
    PotentialFutureBreakdown.reset();
    SetState(state);
}

void Match::TransitionToState(const MatchState state) {
    // Restart states are ignored here because they need a position and a side, which only
    // SetupRestartOfPlayState takes.
    if (state == _state || MatchExtensions::IsRestartOfPlayState(state)) return;
    switch (state) {
        case MatchState::Stopped: PotentialFutureBreakdown.reset(); break;
        case MatchState::Maul:
            // The maul prepared by HandleBallPossessed becomes the current breakdown. Both
            // references then name the same object, which Update takes into account.
            CurrentBreakdown = PotentialFutureBreakdown;
            if (CurrentBreakdown) CurrentBreakdown->SetActive(true);
            break;
        case MatchState::Ruck:
            if (BreakdownFactory* const factory = GetBreakdownFactory()) {
                CurrentBreakdown = factory->CreateRuck(*this);
                if (CurrentBreakdown) CurrentBreakdown->SetActive(true);
            }
            break;
        default: break;  // OpenPlay keeps the last breakdown referenced
    }
    SetState(state);
}

void Match::RequestPenaltyOption(const TeamRef& team, const PenaltyOption penaltyOption) {
    // A choice counts only during a penalty and only from the side in possession; other requests
    // are dropped silently.
    if (team == _possessionTeam && _state == MatchState::Penalty) _penaltyOption = penaltyOption;
}

void Match::BeginPeriod(const MatchPeriod periodToBegin, const int32_t minutesIntoPeriod,
                        const TeamRef& possessionTeam, const MatchState restartState,
                        const Engine::Vector2& restartReferencePosition) {
    if (Clock) Clock->BeginPeriod(periodToBegin, minutesIntoPeriod);
    SetupRestartOfPlayState(restartState, restartReferencePosition, possessionTeam);
    // Overwrites the value left by the previous period, after the state is set. Opening with a
    // kick-off gives false, while opening directly in open play gives true.
    _playedInPeriod = MatchExtensions::IsLivePlayState(_state);
    IsInControl = true;
}

void Match::BeginMatch(const int32_t minuteToBegin, const TeamRef& possessionTeam,
                       const MatchState restartState, const Engine::Vector2& restartReferencePosition) {
    int32_t minutesIntoPeriod = minuteToBegin;
    // Without a clock the match begins in the first half, with minuteToBegin taken as the minutes
    // into it.
    const MatchPeriod period = Clock ? Clock->GetPeriodForMinute(minuteToBegin, minutesIntoPeriod) : MatchPeriod::FirstHalf;
    BeginPeriod(period, minutesIntoPeriod, possessionTeam, restartState, restartReferencePosition);
}

void Match::BeginMatch() {
    const int32_t minute = MatchData && MatchData->Timekeeping ? MatchData->Timekeeping->MatchStartTimeMinutes : 0;
    if (MatchData && MatchData->InitialState) {
        const MatchInitialState& initial = *MatchData->InitialState;
        const MatchPitchOffsets pitch = PitchOffsets();
        // The normalised position is scaled by the pitch offsets: (0.5, -0.2) on offsets of 35 and
        // 50 becomes (17.5, -10).
        const Engine::Vector2 scaled(initial.NormalisedPitchPosition.x * pitch.TouchLineOffset,
                                     initial.NormalisedPitchPosition.y * pitch.TryLineOffset);
        const TeamRef side = initial.HomeTeamPossession ? HomeTeam : AwayTeam;
        const Engine::Vector2 position =
            MatchBehavior::MatchTaskExtensions::ClampReferencePosition(*this, scaled, side, initial.State);
        BeginMatch(minute, side, initial.State, position);
        return;
    }
    BeginMatch(minute, _periodKickoffTeam, MatchState::KickOff, Engine::Vector2(0.0f, 0.0f));
}

void Match::ChangeEnds() {
    for (const TeamRef* side : {&HomeTeam, &AwayTeam}) {
        if (IMatchTeam* const team = side->Interface()) team->SetTeamHeading(team->GetTeamHeading() * -1.0f);
    }
}

bool Match::CanEndPeriod() const {
    if (!Clock) return false;
    if (Clock->PeriodTimeEnded()) return true;
    const MatchPeriod period = Clock->CurrentPeriod();
    // Before time is up, a period ends only if the rules both let it end early and let it settle
    // the match now.
    return Rules && Rules->CanPeriodEndEarly(period) && Rules->CanPeriodEndMatchNow(period);
}

bool Match::CanEndMatch() const { return Clock && Rules && Rules->CanPeriodEndMatchNow(Clock->CurrentPeriod()); }

// Control is also given up at the end of a period that does not finish the match, so the rules
// have to agree as well.
bool Match::HasEnded() const { return !IsInControl && CanEndMatch(); }

void Match::DoPreparedSubstitutions(const bool inactivePlayersBecomeSubs) {
    for (const TeamRef* side : {&HomeTeam, &AwayTeam}) {
        if (IMatchTeam* const team = side->Interface()) team->DoPreparedSubstitutions(inactivePlayersBecomeSubs);
    }
}

Engine::Routine Match::DirectorReset() {
    const std::string home = MatchData && MatchData->HomeTeam ? MatchData->HomeTeam->GetShortTeamName() : std::string();
    const std::string away = MatchData && MatchData->AwayTeam ? MatchData->AwayTeam->GetShortTeamName() : std::string();
    SetName(Engine::Format("Match [{0} vs {1}]", home, away));
    SetupBehaviorTree();
    if (IMatchTeam* const team = HomeTeam.Interface()) co_yield team->DirectorReset();
    if (IMatchTeam* const team = AwayTeam.Interface()) co_yield team->DirectorReset();
    if (IMatchBall* const ball = BallApi()) co_yield ball->DirectorReset();
    // Does nothing if Start has already registered; otherwise listening begins once the teams and
    // the ball have been reset.
    RegisterBallPossessedListener();
}

// ---- [Match: wiring]

void Match::SetBall(const Engine::Ref<RugbyBase::Ball>& ball, Engine::Component* const ballComponent) {
    // Must come before the swap, while BallApi still reaches the old ball that holds the listener.
    // Nothing is registered on the new ball here; Start or DirectorReset does that.
    UnregisterBallPossessedListener();
    Ball = ball;
    _ballComponent = ballComponent;
}

MatchPitchOffsets Match::PitchOffsets() const {
    if (const Pitch* const pitch = _pitch.Get()) return {pitch->TouchLineOffset(), pitch->TryLineOffset()};
    return _pitchOffsets;
}

void Match::SetPitch(Pitch* const pitch) { _pitch = pitch; }

// Asked every frame: the cast is remembered for the ball's type.
IMatchBall* Match::BallApi() const { return Engine::CachedCast<IMatchBall>(_ballComponent.Get()); }

void Match::RegisterBallPossessedListener() {
    // The token marks an existing registration, so calls from both Start and DirectorReset leave a
    // single listener.
    if (_ballPossessedToken) return;
    if (IMatchBall* const ball = BallApi()) {
        _ballPossessedToken = ball->AddBallPossessedListener(
            [this](const PlayerRef& player) { HandleBallPossessed(player); });
    }
}

void Match::UnregisterBallPossessedListener() {
    if (!_ballPossessedToken) return;
    if (IMatchBall* const ball = BallApi()) ball->RemoveBallPossessedListener(_ballPossessedToken);
    // Cleared even when the ball is gone, so that a later registration is not blocked.
    _ballPossessedToken = {};
}

void Match::HandleBallPossessed(const PlayerRef& player) {
    const IMatchPlayer* const carrier = player.Interface();
    // A report without a player leaves no side in possession.
    SetPossessionTeam(carrier ? carrier->GetTeam() : TeamRef());
    // A maul is always prepared for the current carrier.
    if (BreakdownFactory* const factory = GetBreakdownFactory()) PotentialFutureBreakdown = factory->CreateMaul(*this);
}

// ---- [Match: engine hooks]

void Match::Start() {
    RegisterBallPossessedListener();
    SetupBehaviorTree();
    if (BreakdownFactory* const factory = GetBreakdownFactory()) factory->Prepare(*this);
}

void Match::Update() {
    const float delta = Engine::Time::DeltaTime();
    // The second argument is true only for a restart after live play: a lineout following open
    // play passes true, the period's opening kick-off false.
    if (Clock) Clock->AdvanceRealTime(delta, _playedInPeriod && MatchExtensions::IsRestartOfPlayState(_state));
    // Held while they run: a breakdown's update may replace the match's references to it.
    const std::shared_ptr<Breakdown> current = CurrentBreakdown;
    if (current) current->Update(delta);
    const std::shared_ptr<Breakdown> potential = PotentialFutureBreakdown;
    // After a maul starts, both references can name one breakdown, which would otherwise advance
    // twice in a frame.
    if (potential && potential != CurrentBreakdown) potential->Update(delta);
    if (Engine::Debug::Enabled()) DrawBreakdowns();
}

void Match::DrawBreakdowns() const {
    if (CurrentBreakdown) {
        DrawBreakdown(*CurrentBreakdown, CurrentBreakdown->WinningTeam ? Engine::Color::cyan : Engine::Color::red);
    }
    if (PotentialFutureBreakdown) DrawBreakdown(*PotentialFutureBreakdown, Engine::Color::yellow);
}

void Match::OnDestroy() {
    // The listener captures this match, so it must not stay on a ball that outlives it.
    UnregisterBallPossessedListener();
    GiveBackBehaviorTree();
}

// ---- [Match: rules-tree binding]

void Match::SetupBehaviorTree() {
    BT::BehaviorTree* const tree = RulesBehavior.Get();
    if (!tree) return;
    // GiveBackBehaviorTree empties these same four variables, so the two lists must be kept in
    // step or the tree would go on referring to a destroyed match's objects.
    tree->SetVariable("Match", Engine::Ref<Match>(this));
    tree->SetVariable("Ball", Ball);
    tree->SetVariable("HomeTeam", HomeTeam);
    tree->SetVariable("AwayTeam", AwayTeam);
}

void Match::GiveBackBehaviorTree() {
    BT::BehaviorTree* const tree = RulesBehavior.Get();
    if (!tree) return;
    tree->SetVariable("Match", Engine::Ref<Match>());
    tree->SetVariable("Ball", Engine::Ref<RugbyBase::Ball>());
    tree->SetVariable("HomeTeam", TeamRef());
    tree->SetVariable("AwayTeam", TeamRef());
}

}  // namespace RugbyBase
