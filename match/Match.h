#pragma once
// Match: the live model of one match - the two sides, the ball, the state of play, the period,
// possession, breakdowns, the pending knock-on and the running advantage - and its restart
// bookkeeping. The laws themselves are applied by the rules tree, whose tasks call the
// operations here. MatchExtensions names the families of states.
//
// Sections: [Enumerations] [Records] [Match] [MatchExtensions]
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/World.h"
#include "match/Breakdown.h"
#include "match/MatchParticipants.h"
#include "match/MatchServices.h"

namespace BT {
class BehaviorTree;
}

namespace RugbyBase {

class Director;
class MatchData;
class MatchMessenger;
class MatchStats;
class MatchClock;
class MatchRules;
class Referee;
class Pitch;

// ---- [Records]

struct KnockOn {
    PlayerRef KnockOnPlayer;
    Engine::Vector2 KnockOnPosition;
    float MatchRealTime = 0.0f;  // engine game time of the knock-on
};

struct Advantage {
    TeamRef AdvantageTeam;
    Engine::Vector2 AdvantagePosition;
    float MatchRealTime = 0.0f;  // engine game time when the advantage began
};

// The offsets of the pitch the match is played on (from the stadium's Pitch).
struct MatchPitchOffsets {
    float TouchLineOffset = 35.0f;
    float TryLineOffset = 50.0f;
};

// ---- [Match]

class Match : public Engine::Component, public IDirectorReset {
public:
    // ---- [Enumerations]
    enum class MatchState : int32_t {
        KickOff = 0,
        OpenPlay = 1,
        Ruck = 2,
        Maul = 3,
        Scrum = 4,
        Lineout = 5,
        Stopped = 6,
        Penalty = 7,
        Dropout = 8,
        Conversion = 9,
    };
    enum class MatchPeriod : int32_t {
        FirstHalf = 0,
        SecondHalf = 1,
        ExtraTimeFirstHalf = 2,
        ExtraTimeSecondHalf = 3,
        SuddenDeath = 4,
        KickingCompetition = 5,
    };
    enum class PenaltyOption : int32_t { TapAndGo = 0, KickToTouch = 1, KickToGoal = 2, Scrum = 3, Lineout = 4 };

    using MatchStateChangeEvent = Engine::Event<MatchState>;
    using TeamsEvent = Engine::Event<const TeamRef&, const TeamRef&>;

    // Fields, in declaration order.
    Engine::Ref<RugbyBase::Director> Director;
    std::shared_ptr<RugbyBase::MatchData> MatchData;
    TeamRef HomeTeam;
    TeamRef AwayTeam;
    Engine::Ref<RugbyBase::Ball> Ball;
    std::shared_ptr<Breakdown> CurrentBreakdown;
    std::shared_ptr<Breakdown> PotentialFutureBreakdown;
    std::shared_ptr<RugbyBase::KnockOn> CurrentKnockOn;
    std::shared_ptr<RugbyBase::Advantage> CurrentAdvantage;
    Engine::Ref<MatchMessenger> Messenger;
    Engine::Ref<RugbyBase::MatchStats> MatchStats;
    Engine::Ref<MatchClock> Clock;
    Engine::Ref<MatchRules> Rules;
    Engine::Ref<BT::BehaviorTree> RulesBehavior;
    Engine::Ref<RugbyBase::Referee> Referee;
    bool IsInControl = true;
    // Where a person's stick is read (the input axes "Horizontal" and "Vertical", as x and y):
    // handed in by the program that plays the match with someone at the controls, through the
    // root generator; none reads a released stick (headless runs, tests).
    using InputAxesSource = Engine::Vector2 (*)();
    InputAxesSource InputAxes = nullptr;
    MatchStateChangeEvent OnMatchStateChanged;
    TeamsEvent OnTeamsEnterPitch;
    TeamsEvent OnTeamsLeavePitch;

    Match() = default;
    ~Match() override;

    // ---- [Properties]
    MatchState State() const { return _state; }
    // Counts the state changes of every match of this world, so a reader that saw this count has
    // seen the current state of each.
    static const uint64_t* StateChanges() { return &*stateChanges_; }
    TeamRef PossessionTeam() const { return _possessionTeam; }
    void SetPossessionTeam(const TeamRef& team);
    // Counts the possession changes of every match, as StateChanges counts the states.
    static const uint64_t* PossessionChanges() { return &*possessionChanges_; }
    TeamRef NonPossessionTeam() const;
    TeamRef UserTeam() const;
    TeamRef AITeam() const;
    TeamRef PeriodKickoffTeam() const { return _periodKickoffTeam; }
    void SetPeriodKickoffTeam(const TeamRef& team);
    std::optional<PenaltyOption> SelectedPenaltyOption() const { return _penaltyOption; }
    void SetSelectedPenaltyOption(const std::optional<PenaltyOption> option) { _penaltyOption = option; }

