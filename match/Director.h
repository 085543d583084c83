#pragma once
// Director: the root component of one match. It holds the set-up record, the match, the
// pitch, the weather, the controls and the replay recorders; its reset switches the trees
// on one per frame; it keeps the high-level state the interface, crowd and cameras follow,
// plays replays, sends the sides on their scripted walks and signals the end of the match.
//
// Sections: [State] [Messages] [What the director asks of higher layers] [Director]
//
// The sides, players, controls, recorders and ceremony geometry live above this library:
// the director reaches them through the small interfaces below, which those layers
// implement (IDirectorStage is installed by match assembly).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "behavior/Variable.h"
#include "match/BallFluidForce.h"
#include "match/MatchParticipants.h"
#include "match/Recorder.h"

namespace BT {
class BehaviorTree;
enum class TaskStatus : int32_t;
}  // namespace BT

namespace RugbyBase {

class DirectorData;
class Match;
class Pitch;
class TunnelController;
class NationalAnthemController;

// ---- [State]

class DirectorState {
public:
    enum class HighLevelState : int32_t {
        Uninitialised = 0,
        PreMatchIntro = 1,
        PreMatchPlayersRunOut = 2,
        NationalAnthem = 3,
        PreMatchPreHaka = 4,
        PreMatchPerformHaka = 5,
        MatchInPlay = 6,
        HalfTime = 7,
        HalfTimeRestart = 8,
        FullTime = 9,
        Replay = 10,
        DirectorEnded = 11,
    };

    HighLevelState CurrentHighLevelState() const { return _currentHighLevelState; }
    // A different value moves the current one into the previous one; the same value changes nothing.
    void SetCurrentHighLevelState(HighLevelState state);
    HighLevelState PreviousHighLevelState() const { return _previousHighLevelState; }

private:
    HighLevelState _currentHighLevelState = HighLevelState::Uninitialised;
    HighLevelState _previousHighLevelState = HighLevelState::Uninitialised;
};

const char* ToString(DirectorState::HighLevelState state);

// The scripted walk a side is sent on (also what Player.DestinationReached holds).
enum class DirectorPlayerDestination : int32_t {
    NoDestination = 0,
    PreKickOffWarmup = 1,
    PreAnthemWarmup = 2,
    AnthemLineup = 3,
    ReturnToTunnel = 4,
    Haka = 5,
};

// An immediate placement of both sides.
enum class DirectorPlayerAbsolutePosition : int32_t { SkipToStoredDestination = 0, LineupInTunnel = 1 };

// ---- [Messages]

class DirectorBaseMessage {
public:
    DirectorBaseMessage(std::string messageName, std::string context)
        : MessageName(std::move(messageName)), ContextString(std::move(context)) {}
    std::string MessageName;
    std::string ContextString;
};

using DirectorStateChangeEvent = Engine::Event<DirectorState::HighLevelState>;
using DirectorMessageEvent = Engine::Event<const DirectorBaseMessage&>;
using TeamsEnterPitchEvent = Engine::Event<const TeamRef&, const TeamRef&>;
using TeamsLeavePitchEvent = Engine::Event<const TeamRef&, const TeamRef&>;
using FirstKickOffTakenEvent = Engine::Event<>;

// ---- [What the director asks of higher layers]

// The game controls (controls/ implements it).
class IGameControls {
public:
    virtual ~IGameControls() = default;
    virtual void DisableAll() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool SaveData() = 0;
    virtual bool LoadData() = 0;
    virtual void SetActiveCamera(Engine::Component* camera) = 0;
};

// The sides' scripted scenes, their trees and the stadium's ceremony geometry. Match
// assembly implements it over Team, Player, the team AI and the tunnel and anthem
// controllers; every side operation takes the side it acts on.
class IDirectorStage {
public:
    virtual ~IDirectorStage() = default;

    // The stadium's controller, or a new one with the default placement when it has none.
    virtual Engine::Ref<TunnelController> FindOrCreateTunnelController() = 0;
    virtual Engine::Ref<NationalAnthemController> FindOrCreateAnthemController() = 0;
    virtual void ControlTunnelGate(TunnelController* tunnel, bool openGate) = 0;

    // The logic tree of every roster player in roster order (none where a player has none).
    virtual std::vector<Engine::Component*> PlayerLogicTrees(const TeamRef& team) const = 0;
    // The side's team-AI tree, or none.
    virtual Engine::Component* TeamAITree(const TeamRef& team) const = 0;

    virtual void ClearPlayersReachedDestination(const TeamRef& team) = 0;
    virtual bool AllPlayersReachedDestination(const TeamRef& team, DirectorPlayerDestination d) const = 0;
    virtual void ResetAllPlayers(const TeamRef& team, bool andClearAllEvents) = 0;

    virtual void SetTeamToTunnelLineup(const TeamRef& team, TunnelController* tunnel) = 0;
    virtual void SetTeamFromTunnelToWarmup(const TeamRef& team, DirectorPlayerDestination destination,
                                           TunnelController* tunnel, NationalAnthemController* anthem,
                                           bool anthemEnabled) = 0;
    virtual void SetTeamToWalkToAnthem(const TeamRef& team, DirectorPlayerDestination destination,
                                       NationalAnthemController* anthem) = 0;
    virtual void SetTeamToHaka(const TeamRef& team, DirectorPlayerDestination destination,
                               bool performing) = 0;
    virtual void SetTeamToPerformHaka(const TeamRef& team, bool performing) = 0;
    virtual void SetTeamToJogOffPitch(const TeamRef& team, DirectorPlayerDestination destination,
                                      TunnelController* tunnel) = 0;

