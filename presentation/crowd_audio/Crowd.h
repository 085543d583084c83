#pragma once
// Crowd: the animated crowd of a stadium. Configured for a match, it turns the ball's position
// seen from the side in possession into an excitement level 0..1, shows it as one of four
// sequences that the crowd shader blends between (one request may wait behind a running
// blend), paints the crowd in the two sides' colours and forwards match events to the crowd's
// sound (CrowdAudio). Unconfigured, it only pushes its shader values every frame.
//
// The crowd atlas is 32 rows (animation frames) by 8 columns; the shader picks the columns
// from "_StateFrom", "_StateTo" and "_Timer". A steady frame allocates nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/PitchLocation.h"
#include "render/Material.h"
#include "render/Renderer.h"

namespace RugbyBase {

class CrowdAudio;
class MatchClock;
class Team;

namespace MatchBehavior {
class BaseMessage;
}

class Crowd : public Engine::Component {
public:
    enum class ExcitementLevel : int32_t { None = -1, Idle = 0, Restless = 1, Excited = 2, Ecstatic = 3 };
    enum class ChangeType : int32_t { None = -1, Timer = 0, Excitement = 1 };

    static constexpr float kCrowdSeatedThreshold = 0.3f;
    static constexpr float kCrowdSeatedExcitedThreshold = 0.6f;
    static constexpr float kCrowdStandingVeryExcitedThreshold = 0.999f;
    static constexpr float kCrowdStateChangeTime = 3.0f;
    static constexpr float kCrowdStateChangeExcited = 1.0f;
    static constexpr float kCrowdExcitementAdjustmentSpeed = 1.0f;
    static constexpr float kCrowdExcitementAwayTeamInPossessionFactor = 0.5f;
    static constexpr float kCrowdExcitementLevelGoalScored = 1.0f;
    static constexpr float kCrowdExcitementLevelAwayGoal = 0.0f;
    static constexpr int32_t kRows = 32;
    static constexpr float kRowHeight = 0.03125f;
    static constexpr int32_t kColumns = 8;
    static constexpr float kColumnWidth = 0.125f;
    static constexpr int32_t kExcitementLevels = 4;

    // Fields, in declaration order.
    std::vector<Engine::Ref<Engine::Renderer>> CrowdRenderers;
    float AnimationFPS = 30.0f;
    ExcitementLevel Excitement = ExcitementLevel::Idle;
    Engine::Ref<Match> CurrentMatch;
    Engine::Ref<CrowdAudio> AudioSystem;

    // The stadium's crowd; none until a loaded scene has one, and none again once it is gone.
    static Crowd* Instance() { return _instance->Get(); }

    void OnMatchCreated(Match* match);
    void SetSequenceFromExcitement(float excitementAmount);

    // ---- [Listeners the set-up attaches]
    void OnMatchIntroStart(const TeamRef& homeTeam, const TeamRef& awayTeam);
    void OnDirectorStateChanged(DirectorState::HighLevelState newState);
    void OnPeriodEnded(Match::MatchPeriod period, MatchClock& clock);
    // ---- [Called by the match-message listener]
    void OnTryScored(const MatchBehavior::BaseMessage& matchMessage);
    void OnKickScored(const MatchBehavior::BaseMessage& matchMessage);
    void OnMatchStarted();

    // ---- [Reactions for scene data and tree actions]
    void OnKickMissed(bool homeTeam);
    void OnDangerousTackle();
    void OnYellowCard(bool homeTeam);
    void OnTackle(bool homeTeam);
    void OnTurnover(bool homeTeam);
    void OnLineoutWon(bool homeTeam);
    void OnMatchHalfEnded();
    void OnMatchEnded(bool homeWin, int matchImportance);

    // ---- [State, for tests and displays]
    bool MatchConfigured() const { return _matchConfigured; }
    float TargetExcitement() const { return _targetExcitement; }
    float CurrentExcitement() const { return _currentExcitement; }
    ExcitementLevel NextExcitement() const { return _nextExcitement; }
    ExcitementLevel StackedExcitement() const { return _stackedExcitement; }
    ChangeType CurrentChangeType() const { return _changeType; }
    float ChangeDuration() const { return _changeDuration; }
    float ChangeElapsed() const { return _changeElapsed; }
    const Engine::MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetSequence(ExcitementLevel state, bool force, float transitionTime);
    void SetTransitionLevel(float level);
    void OnMatchMessage(const MessagePtr& baseMessage);
    void OnBallEvent(PitchLocation location);
    void UpdateTarget();
    void UpdateCurrentLevel(float elapsed);
    void UpdateAnimation(float elapsed);
    void UpdateChange(float elapsed);
    void RemoveListeners();
    // Whether a scoring message is the home side's: from its player, else its side; none
    // when the message names neither.
    std::optional<bool> IsHomeMessage(const MatchBehavior::BaseMessage& message) const;

    Engine::MaterialPropertyBlock _propertyBlock;
    float _animationTimer = 0.0f;
    float _targetExcitement = 0.0f;
    float _currentExcitement = 0.0f;
    ExcitementLevel _nextExcitement = ExcitementLevel::None;
    ExcitementLevel _stackedExcitement = ExcitementLevel::None;
    float _stackedChangeTime = 0.0f;
    ChangeType _changeType = ChangeType::Timer;
    float _changeDuration = 0.0f;
    float _changeElapsed = 0.0f;
    bool _matchConfigured = false;

    // What the listeners were attached to, so they come off the same objects.
    Engine::Ref<Match> _listenedMatch;
    Engine::Ref<Engine::Component> _listenedBall;
    Engine::Ref<MatchMessenger> _listenedMessenger;
    Engine::Ref<Director> _listenedDirector;
    Engine::Ref<MatchClock> _listenedClock;
    Engine::ListenerToken _ballToken;

    static inline Engine::WorldLocal<Engine::Ref<Crowd>> _instance;
};

const char* ToString(Crowd::ExcitementLevel level);

}  // namespace RugbyBase