    // ---- [Operations]
    TeamRef GetOpposingTeam(const TeamRef& team) const;
    void SetupRestartOfPlayState(MatchState state, const Engine::Vector2& referencePosition,
                                 const TeamRef& possessionTeam);
    void TransitionToState(MatchState state);
    void RequestPenaltyOption(const TeamRef& team, PenaltyOption penaltyOption);
    void BeginMatch();
    void BeginMatch(int32_t minuteToBegin, const TeamRef& possessionTeam, MatchState restartState,
                    const Engine::Vector2& restartReferencePosition);
    void BeginPeriod(MatchPeriod periodToBegin, int32_t minutesIntoPeriod, const TeamRef& possessionTeam,
                     MatchState restartState, const Engine::Vector2& restartReferencePosition);
    void EndPeriod() { IsInControl = false; }
    void ChangeEnds();
    bool CanEndPeriod() const;
    bool CanEndMatch() const;
    bool HasEnded() const;
    void DoPreparedSubstitutions(bool inactivePlayersBecomeSubs);
    void NotifyTeamsEnterPitch() { OnTeamsEnterPitch.Invoke(HomeTeam, AwayTeam); }
    void NotifyTeamsLeavePitch() { OnTeamsLeavePitch.Invoke(HomeTeam, AwayTeam); }
    void SetupBehaviorTree();
    void GiveBackBehaviorTree();
    Engine::Routine DirectorReset() override;

    // ---- [Wiring (match assembly)]
    // The ball and the component that answers for it (the Ball itself).
    template <class B>
    void SetBall(B* ball) { SetBall(Engine::Ref<RugbyBase::Ball>(ball), ball); }
    void SetBall(const Engine::Ref<RugbyBase::Ball>& ball, Engine::Component* ballComponent);
    IMatchBall* BallApi() const;
    Engine::Component* BallComponent() const { return _ballComponent.Get(); }
    // The offsets of the pitch played on: the Pitch's when one is set, else the stored ones.
    MatchPitchOffsets PitchOffsets() const;
    void SetPitchOffsets(const MatchPitchOffsets& offsets) { _pitchOffsets = offsets; }
    void SetPitch(Pitch* pitch);
    // The services of the match world this match belongs to; none until the assembly (or a
    // test) hands them over, and then no breakdown is made.
    void SetServices(std::shared_ptr<const MatchServices> services) { _services = std::move(services); }
    const MatchServices* Services() const { return _services.get(); }
    BreakdownFactory* GetBreakdownFactory() const { return _services ? _services->Breakdowns.get() : nullptr; }

    // ---- [Engine hooks]
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(MatchState state);
    void HandleBallPossessed(const PlayerRef& player);
    void DrawBreakdowns() const;
    void RegisterBallPossessedListener();
    void UnregisterBallPossessedListener();

    TeamRef _possessionTeam;
    TeamRef _periodKickoffTeam;
    MatchState _state = MatchState::Stopped;
    // Play has gone on since the period began: a restart from now on is a stoppage, whose frames
    // run the clock at real speed. The period's opening restart is not: the clock waits for its
    // kick (or the rules tree's fallback) and then runs at the period's time scale.
    bool _playedInPeriod = false;
    inline static Engine::WorldLocal<uint64_t> stateChanges_;
    inline static Engine::WorldLocal<uint64_t> possessionChanges_;
    std::optional<PenaltyOption> _penaltyOption = PenaltyOption::TapAndGo;

    Engine::Ref<Engine::Component> _ballComponent;
    Engine::ListenerToken _ballPossessedToken;
    MatchPitchOffsets _pitchOffsets;
    Engine::Ref<Pitch> _pitch;
    std::shared_ptr<const MatchServices> _services;
};

// ---- [MatchExtensions]

// IsLivePlayState, IsBreakdownState and IsRestartOfPlayState are inline: the statistics and
// the players' formation checks ask them for every player every frame.
struct MatchExtensions {
    static bool IsLivePlayState(const Match::MatchState state) {
        return state == Match::MatchState::OpenPlay || state == Match::MatchState::Ruck ||
               state == Match::MatchState::Maul;
    }
    static bool IsBreakdownState(const Match::MatchState state) {
        return state == Match::MatchState::Ruck || state == Match::MatchState::Maul || state == Match::MatchState::Scrum ||
               state == Match::MatchState::Lineout;
    }
    static bool IsRestartOfPlayState(const Match::MatchState state) {
        switch (state) {
            case Match::MatchState::KickOff:
            case Match::MatchState::Scrum:
            case Match::MatchState::Lineout:
            case Match::MatchState::Penalty:
            case Match::MatchState::Dropout:
            case Match::MatchState::Conversion: return true;
            default: return false;
        }
    }
    static bool ShouldGarbageCollectAtEnd(Match::MatchState state);
};

const char* ToString(Match::MatchState state);
const char* ToString(Match::MatchPeriod period);

}  // namespace RugbyBase
