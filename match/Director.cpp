/*
 * Runs one match from start-up to its end signal, passing commands to the stage, the controls, the
 * recorder and the behaviour tree. The reset routine binds the tree, waits for the match's own
 * reset, enables the trees over successive frames and then marks the tree as loaded. State changes
 * go through one setter that tells listeners and restarts the recording, except on entering a
 * replay. Replays run as a routine that loops the recorded footage until a second routine restores
 * the earlier state. Most collaborators may be absent, and the code checks for them before use.
 */
#include "match/Director.h"

#include "behavior/BehaviorTree.h"
#include "engine/GameObject.h"
#include "engine/Memory.h"
#include "engine/Time.h"
#include "match/Match.h"
#include "match/MatchData.h"

namespace RugbyBase {

// ---- [State]

void DirectorState::SetCurrentHighLevelState(const HighLevelState state) {
    // Setting the same state again must not overwrite the previous one, because EndReplayRoutine
    // returns to it. From MatchInPlay to Replay the previous state is MatchInPlay, and a repeated
    // Replay leaves it so.
    if (state == _currentHighLevelState) return;
    _previousHighLevelState = _currentHighLevelState;
    _currentHighLevelState = state;
}

const char* ToString(const DirectorState::HighLevelState state) {
    using S = DirectorState::HighLevelState;
    switch (state) {
        case S::Uninitialised: return "Uninitialised";
        case S::PreMatchIntro: return "PreMatchIntro";
        case S::PreMatchPlayersRunOut: return "PreMatchPlayersRunOut";
        case S::NationalAnthem: return "NationalAnthem";
        case S::PreMatchPreHaka: return "PreMatchPreHaka";
        case S::PreMatchPerformHaka: return "PreMatchPerformHaka";
        case S::MatchInPlay: return "MatchInPlay";
        case S::HalfTime: return "HalfTime";
        case S::HalfTimeRestart: return "HalfTimeRestart";
        case S::FullTime: return "FullTime";
        case S::Replay: return "Replay";
        case S::DirectorEnded: return "DirectorEnded";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

// ---- [Director] lifecycle

Director::Director() = default;

Director::~Director() = default;

void Director::Awake() { _behaviourTree = GetComponent<BT::BehaviorTree>(); }

void Director::Start() {
    if (Match) Match->IsInControl = false;
    // Stage has to be installed before this runs; otherwise both controllers stay empty and later
    // calls hand the stage null for them.
    if (Stage) {
        _tunnelController = Stage->FindOrCreateTunnelController();
        _anthemController = Stage->FindOrCreateAnthemController();
    }
}

void Director::OnDestroy() { UnbindTree(); }

Engine::Component* Director::BehaviourTree() const { return _behaviourTree.Get(); }

void Director::BindTree() {
    BT::BehaviorTree* const tree = _behaviourTree.Get();
    if (!tree) return;
    tree->SetVariable("Director", Engine::Ref<Director>(this));
    // Keeps a handle to the tree's variable, so UnbindTree can empty it without looking the
    // variable up again.
    _treeMatch = tree->GetVariable<Engine::Ref<RugbyBase::Match>>("Match");
    _treeMatch.SetValue(Match);
    tree->SetVariable("Period", Match::MatchPeriod::FirstHalf);
    // The token guards against a second listener when DirectorReset runs more than once.
    if (!_treeEndToken) _treeEndToken = tree->OnTreeEnd.AddListener(this, &Director::HandleTreeEnd);
}

void Director::UnbindTree() {
    BT::BehaviorTree* const tree = _behaviourTree.Get();
    if (tree) {
        tree->SetVariable("Director", Engine::Ref<Director>());
        if (_treeEndToken) tree->OnTreeEnd.RemoveListener(_treeEndToken);
    }
    _treeMatch.SetValue(Engine::Ref<RugbyBase::Match>());
    _treeMatch = {};
    // With the token cleared, a later BindTree registers its listener again.
    _treeEndToken = {};
}

// The tree's status is ignored: success and failure both end the match as MatchFinish.
void Director::HandleTreeEnd(BT::TaskStatus) { EndDirector(EndCondition::MatchFinish); }

// ---- [Director] reset

void Director::SwitchOn(Engine::Component* const tree) {
    if (tree) tree->SetEnabled(true);
    // Collects even when there is no tree, so a reset does this once per SwitchOn call.
    Engine::Memory::CollectGarbage();
}

Engine::Routine Director::DirectorReset() {
    GetGameObject()->SetName("Director");
    // The tree gets its variables before it is enabled below, so it doesn't start with an empty
    // Director or Match.
    BindTree();
    if (Match) co_yield Match->DirectorReset();

    SwitchOn(_behaviourTree.Get());
    co_yield Engine::NextFrame;
    for (const TeamRef& side : {HomeTeam(), AwayTeam()}) {
        if (!Stage) break;
        // An empty entry still takes its frame. With 23 entries a side, the switching takes 1 + 46
        // + 1 + 2 = 50 frames after the match's own reset.
        for (Engine::Component* const tree : Stage->PlayerLogicTrees(side)) {
            SwitchOn(tree);
            co_yield Engine::NextFrame;
        }
    }
    SwitchOn(Match ? Match->RulesBehavior.Get() : nullptr);
    co_yield Engine::NextFrame;
    for (const TeamRef& side : {HomeTeam(), AwayTeam()}) {
        SwitchOn(Stage ? Stage->TeamAITree(side) : nullptr);
        co_yield Engine::NextFrame;
    }

    if (IRecorder* const recorders = RecorderManager.Get()) {
        const GameplayOptions options = DirectorData ? DirectorData->GameplayOptions : GameplayOptions();
        // The buffer is counted in frames: 60 frames per second over 10 seconds gives 600. With
        // RecordsReplays off the size is 0, though the recorder is still put in record mode.
        recorders->SetBufferFrameCount(RecordsReplays ? options.ExpectedFrameRate * options.TimeToRecordForReplays : 0);
        recorders->SetRecordMode(Mode::Record);
        recorders->ResetRecording();
    }
    if (IGameControls* const controls = GameControls.Get()) {
        controls->LoadData();
        controls->Resume();
    }
    if (Match) Match->IsInControl = false;
    // Arms EndDirector again, which otherwise acts only once.
    _hasSignalledEnd = false;
    SetActiveCamera(nullptr);
    // Set last, so the tree, enabled many steps earlier, sees it only once players, rules, team
    // AI, recorder and controls have been handled.
    if (BT::BehaviorTree* const tree = _behaviourTree.Get()) tree->SetVariable("Loaded", true);
}

// ---- [Director] state, end and replays

void Director::SetHighLevelState(const DirectorState::HighLevelState state) {
    _currentDirectorState.SetCurrentHighLevelState(state);
    // Listeners are called even when the state did not change, and before the recording is reset.
    OnDirectorStateChanged.Invoke(_currentDirectorState.CurrentHighLevelState());
    // Entering Replay must keep the footage, since that is what is about to be played.
    if (state != DirectorState::HighLevelState::Replay) {
        if (IRecorder* const recorders = RecorderManager.Get()) recorders->ResetRecording();
    }
}

void Director::EndDirector(const EndCondition endCondition) {
    // The tree's end and a manual exit can both arrive here; only the first one after a reset gets
    // through.
    if (_hasSignalledEnd) return;
    // Whoever froze play (a tutorial, the pause overlay) is done with it once the match ends.
    Engine::Time::ClearTimeFreezes();
    Engine::Time::SetTimeScale(1.0f);
    if (IGameControls* const controls = GameControls.Get()) {
        controls->DisableAll();
        controls->Pause();
        controls->SaveData();
    }
    // Set before the event, so a listener that calls EndDirector again returns at once.
    _hasSignalledEnd = true;
    OnDirectorEnded.Invoke(endCondition);
}

void Director::StartReplay() {
    if (HighLevelState() == DirectorState::HighLevelState::Replay) return;
    if (IRecorder* const recorders = RecorderManager.Get()) recorders->SetRecordMode(Mode::Play);
    _replayRoutine = StartRoutine(ReplayRoutine());
}

Engine::Routine Director::ReplayRoutine() {
    SetHighLevelState(DirectorState::HighLevelState::Replay);
    IRecorder* const recorders = RecorderManager.Get();
    const float duration = recorders ? recorders->Duration() : 0.0f;
    if (recorders) recorders->SetPlaybackTime(0.0f);
    // Marks the first frame of playback as a restart too, as a wrap does later.
    _replayRestart = true;
    co_yield Engine::NextFrame;
    while (true) {
        _replayRestart = false;
        // Fetched anew on each pass, because the recorder may have gone while the routine was
        // suspended. The duration, in contrast, is read once at the start.
        IRecorder* const live = RecorderManager.Get();
        float t = (live ? live->PlaybackTime() : 0.0f) + Engine::Time::DeltaTime();
        if (duration > 0.0f) {
            // A loop rather than one subtraction, for a frame step longer than the recording: with
            // a duration of 5, t = 5.2 becomes 0.2 and t = 12.5 becomes 2.5. A t equal to the
            // duration is kept, so the last moment is shown.
            while (t > duration) {
                t -= duration;
                _replayRestart = true;
            }
        } else {
            // Nothing recorded to loop over: hold the start instead of wrapping for ever.
            t = 0.0f;
        }
        if (live) live->SetPlaybackTime(t);
        co_yield Engine::NextFrame;
    }
}

void Director::EndReplay() {
    // The looping routine has to stop first, or it would move playback away from the end position
    // that EndReplayRoutine sets.
    if (_replayRoutine.IsRunning()) StopRoutine(_replayRoutine);
    _replayRoutine = {};
    StartRoutine(EndReplayRoutine());
}

Engine::Routine Director::EndReplayRoutine() {
    // Makes EndReplay harmless outside a replay: neither record mode nor state is touched.
    if (HighLevelState() != DirectorState::HighLevelState::Replay) co_return;
    // Jumps to the end of the footage and leaves two frames there before recording resumes.
    if (IRecorder* const recorders = RecorderManager.Get()) recorders->SetPlaybackTime(recorders->Duration());
    co_yield Engine::NextFrame;
    co_yield Engine::NextFrame;
    if (IRecorder* const recorders = RecorderManager.Get()) recorders->SetRecordMode(Mode::Record);
    // The previous state can't be Replay here, since equal states are never stored as a change.
    // SetHighLevelState therefore also resets the recording, dropping the footage just played.
    SetHighLevelState(_currentDirectorState.PreviousHighLevelState());
}

void Director::SetActiveCamera(Engine::Component* const camera) {
    _currentActiveCamera = camera;
    if (IGameControls* const controls = GameControls.Get()) controls->SetActiveCamera(camera);
}

// ---- [Director] the sides' scenes

TeamRef Director::HomeTeam() const { return Match ? Match->HomeTeam : TeamRef(); }
TeamRef Director::AwayTeam() const { return Match ? Match->AwayTeam : TeamRef(); }

bool Director::HomePerformsHaka() const {
    const MatchData* const data = Match ? Match->MatchData.get() : nullptr;
    return data && data->HomeTeam && data->HomeTeam->GetPerformsHaka();
}

bool Director::AwayPerformsHaka() const {
    const MatchData* const data = Match ? Match->MatchData.get() : nullptr;
    return data && data->AwayTeam && data->AwayTeam->GetPerformsHaka() && !HomePerformsHaka();
}

bool Director::AnySkipMovementAvailable() const {
    // One side with stored positions is enough.
    return Stage && (Stage->SkipPositionsAvailable(HomeTeam()) || Stage->SkipPositionsAvailable(AwayTeam()));
}

void Director::ClearPlayersReachedDestination() {
    if (!Stage) return;
    Stage->ClearPlayersReachedDestination(HomeTeam());
    Stage->ClearPlayersReachedDestination(AwayTeam());
}

bool Director::AllPlayersReachedDestination(const DirectorPlayerDestination destinationToCheck) const {
    // With no stage there is nobody to wait for, so a caller polling this is not held up. The
    // placement and destination methods return false in that case.
    if (!Stage) return true;
    return Stage->AllPlayersReachedDestination(HomeTeam(), destinationToCheck) &&
           Stage->AllPlayersReachedDestination(AwayTeam(), destinationToCheck);
}

bool Director::SetPlayersAbsolutePositions(const DirectorPlayerAbsolutePosition positionToSet) {
    if (!Stage) return false;
    switch (positionToSet) {
        case DirectorPlayerAbsolutePosition::LineupInTunnel:
            Stage->SetTeamToTunnelLineup(HomeTeam(), _tunnelController.Get());
            Stage->SetTeamToTunnelLineup(AwayTeam(), _tunnelController.Get());
            return true;
        case DirectorPlayerAbsolutePosition::SkipToStoredDestination:
            // Refuses only when neither side has stored positions; if one has, both sides get the
            // call. The two true arguments ask the stage to clear the positions and events as
            // well.
            if (!AnySkipMovementAvailable()) return false;
            Stage->SetTeamToSkipPositions(HomeTeam(), true, true);
            Stage->SetTeamToSkipPositions(AwayTeam(), true, true);
            return true;
    }
    return false;
}

bool Director::SetPlayersDestination(const DirectorPlayerDestination destinationToSet) {
    // Old arrival marks must go before the new walk begins, or AllPlayersReachedDestination could
    // answer from an earlier one. They are cleared even if the destination is then refused.
    ClearPlayersReachedDestination();
    return SendSidesTo(destinationToSet, true);
}

bool Director::SetPlayerSkipPositions(const DirectorPlayerDestination destinationToSet) {
    // Only stores where a skip would put the players, so arrival marks from a walk in progress
    // stay.
    return SendSidesTo(destinationToSet, false);
}

bool Director::SendSidesTo(const DirectorPlayerDestination destination, const bool walk) {
    if (!Stage) return false;
    TunnelController* const tunnel = _tunnelController.Get();
    NationalAnthemController* const anthem = _anthemController.Get();
    const bool homeHaka = HomePerformsHaka();
    const bool awayHaka = AwayPerformsHaka();
    for (const bool home : {true, false}) {
        const TeamRef side = home ? HomeTeam() : AwayTeam();
        switch (destination) {
            case DirectorPlayerDestination::PreKickOffWarmup:
            case DirectorPlayerDestination::PreAnthemWarmup: {
                // Both warm-ups share the same stage calls. The skip variant isn't given the
                // destination, so this flag alone tells them apart: true for PreAnthemWarmup,
                // false for PreKickOffWarmup.
                const bool beforeAnthem = destination == DirectorPlayerDestination::PreAnthemWarmup;
                if (walk) {
                    Stage->SetTeamFromTunnelToWarmup(side, destination, tunnel, anthem, beforeAnthem);
                } else {
                    Stage->SetSkipPositionsToWarmup(side, tunnel, anthem, beforeAnthem);
                }
                break;
            }
            case DirectorPlayerDestination::AnthemLineup:
                if (walk) {
                    Stage->SetTeamToWalkToAnthem(side, destination, anthem);
                } else {
                    Stage->SetSkipPositionsToAnthem(side, anthem);
                }
                break;
            case DirectorPlayerDestination::ReturnToTunnel:
                if (walk) {
                    Stage->SetTeamToJogOffPitch(side, destination, tunnel);
                } else {
                    Stage->SetSkipPositionsToTunnel(side, tunnel);
                }
                break;
            case DirectorPlayerDestination::Haka:
                if (walk) {
                    // Both sides are sent, whether performing or facing it; the flag tells the
                    // stage which role this side has.
                    Stage->SetTeamToHaka(side, destination, home ? homeHaka : awayHaka);
                } else {
                    Stage->SetSkipPositionsToHaka(side, home ? homeHaka : awayHaka);
                }
                break;
            case DirectorPlayerDestination::NoDestination:
            default:
                // Leaves on the first pass, before either side has been given anything.
                return false;
        }
    }
    return true;
}

void Director::ResetAllPlayers(const bool andClearAllEvents) {
    if (Stage) {
        Stage->ResetAllPlayers(HomeTeam(), andClearAllEvents);
        Stage->ResetAllPlayers(AwayTeam(), andClearAllEvents);
    }
    // Runs even without a stage; footage from before the reset would otherwise stay in the buffer.
    if (IRecorder* const recorders = RecorderManager.Get()) recorders->ResetRecording();
}

void Director::ControlTunnelGate(const bool openGate) {
    if (Stage) Stage->ControlTunnelGate(_tunnelController.Get(), openGate);
}

void Director::SetTeamsToPerformHaka() {
    if (!Stage) return;
    // Both sides get the call, at most one of them with true, because AwayPerformsHaka gives way
    // to the home side.
    Stage->SetTeamToPerformHaka(HomeTeam(), HomePerformsHaka());
    Stage->SetTeamToPerformHaka(AwayTeam(), AwayPerformsHaka());
}

}  // namespace RugbyBase
