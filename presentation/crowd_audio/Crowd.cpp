/*
 * Turns the state of a match into the look and sound of the crowd. Once a match is configured,
 * each update derives a target excitement from possession and ball position, moves the current
 * excitement towards it, and maps the result to a discrete level. A change of level is a timed
 * blend: the from state, to state and progress go into one shared property block, which is then
 * handed to the crowd renderers. Match events arrive through listeners and mostly trigger sounds,
 * though a try also overwrites the excitement. The audio system is optional, so it is checked
 * before each use.
 */
#include "crowd_audio/Crowd.h"

#include <algorithm>
#include <cmath>

#include "crowd_audio/CrowdAudio.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "match/MatchClock.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "players/Team.h"
#include "players/TeamData.h"

namespace RugbyBase {

namespace {
const int32_t kMainTexST = Engine::Shader::PropertyToID("_MainTex_ST");
const int32_t kStateFrom = Engine::Shader::PropertyToID("_StateFrom");
const int32_t kStateTo = Engine::Shader::PropertyToID("_StateTo");
const int32_t kTimer = Engine::Shader::PropertyToID("_Timer");
const int32_t kHomeColour = Engine::Shader::PropertyToID("_HomeColour");
const int32_t kAwayColour = Engine::Shader::PropertyToID("_AwayColour");

// The shader receives the level as its enum number in a float, so reordering the enum changes what
// the shader is told.
float ToShaderValue(const Crowd::ExcitementLevel level) { return static_cast<float>(static_cast<int32_t>(level)); }

// Falls back to white when the team reference is empty or the team has no data, so the shader is
// still given a colour.
Engine::Color HomeKitColour(const TeamRef& team) {
    const Team* const side = team.Get();
    return side && side->TeamData ? side->TeamData->HomeColour() : Engine::Color::white;
}
}  // namespace

const char* ToString(const Crowd::ExcitementLevel level) {
    switch (level) {
        case Crowd::ExcitementLevel::None: return "None";
        case Crowd::ExcitementLevel::Idle: return "Idle";
        case Crowd::ExcitementLevel::Restless: return "Restless";
        case Crowd::ExcitementLevel::Excited: return "Excited";
        case Crowd::ExcitementLevel::Ecstatic: return "Ecstatic";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "None";
}

// ---- [Lifecycle]

void Crowd::Awake() {
    // The first crowd to wake keeps the shared instance; a later one destroys its own object and
    // leaves the registration alone.
    if (*_instance && _instance->Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    *_instance = this;
}

void Crowd::OnDestroy() {
    if (_matchConfigured) {
        RemoveListeners();
        _matchConfigured = false;
    }
    // The next stadium's crowd must be able to take over once this one is gone.
    if (_instance->Get() == this) _instance->Reset();
}

// The order matters: the target feeds the level, the level may request a state change, and the
// change is then advanced by the same elapsed time. The renderers get the block last, so they
// receive this frame's values.
void Crowd::Update() {
    if (_matchConfigured) {
        const float elapsed = Engine::Time::DeltaTime();
        UpdateTarget();
        UpdateCurrentLevel(elapsed);
        UpdateAnimation(elapsed);
        UpdateChange(elapsed);
    }
    for (const Engine::Ref<Engine::Renderer>& renderer : CrowdRenderers) {
        if (Engine::Renderer* const r = renderer.Get()) r->SetPropertyBlock(_propertyBlock);
    }
}

// ---- [Set-up]

void Crowd::OnMatchCreated(Match* const match) {
    if (!match) return;
    // A second call moves the crowd to the new match. The old listeners go first, through the
    // remembered sources, because the code below overwrites those references and the ball token.
    if (_matchConfigured) RemoveListeners();
    CurrentMatch = match;
    _propertyBlock.SetColor(kHomeColour, HomeKitColour(match->HomeTeam));
    _propertyBlock.SetColor(kAwayColour, HomeKitColour(match->AwayTeam));
    _matchConfigured = true;

    // Forcing Ecstatic cancels a running change, so the unforced Restless request at the end of
    // this method starts at once. The crowd therefore opens a match by calming down from Ecstatic
    // to Restless.
    SetSequence(ExcitementLevel::Ecstatic, true, 0.0f);
    _animationTimer = 0.0f;
    SetTransitionLevel(0.0f);

    if (IMatchBall* const ball = match->BallApi()) {
        // The ball is remembered as a component, since the listener itself is registered through
        // the IMatchBall interface; RemoveListeners casts back to that interface.
        _listenedBall = match->BallComponent();
        _ballToken = ball->AddEnterLocationListener([this](const PitchLocation location) { OnBallEvent(location); });
    }
    if (MatchMessenger* const messenger = match->Messenger.Get()) {
        _listenedMessenger = messenger;
        messenger->OnMatchMessage.AddListener(this, &Crowd::OnMatchMessage);
    }
    _listenedMatch = match;
    match->OnTeamsEnterPitch.AddListener(this, &Crowd::OnMatchIntroStart);
    if (Director* const director = match->Director.Get()) {
        _listenedDirector = director;
        director->OnDirectorStateChanged.AddListener(this, &Crowd::OnDirectorStateChanged);
    }
    if (MatchClock* const clock = match->Clock.Get()) {
        _listenedClock = clock;
        clock->OnPeriodTimeEnded.AddListener(this, &Crowd::OnPeriodEnded);
    }

    SetSequence(ExcitementLevel::Restless, false, kCrowdStateChangeTime);
}

// Works from the sources remembered at registration, not from CurrentMatch, and skips a reference
// that no longer resolves. Clearing the references and the token afterwards makes a repeated call
// do nothing.
void Crowd::RemoveListeners() {
    if (Engine::Component* const ballComponent = _listenedBall.Get()) {
        if (auto* const ball = dynamic_cast<IMatchBall*>(ballComponent)) ball->RemoveEnterLocationListener(_ballToken);
    }
    if (MatchMessenger* const messenger = _listenedMessenger.Get()) messenger->OnMatchMessage.RemoveListeners(this);
    if (Match* const match = _listenedMatch.Get()) match->OnTeamsEnterPitch.RemoveListeners(this);
    if (Director* const director = _listenedDirector.Get()) director->OnDirectorStateChanged.RemoveListeners(this);
    if (MatchClock* const clock = _listenedClock.Get()) clock->OnPeriodTimeEnded.RemoveListeners(this);
    _listenedBall.Reset();
    _listenedMessenger.Reset();
    _listenedMatch.Reset();
    _listenedDirector.Reset();
    _listenedClock.Reset();
    _ballToken = {};
}

// ---- [Excitement model]

void Crowd::UpdateTarget() {
    const Match* const match = CurrentMatch.Get();
    if (!match) return;
    // Anything other than away possession, including no side in possession, is measured from the
    // home team's point of view.
    const bool awayInPossession = match->AwayTeam && match->PossessionTeam() == match->AwayTeam;
    const IMatchTeam* const side = (awayInPossession ? match->AwayTeam : match->HomeTeam).Interface();
    const IMatchBall* const ball = match->BallApi();
    // Leaving early keeps the previous target, so the excitement goes on moving towards the last
    // known value.
    if (!side || !ball) return;
    const float heading = side->GetTeamHeading().y;
    const Engine::Vector2 position = ball->GetEffectivePitchPosition();
    const float tryLine = match->PitchOffsets().TryLineOffset;
    // Multiplying by the heading makes progress positive in the direction the side plays. With a
    // try line offset of 50, a heading of -1 and a ball at y = -25, along is 0.5 and the target
    // becomes 0.75. The clamp holds a ball beyond the line at the extreme, and an offset that is
    // not positive gives the midpoint, 0.5.
    const float along = tryLine > 0.0f ? std::clamp(position.y * heading / tryLine, -1.0f, 1.0f) : 0.0f;
    float target = (along + 1.0f) * 0.5f;
    if (awayInPossession) target *= kCrowdExcitementAwayTeamInPossessionFactor;
    _targetExcitement = target;
}

void Crowd::UpdateCurrentLevel(const float elapsed) {
    // The speed is excitement per second, so the approach does not depend on frame rate and cannot
    // overshoot the target.
    _currentExcitement = Engine::Mathf::Clamp01(
        Engine::Mathf::MoveTowards(_currentExcitement, _targetExcitement, elapsed * kCrowdExcitementAdjustmentSpeed));
    SetSequenceFromExcitement(_currentExcitement);
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->UpdateCrowdExcitement(_currentExcitement);
}

void Crowd::SetSequenceFromExcitement(const float excitementAmount) {
    // Each threshold belongs to the level above it: an excitement equal to kCrowdSeatedThreshold
    // is already Restless. This runs on every configured update, relying on SetSequence to ignore
    // a request for the level already showing.
    if (excitementAmount < kCrowdSeatedThreshold) {
        SetSequence(ExcitementLevel::Idle, false, kCrowdStateChangeTime);
    } else if (excitementAmount < kCrowdSeatedExcitedThreshold) {
        SetSequence(ExcitementLevel::Restless, false, kCrowdStateChangeTime);
    } else if (excitementAmount < kCrowdStandingVeryExcitedThreshold) {
        SetSequence(ExcitementLevel::Excited, false, kCrowdStateChangeExcited);
    } else {
        SetSequence(ExcitementLevel::Ecstatic, false, kCrowdStateChangeExcited);
    }
}

void Crowd::SetSequence(const ExcitementLevel state, const bool force, const float transitionTime) {
    // A forced state takes effect at once: it becomes the blend's starting state, progress returns
    // to zero and the running change is dropped.
    if (force) {
        Excitement = state;
        _propertyBlock.SetFloat(kStateFrom, ToShaderValue(state));
        SetTransitionLevel(0.0f);
        _nextExcitement = ExcitementLevel::None;
        _changeType = ChangeType::None;
        _changeDuration = 0.0f;
        _changeElapsed = 0.0f;
        return;
    }
    // While a change runs, a request is only parked, and a newer one replaces it. If Idle to
    // Restless is under way and Excited then Idle are requested, only Idle is followed up when the
    // blend ends.
    if (_nextExcitement != ExcitementLevel::None) {
        _stackedExcitement = state;
        _stackedChangeTime = transitionTime;
        return;
    }
    if (state == Excitement) return;
    _nextExcitement = state;
    _propertyBlock.SetFloat(kStateTo, ToShaderValue(state));
    _changeType = ChangeType::Timer;
    _changeDuration = transitionTime;
    _changeElapsed = 0.0f;
}

void Crowd::SetTransitionLevel(const float level) { _propertyBlock.SetFloat(kTimer, level); }

void Crowd::UpdateChange(const float elapsed) {
    if (_changeType != ChangeType::Timer) return;
    _changeElapsed += elapsed;
    if (_changeElapsed >= _changeDuration) {
        // Forcing the reached state clears _nextExcitement, which has to happen before the parked
        // request is replayed, or SetSequence would park it again. If the parked state equals the
        // one just reached, the replay does nothing.
        SetSequence(_nextExcitement, true, 0.0f);
        if (_stackedExcitement != ExcitementLevel::None) {
            const ExcitementLevel stacked = _stackedExcitement;
            _stackedExcitement = ExcitementLevel::None;
            SetSequence(stacked, false, _stackedChangeTime);
        }
    }
    // Progress is the elapsed share of the duration: 0.5 s into a 2 s change gives 0.25. After a
    // completed change the elapsed time is zero again, so this writes 0 whether or not a parked
    // change has just begun.
    SetTransitionLevel(_changeDuration > 0.0f ? _changeElapsed / _changeDuration : 0.0f);
}

void Crowd::UpdateAnimation(const float elapsed) {
    _animationTimer += elapsed;
    float frame = _animationTimer * AnimationFPS;
    // Frame and timer are wound back together by one full cycle, so the fraction carries over and
    // the timer stays small. With 4 rows at 2 FPS, a timer of 2.25 gives frame 4.5, which wraps to
    // 0.5 with the timer at 0.25. The loop also copes with a long update that spans several
    // cycles.
    while (frame >= static_cast<float>(kRows)) {
        frame -= static_cast<float>(kRows);
        _animationTimer -= static_cast<float>(kRows) / AnimationFPS;
    }
    // Rounding down makes the texture offset jump a whole row at a time instead of sliding between
    // rows.
    _propertyBlock.SetVector(kMainTexST, {1.0f, 1.0f, 0.0f, std::floor(frame) * kRowHeight});
}

// ---- [Match events]

std::optional<bool> Crowd::IsHomeMessage(const MatchBehavior::BaseMessage& message) const {
    const Match* const match = CurrentMatch.Get();
    if (!match) return std::nullopt;
    // The reference player's team decides first, and the message's own team is used only without a
    // player. With neither, the result is empty and the scoring handlers ignore the message.
    if (const IMatchPlayer* const player = message.ReferencePlayer.Interface()) return player->GetTeam() == match->HomeTeam;
    if (message.ReferenceTeam) return message.ReferenceTeam == match->HomeTeam;
    return std::nullopt;
}

void Crowd::OnMatchMessage(const MessagePtr& baseMessage) {
    if (!baseMessage) return;
    const std::string& name = baseMessage->MessageName;
    if (name == "ScoreTry") {
        OnTryScored(*baseMessage);
    } else if (name == "ScoreConversion" || name == "ScorePenalty" || name == "ScoreDropGoal") {
        OnKickScored(*baseMessage);
    } else if (name == "FirstKickOff") {
        OnMatchStarted();
    }
}

void Crowd::OnTryScored(const MatchBehavior::BaseMessage& matchMessage) {
    const std::optional<bool> home = IsHomeMessage(matchMessage);
    if (!home) return;
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayTryScored(*home);
    const float level = *home ? kCrowdExcitementLevelGoalScored : kCrowdExcitementLevelAwayGoal;
    // Setting the current value as well skips the gradual approach. The next update recomputes the
    // target from the ball's position, so the excitement drifts away from this peak at the normal
    // speed.
    _targetExcitement = level;
    _currentExcitement = level;
}

void Crowd::OnKickScored(const MatchBehavior::BaseMessage& matchMessage) {
    const std::optional<bool> home = IsHomeMessage(matchMessage);
    if (!home) return;
    // Unlike a try, a scored kick only plays a sound and leaves the excitement values alone.
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayGoalScored(*home);
}

void Crowd::OnMatchStarted() {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayKickoffExcitement();
}

void Crowd::OnMatchIntroStart(const TeamRef&, const TeamRef&) {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayPlayersRunOut();
}

void Crowd::OnDirectorStateChanged(const DirectorState::HighLevelState newState) {
    // The welcome audio is stopped by whichever comes first, the anthem or play itself; other
    // director states leave it running.
    if (newState != DirectorState::HighLevelState::MatchInPlay && newState != DirectorState::HighLevelState::NationalAnthem) {
        return;
    }
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->StopRampingAudio(CrowdAudio::RampingAudioSources::Welcome);
}

void Crowd::OnPeriodEnded(Match::MatchPeriod, MatchClock&) {
    CrowdAudio* const audio = AudioSystem.Get();
    if (audio && audio->PeriodHooter) audio->PeriodHooter->Play();
}

void Crowd::OnBallEvent(PitchLocation) {}

// ---- [Reactions for scene data and tree actions]

void Crowd::OnKickMissed(const bool homeTeam) {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayDisappointment(homeTeam);
}

void Crowd::OnDangerousTackle() {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayDangerousTackle();
}

void Crowd::OnYellowCard(const bool homeTeam) {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayYellowCard(homeTeam);
}

void Crowd::OnTackle(const bool homeTeam) {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayTackleReaction(homeTeam);
}

void Crowd::OnTurnover(const bool homeTeam) {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayBallTurnedOver(homeTeam);
}

void Crowd::OnLineoutWon(const bool homeTeam) {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayLineoutWon(homeTeam);
}

void Crowd::OnMatchHalfEnded() {
    if (CrowdAudio* const audio = AudioSystem.Get()) audio->PlayHalfTime();
}

void Crowd::OnMatchEnded(const bool homeWin, const int matchImportance) {
    CrowdAudio* const audio = AudioSystem.Get();
    if (!audio) return;
    switch (matchImportance) {
        // Importance 0 gets applause whoever won; only 1 and 2 pass the winner on, and other
        // values play nothing.
        case 0: audio->PlayLoopingApplause(); break;
        case 1: audio->PlayWinMatch(homeWin); break;
        case 2: audio->PlayWinTournament(homeWin); break;
        default: break;
    }
}

}  // namespace RugbyBase
