/*
 * Turns state changes, messages and ball modes into per-side counts. State changes and messages
 * arrive through listeners added in Start, while the ball is polled once per Update, so several
 * flags carry facts from one source to the other. A penalty is counted as awarded when its state
 * begins, but its restart kind is settled only when the state is left. Each count passes through
 * SideIndex, which drops teams that are not in the match.
 */
#include "match/StatisticsTally.h"

#include <cmath>

#include "match/Messages.h"
#include "match/Messenger.h"

namespace RugbyBase {

namespace {

// Lies outside the array indices 0 (home) and 1 (away), so it must be tested for before a side is
// cast to an unsigned index.
constexpr int32_t kNoSide = -1;

}  // namespace

int32_t MatchTally::GetCount(const bool homeTeam, const TallyFigure figure) const {
    const auto index = static_cast<std::size_t>(figure);
    return index < kFigureCount ? _figures[homeTeam ? 0 : 1][index] : 0;
}

int32_t MatchTally::GetRestartCount(const bool homeTeam, const RestartKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index < kRestartKindCount ? _restarts[homeTeam ? 0 : 1][index] : 0;
}

int32_t MatchTally::SideIndex(const TeamRef& team) const {
    const Match* const match = _match.Get();
    // An empty team is refused before the comparisons, so it cannot match a side the match has not
    // set.
    if (!match || !team) return kNoSide;
    if (team == match->HomeTeam) return 0;
    return team == match->AwayTeam ? 1 : kNoSide;
}

void MatchTally::Count(const TeamRef& team, const TallyFigure figure) {
    const int32_t side = SideIndex(team);
    const auto index = static_cast<std::size_t>(figure);
    if (side != kNoSide && index < kFigureCount) ++_figures[static_cast<std::size_t>(side)][index];
}

void MatchTally::CountRestart(const TeamRef& team, const RestartKind kind) {
    const int32_t side = SideIndex(team);
    // The kind is not range-checked here, unlike the figure in Count, so callers must pass a
    // declared RestartKind.
    if (side != kNoSide) ++_restarts[static_cast<std::size_t>(side)][static_cast<std::size_t>(kind)];
}

MatchTally* MatchTally::Of(const Match* const match) { return match ? match->GetComponent<MatchTally>() : nullptr; }

void MatchTally::Count(const Match* const match, const TeamRef& team, const TallyFigure figure) {
    if (MatchTally* const tally = Of(match)) tally->Count(team, figure);
}

// ---- [Hooks]

void MatchTally::Start() {
    _match = GetComponent<Match>();
    Match* const match = _match.Get();
    // The flag keeps a second Start from adding the listeners again, which would count everything
    // twice.
    if (!match || _listening) return;
    _listening = true;
    // The current state and, below, the ball's mode are the starting points: only changes from
    // here on are counted.
    _state = match->State();
    _stateToken = match->OnMatchStateChanged.AddListener([this](const Match::MatchState state) { HandleStateChanged(state); });
    if (MatchMessenger* const messenger = match->Messenger.Get()) {
        _messageToken = messenger->OnMatchMessage.AddListener([this](const MessagePtr& message) { HandleMessage(message); });
    }
    if (const Ball* const ball = match->Ball.Get()) _ballMode = ball->BallMode();
}

void MatchTally::OnDestroy() {
    Match* const match = _match.Get();
    // Without a successful Start there are no tokens to hand back.
    if (!match || !_listening) return;
    match->OnMatchStateChanged.RemoveListener(_stateToken);
    if (MatchMessenger* const messenger = match->Messenger.Get()) messenger->OnMatchMessage.RemoveListener(_messageToken);
    _listening = false;
}

void MatchTally::Update() {
    const Match* const match = _match.Get();
    if (!match) return;
    // Keeps a copy of the chosen option while the penalty lasts, so PenaltyKind can still use it
    // if the match no longer reports one when the state changes.
    if (_state == Match::MatchState::Penalty && match->SelectedPenaltyOption()) {
        _penaltyOption = match->SelectedPenaltyOption();
    }
    // Runs before WatchBall, so a lineout throw that was announced but not seen cannot swallow the
    // first pass after the lineout.
    if (_state != Match::MatchState::Lineout) _lineoutThrowPending = false;
    WatchBall();
    // Must come after WatchBall, which compares the state at the previous update with the present
    // one.
    _stateAtLastUpdate = _state;
}

// ---- [Counting]

void MatchTally::HandleStateChanged(const Match::MatchState state) {
    const Match* const match = _match.Get();
    if (!match) return;
    const Match::MatchState previous = _state;
    _state = state;
    // The flag is taken and cleared at each change and put back below only for open play. It
    // therefore lasts through open play and is used up by the first other state.
    const bool penaltyTouchPending = _penaltyTouchPending;
    _penaltyTouchPending = false;
    if (previous == Match::MatchState::Penalty) {
        // Covers an option chosen after the last Update and still held by the match.
        if (!_penaltyOption && match->SelectedPenaltyOption()) _penaltyOption = match->SelectedPenaltyOption();
        const RestartKind kind = PenaltyKind(state);
        // Uses the side stored when the penalty was awarded, since possession may have changed by
        // now.
        CountRestart(_penaltyTeam, kind);
        // Set only when play goes on in between. Penalty, open play, lineout counts one
        // PenaltyKickToTouch and then one PenaltyLineout; a penalty that goes straight to a
        // lineout counts only the first.
        _penaltyTouchPending = kind == RestartKind::PenaltyKickToTouch && state == Match::MatchState::OpenPlay;
    }
    if (state == Match::MatchState::OpenPlay) _penaltyTouchPending = _penaltyTouchPending || penaltyTouchPending;
    const TeamRef team = match->PossessionTeam();
    switch (state) {
        case Match::MatchState::KickOff:
            Count(team, TallyFigure::KickOff);
            CountRestart(team, RestartKind::KickOff);
            break;
        case Match::MatchState::Ruck: Count(team, TallyFigure::Ruck); break;
        case Match::MatchState::Maul: Count(team, TallyFigure::Maul); break;
        case Match::MatchState::Scrum:
            Count(team, TallyFigure::Scrum);
            // A scrum that follows a penalty directly already has its restart counted above, so
            // only the Scrum figure rises. The lineout case works the same way.
            if (previous != Match::MatchState::Penalty) {
                CountRestart(team, IsFiveMetreScrum() ? RestartKind::FiveMetreScrum : RestartKind::Scrum);
            }
            break;
        case Match::MatchState::Lineout:
            Count(team, TallyFigure::Lineout);
            if (previous != Match::MatchState::Penalty) {
                CountRestart(team, penaltyTouchPending ? RestartKind::PenaltyLineout : RestartKind::Lineout);
            }
            break;
        case Match::MatchState::Penalty:
            Count(team, TallyFigure::Penalty);
            _penaltyTeam = team;
            // Clears what the last penalty left behind, so its option, shot or kick cannot decide
            // the kind of this one.
            _penaltyOption.reset();
            _penaltyShotAtGoal = false;
            _penaltyKicked = false;
            break;
        case Match::MatchState::Dropout:
            Count(team, TallyFigure::Dropout);
            CountRestart(team, RestartKind::DropOut22);
            break;
        case Match::MatchState::Conversion:
            Count(team, TallyFigure::Conversion);
            CountRestart(team, RestartKind::Conversion);
            break;
        case Match::MatchState::OpenPlay:
        case Match::MatchState::Stopped: break;
    }
}

// The option the side chose wins; without one, what happened tells: a shot at goal, a kick
// (to touch), or the state play went on in.
RestartKind MatchTally::PenaltyKind(const Match::MatchState next) const {
    // A reported shot at goal is tested even before the option: with KickToTouch chosen and a shot
    // reported, the result is PenaltyKickAtGoal.
    if (_penaltyShotAtGoal) return RestartKind::PenaltyKickAtGoal;
    if (_penaltyOption) {
        switch (*_penaltyOption) {
            case Match::PenaltyOption::TapAndGo: return RestartKind::PenaltyTapAndGo;
            case Match::PenaltyOption::KickToTouch: return RestartKind::PenaltyKickToTouch;
            case Match::PenaltyOption::KickToGoal: return RestartKind::PenaltyKickAtGoal;
            case Match::PenaltyOption::Scrum: return RestartKind::PenaltyScrum;
            case Match::PenaltyOption::Lineout: return RestartKind::PenaltyLineout;
        }
    }
    if (_penaltyKicked) return RestartKind::PenaltyKickToTouch;
    if (next == Match::MatchState::Scrum) return RestartKind::PenaltyScrum;
    if (next == Match::MatchState::Lineout) return RestartKind::PenaltyLineout;
    return RestartKind::PenaltyTapAndGo;
}

bool MatchTally::IsFiveMetreScrum() const {
    const Match* const match = _match.Get();
    if (!match || !match->CurrentBreakdown) return false;
    // The absolute value makes both ends of the pitch alike. With a try line offset of 50, y = -45
    // leaves 5 and is a five-metre scrum, while y = 10 leaves 40 and is not. The 0.01 below
    // absorbs float rounding.
    const float fromTryLine = match->PitchOffsets().TryLineOffset - std::fabs(match->CurrentBreakdown->InitialPosition.y);
    return fromTryLine <= kFiveMetreScrumDistance + 0.01f;
}

void MatchTally::HandleMessage(const MessagePtr& message) {
    const Match* const match = _match.Get();
    if (!match || !message) return;
    const std::string& name = message->MessageName;
    if (name == "KnockOn") {
        Count(message->ReferenceTeam, TallyFigure::KnockOn);
    } else if (name == "TackleBreakaway") {
        // The carrier's side broke the tackle: the other side missed it.
        if (SideIndex(message->ReferenceTeam) != kNoSide) {
            Count(match->GetOpposingTeam(message->ReferenceTeam), TallyFigure::MissedTackle);
        }
    } else if (name == "LineoutThrow") {
        _lineoutThrowPending = true;
    } else if (name == "TakePenaltyKick" && _state == Match::MatchState::Penalty) {
        _penaltyShotAtGoal = true;
    }
}

void MatchTally::WatchBall() {
    const Match* const match = _match.Get();
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    if (!ball) return;
    const Ball::Mode mode = ball->BallMode();
    // Only a change of mode counts. Two changes between updates are seen as one, and a return to
    // the old mode is not seen at all.
    if (mode == _ballMode) return;
    _ballMode = mode;
    // Somebody has the ball again, so the next lineout no longer belongs to the penalty kick.
    if (mode == Ball::Mode::Held) _penaltyTouchPending = false;
    const IMatchPlayer* const releaser = ball->PreviousPossessionPlayer().Interface();
    // Without a previous holder the team is empty, and Count then adds nothing.
    const TeamRef team = releaser ? releaser->GetTeam() : TeamRef();
    if (mode == Ball::Mode::Thrown) {
        if (_lineoutThrowPending) {
            // One announced lineout throw excuses one throw; the next is a pass again.
            _lineoutThrowPending = false;
        } else {
            Count(team, TallyFigure::PassThrown);
        }
    } else if (mode == Ball::Mode::Kicked) {
        // The kick came between the last update and this one; a restart kick may already have
        // put the match into open play, so both ends must be open play.
        const bool inPlay = _state == Match::MatchState::OpenPlay && _stateAtLastUpdate == Match::MatchState::OpenPlay;
        if (inPlay) Count(team, TallyFigure::KickInPlay);
        // Here one end in the penalty state is enough, unlike the open-play test above.
        if (_state == Match::MatchState::Penalty || _stateAtLastUpdate == Match::MatchState::Penalty) {
            _penaltyKicked = true;
        }
    }
}

}  // namespace RugbyBase