    virtual void SetSkipPositionsToWarmup(const TeamRef& team, TunnelController* tunnel,
                                          NationalAnthemController* anthem, bool anthemEnabled) = 0;
    virtual void SetSkipPositionsToAnthem(const TeamRef& team, NationalAnthemController* anthem) = 0;
    virtual void SetSkipPositionsToHaka(const TeamRef& team, bool performing) = 0;
    virtual void SetSkipPositionsToTunnel(const TeamRef& team, TunnelController* tunnel) = 0;
    virtual bool SkipPositionsAvailable(const TeamRef& team) const = 0;
    virtual void SetTeamToSkipPositions(const TeamRef& team, bool andClearPositions,
                                        bool andClearEvents) = 0;
};

// ---- [Director]

class Director : public Engine::Component, public IDirectorReset {
public:
    enum class EndCondition : int32_t { MatchFinish = 0, ManualExit = 1 };
    using DirectorEndedEvent = Engine::Event<EndCondition>;

    static constexpr float kNationalAnthemDefaultX = 21.0f;
    static constexpr float kNationalAnthemDefaultZ = 0.0f;

    // Fields, in declaration order.
    std::shared_ptr<RugbyBase::DirectorData> DirectorData;
    Engine::Ref<RugbyBase::Match> Match;
    Engine::Ref<RugbyBase::Pitch> Pitch;
    InterfaceRef<IStadiumWind> WeatherController;
    InterfaceRef<IGameControls> GameControls;
    InterfaceRef<IRecorder> RecorderManager;
    // Whether the recorders keep the last seconds of play for replays; a match that nothing
    // can show a replay of (a headless one) records nothing.
    bool RecordsReplays = true;
    DirectorEndedEvent OnDirectorEnded;
    DirectorStateChangeEvent OnDirectorStateChanged;
    DirectorMessageEvent OnDirectorMessage;
    // The sides and their surroundings, installed by match assembly.
    std::shared_ptr<IDirectorStage> Stage;

    Director();
    ~Director() override;

    // ---- [Properties]
    TunnelController* GetTunnelController() const { return _tunnelController.Get(); }
    NationalAnthemController* GetAnthemController() const { return _anthemController.Get(); }
    bool ReplayRestart() const { return _replayRestart; }
    DirectorState::HighLevelState HighLevelState() const { return _currentDirectorState.CurrentHighLevelState(); }
    void SetHighLevelState(DirectorState::HighLevelState state);
    const RugbyBase::DirectorState& CurrentDirectorState() const { return _currentDirectorState; }
    bool HasSignalledEnd() const { return _hasSignalledEnd; }
    Engine::Component* BehaviourTree() const;

    // ---- [Operations]
    Engine::Routine DirectorReset() override;
    void EndDirector(EndCondition endCondition);
    void StartReplay();
    void EndReplay();
    void SetActiveCamera(Engine::Component* camera);
    Engine::Component* GetActiveCamera() const { return _currentActiveCamera.Get(); }
    void FireDirectorMessage(const DirectorBaseMessage& message) { OnDirectorMessage.Invoke(message); }

    bool AnySkipMovementAvailable() const;
    void ClearPlayersReachedDestination();
    bool AllPlayersReachedDestination(DirectorPlayerDestination destinationToCheck) const;
    bool SetPlayersAbsolutePositions(DirectorPlayerAbsolutePosition positionToSet);
    bool SetPlayersDestination(DirectorPlayerDestination destinationToSet);
    bool SetPlayerSkipPositions(DirectorPlayerDestination destinationToSet);
    void ResetAllPlayers(bool andClearAllEvents);
    void ControlTunnelGate(bool openGate);
    void SetTeamsToPerformHaka();
    // Which side performs the haka: the home side when its record says so; the away side
    // only when its own does and the home side's does not.
    bool HomePerformsHaka() const;
    bool AwayPerformsHaka() const;

    // ---- [Engine hooks]
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BindTree();
    void UnbindTree();
    void HandleTreeEnd(BT::TaskStatus status);
    Engine::Routine ReplayRoutine();
    Engine::Routine EndReplayRoutine();
    void SwitchOn(Engine::Component* tree);
    // Both sides toward a destination: walking there, or only given its skip positions.
    bool SendSidesTo(DirectorPlayerDestination destination, bool walk);
    TeamRef HomeTeam() const;
    TeamRef AwayTeam() const;

    Engine::Ref<Engine::Component> _currentActiveCamera;
    Engine::Ref<TunnelController> _tunnelController;
    Engine::Ref<NationalAnthemController> _anthemController;
    bool _replayRestart = false;
    RugbyBase::DirectorState _currentDirectorState;
    Engine::Ref<BT::BehaviorTree> _behaviourTree;
    BT::SharedVariable<Engine::Ref<RugbyBase::Match>> _treeMatch;
    Engine::ListenerToken _treeEndToken;
    bool _hasSignalledEnd = false;
    Engine::RoutineHandle _replayRoutine;
};

}  // namespace RugbyBase
