// The side AI: formation and offset by state of play, the controlled player, the tree's
// side variables, the consecutive-breakdown count and the formation set asset.
//
// Sections: [Look-ups] [Lifecycle] [Formation and offset] [Controlled player] [Breakdowns]
//           [Ball handlers] [Tree] [Formation set asset]
#include "team_tactics/TeamAI.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "behavior/BehaviorTree.h"
#include "engine/Cast.h"
#include "engine/Resources.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "team_tactics/TeamFormationController.h"

namespace RugbyBase {

// ---- [Look-ups]

TeamAI* TeamAIOf(const Team* const team) { return team ? Engine::CachedCast<TeamAI>(team->AI()) : nullptr; }

PlayerAI* PlayerAIOfOtherKind(Engine::Component* const component) { return Engine::CachedCast<PlayerAI>(component); }

namespace {

// In line: the side asks it for its picks every frame.
inline PlayerAI* AIOfRef(const Engine::Ref<Player>& player) { return PlayerAIOf(player.Get()); }

}  // namespace

// The match state's numeric value is the index into MatchFormationPairs, so the pairs must stay in
// state order. No match, or a state past the end of the list (as when no set has been applied),
// gives null. The pointer is into the vector, so it must not be kept across ApplyFormationSet.
const MatchFormationPair* TeamAI::CurrentPair() const {
    const Match* const match = _match.Get();
    if (!match) return nullptr;
    const auto index = static_cast<std::size_t>(match->State());
    return index < MatchFormationPairs.size() ? &MatchFormationPairs[index] : nullptr;
}

std::shared_ptr<const TeamFormation> TeamAI::DefensiveFormation() const {
    const MatchFormationPair* const pair = CurrentPair();
    return pair ? pair->DefensiveFormation : nullptr;
}

std::shared_ptr<const TeamFormation> TeamAI::AttackingFormation() const {
    const MatchFormationPair* const pair = CurrentPair();
    return pair ? pair->AttackingFormation : nullptr;
}

void TeamAI::ChooseFormation(const bool attacking) {
    // An lvalue of the same type as the pair's members lets the reference below bind without a
    // temporary, so choosing costs no reference count update.
    static const std::shared_ptr<const TeamFormation> kNone;
    const MatchFormationPair* const pair = CurrentPair();
    const std::shared_ptr<const TeamFormation>& chosen =
        pair ? (attacking ? pair->AttackingFormation : pair->DefensiveFormation) : kNone;
    if (CurrentFormation != chosen) CurrentFormation = chosen;
}

PlayerAI* TeamAI::PotentialChaser() const { return AIOfRef(_potentialChaser.Value()); }

void TeamAI::NotePotentialChaserBound() {
    // The pick now read is another variable's (or none), and each write of it from now on
    // is a change of the choice.
    if (BT::Variable* const variable = _potentialChaser.GetVariable().get()) {
        variable->AlsoCountWritesIn(ITeamAIChaser::PickChangeCounter());
    }
    // Binding is itself a change of the pick, so it is counted even when no variable was found.
    ++*ITeamAIChaser::PickChangeCounter();
}

PlayerAI* TeamAI::CurrentTracker() const {
    return _currentTracker.IsBound() ? AIOfRef(_currentTracker.Value()) : nullptr;
}

bool TeamAI::HasPossession() const { return Team && Team->HasPossession(); }

// ApplyOpenPlayRule multiplies the ball's velocity by this to get it in the side's own direction:
// with a heading of -1, a velocity of (3, 10) becomes (-3, -10). A side without a Team counts as
// heading 1.
float TeamAI::Heading() const { return Team ? Team->TeamHeading.y : 1.0f; }

Engine::Ref<Player> TeamAI::BallHolder() const {
    const Match* const match = _match.Get();
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    return ball ? ball->PossessionPlayer() : PlayerRef();
}

// ---- [Lifecycle]

void TeamAI::Awake() { FindSiblings(); }

void TeamAI::Start() { FindSiblings(); }

// The side's object gains its components one by one, so the siblings are looked for again
// until found.
void TeamAI::FindSiblings() {
    if (!Team) Team = GetComponent<RugbyBase::Team>();
    if (!FormationController) FormationController = GetComponent<TeamFormationController>();
}

// CurrentFormation is not touched here. It keeps the old set's formation, alive through its shared
// pointer, until the next ChooseFormation.
void TeamAI::ApplyFormationSet(const TeamFormationSet& set) {
    MatchFormationPairs = set.MatchFormationPairs;
    PlayerPositionData = set.PlayerPositionData;
}

// The order matters: the match is reached through Team, so siblings come first, and both Subscribe
// and BindTree read _match. Until this has run with a Team that has a match, Update does nothing.
Engine::Routine TeamAI::DirectorReset() {
    FindSiblings();
    _match = Team ? Team->Match : Engine::Ref<Match>();
    Subscribe();
    BindTree();
    ResetConsecutiveBreakdowns();
    co_return;
}

void TeamAI::ForceRebuildFormation() {
    if (FormationController) FormationController->RebuildFormation(TeamFormationController::RebuildReason::ForceRebuild);
}

void TeamAI::Update() {
    if (!_match) return;
    ChooseFormationAndOffset();
    ChooseControlledPlayer();
}

// The ball's listeners hold a bare pointer to this component, so they must be removed before it
// goes away.
void TeamAI::OnDestroy() {
    Unsubscribe();
    GiveBackTree();
}

// The choices run before the rebuild so that CurrentFormation and the offset already fit the
// present state when the controller starts. Without a match the choices are skipped, but the
// rebuild and repositioning still happen.
void TeamAI::ResetFormation() {
    if (_match) {
        ChooseFormationAndOffset();
        ChooseControlledPlayer();
    }
    if (FormationController) {
        FormationController->RebuildFormation(TeamFormationController::RebuildReason::ForceRebuild);
        FormationController->RepositionPlayers();
    }
}

void TeamAI::SetFixedFormation(const std::string& formationName, const bool moveKickerToBall) {
    if (FormationController) FormationController->SetFixedFormation(formationName, moveKickerToBall);
}

void TeamAI::StopFixedFormation() {
    if (FormationController) FormationController->StopFixedFormation();
}

// ---- [Formation and offset]

void TeamAI::ChooseFormationAndOffset() {
    const Match* const match = _match.Get();
    if (!match) return;
    using S = Match::MatchState;
    switch (match->State()) {
        case S::KickOff:
        case S::Stopped:
            // Both sides take their defensive formation here, whoever holds the ball.
            ChooseFormation(false);
            OffsetFromFormationRoot = {0.0f, -5.0f};
            break;
        case S::OpenPlay:
        case S::Dropout:
        case S::Conversion: ApplyOpenPlayRule(); break;
        case S::Penalty:
            if (HasPossession()) {
                ChooseFormation(true);
                OffsetFromFormationRoot = {0.0f, -5.0f};
            } else {
                ChooseFormation(false);
                OffsetFromFormationRoot = {0.0f, -10.0f};
            }
            break;
        case S::Ruck:
        case S::Maul:
        case S::Scrum:
        case S::Lineout: ApplyBreakdownRule(); break;
    }
}

// Also reached from ApplyBreakdownRule when the state names a breakdown but the match has no
// breakdown object yet. The early return for a thrown ball leaves both the formation and the
// offset as the last frame set them, even if possession reads differently during the pass.
void TeamAI::ApplyOpenPlayRule() {
    const Ball* const ball = _match->Ball.Get();
    if (ball && ball->BallMode() == Ball::Mode::Thrown) return;  // frozen while a pass is in the air
    const Engine::Vector2 v = (ball ? ball->EffectivePitchVelocity() : Engine::Vector2()) * Heading();
    if (!HasPossession()) {
        ChooseFormation(false);
        // The offset leans with the ball's movement from a base of -5 in y. For v = (5, 10) it is
        // (0.2 * 5, 0.4 * 10 - 5) = (1, -1); for a still ball it is (0, -5).
        OffsetFromFormationRoot = {kOpenPlayNonPossessionVelocityScale.x * v.x,
                                   kOpenPlayNonPossessionVelocityScale.y * v.y + kOpenPlayNonPossessionBallYOffset};
        return;
    }
    ChooseFormation(true);
    const Player* const holder = BallHolder().Get();
    // The side can have possession while no player holds the ball. There is then no holding time
    // to count, so velocity alone sets the offset.
    if (!holder) {
        OffsetFromFormationRoot = {kOpenPlayPossessionVelocityScale.x * v.x, kOpenPlayPossessionVelocityScale.y * v.y};
        return;
    }
    const PlayerAnimatorManager* const animator = holder->PlayerStateManager.Get();
    const PlayerPossession* const possession = holder->PlayerPossession.Get();
    const bool passing = animator && animator->IsActingSpecific("Pass");
    // A holder in the middle of a pass counts as having held the ball for no time, which takes the
    // holding term out of the offset.
    const float held = passing || !possession ? 0.0f : possession->PossessionDuration();
    // The y offset sinks as the ball is held, down to a floor of -2, and forward velocity lifts
    // it. With v.y = 0, a duration of 0.5 gives -0.5 and 3 gives -2; with v.y = 5 and a duration
    // of 3 it is -2 + 2 = 0.
    OffsetFromFormationRoot = {kOpenPlayPossessionVelocityScale.x * v.x,
                               std::max(-held, kOpenPlayPossessionYOffset) + kOpenPlayPossessionVelocityScale.y * v.y};
}

void TeamAI::ApplyBreakdownRule() {
    const Breakdown* const breakdown = _match->CurrentBreakdown.get();
    if (!breakdown) {
        ApplyOpenPlayRule();
        return;
    }
    // Until a winner is known, possession stands in for winning, so a side may change formation
    // once when the breakdown is decided.
    const bool winning = breakdown->WinningTeam ? breakdown->WinningTeam.Get() == Team.Get() : HasPossession();
    if (winning) {
        ChooseFormation(true);
        // Only y is written in a breakdown; x keeps the value from the state before.
        OffsetFromFormationRoot.y = kBreakdownPossessionYOffset;
    } else {
        ChooseFormation(false);
        OffsetFromFormationRoot.y = kBreakdownNonPossessionYOffset;
    }
}

// ---- [Controlled player]

void TeamAI::ChooseControlledPlayer() {
    const Match* const match = _match.Get();
    if (!match) return;
    using S = Match::MatchState;
    // The holder may belong to the other side. ApplyControlModes walks only its own side's
    // players, so in that case none of them matches and all become Autonomous.
    const auto kickOffChoice = [this] { return AIOfRef(BallHolder()); };
    const Breakdown* const breakdown = match->CurrentBreakdown.get();
    const bool wonByUs = breakdown && breakdown->WinningTeam && breakdown->WinningTeam.Get() == Team.Get();

    switch (match->State()) {
        case S::KickOff:
        case S::Dropout: ControlledPlayer = kickOffChoice(); break;
        case S::OpenPlay:
            // Without the ball, control follows the chaser that the tree last wrote to its
            // CurrentChaser variable.
            ControlledPlayer = HasPossession() ? AIOfRef(BallHolder()) : AIOfRef(_currentChaser.Value());
            break;
        case S::Ruck:
        case S::Maul:
            ControlledPlayer = ControlledForBreakdown();
            // Runs on every frame of a ruck or maul; the count moves only when the breakdown
            // object changes. Scrums and lineouts are not counted.
            CountConsecutiveBreakdowns();
            break;
        case S::Scrum:
            // wonByUs is true only with a breakdown whose winner is this Team, so both are
            // non-null where they are used here.
            ControlledPlayer = wonByUs ? AIOfRef(breakdown->GetAllocatedHalfBack(Team)) : nullptr;
            break;
        case S::Lineout: ControlledPlayer = wonByUs ? ControlledForLineout() : nullptr; break;
        case S::Stopped: ControlledPlayer = nullptr; break;
        case S::Penalty:
            if (match->SelectedPenaltyOption() == Match::PenaltyOption::KickToGoal) {
                ControlledPlayer = HasPossession() && Team
                                       ? PlayerAIOf(Team->GetActivePlayer(PlayerPosition::Position::FlyHalf,
                                                                          PlayerPosition::Side::Middle))
                                       : nullptr;
            } else {
                ControlledPlayer = kickOffChoice();
            }
            break;
        case S::Conversion: break;  // the controlled player stays as it was
    }
    ApplyControlModes();
}

PlayerAI* TeamAI::ControlledForBreakdown() const {
    const Breakdown* const breakdown = _match->CurrentBreakdown.get();
    if (!breakdown) return nullptr;
    if (breakdown->WinningTeam && breakdown->WinningTeam.Get() == Team.Get()) {
        return AIOfRef(breakdown->GetAllocatedHalfBack(Team));
    }
    // In a ruck not won by this side, the ball holder stays controlled until the first
    // front-centre player has engaged. After that nobody is controlled unless the side wins, when
    // the allocated half back takes over. A breakdown that offers no queries counts as having
    // nobody engaged.
    if (breakdown->IsKind(Breakdown::Kind::Ruck) && HasPossession()) {
        const auto* const queries = Engine::CachedCast<const IBreakdownTacticsQueries>(breakdown);
        const bool frontCentreEmpty = !queries || !queries->FirstFrontCenterEngaged();
        if (frontCentreEmpty) return AIOfRef(BallHolder());
    }
    return nullptr;
}

// _match is used unchecked: the caller has already found a match and a breakdown won by this side.
PlayerAI* TeamAI::ControlledForLineout() const {
    const auto* const queries = Engine::CachedCast<const IBreakdownTacticsQueries>(_match->CurrentBreakdown.get());
    return queries ? AIOfRef(queries->WinningCatcher()) : nullptr;
}

void TeamAI::ApplyControlModes() {
    if (!Team) return;
    const PlayerAI* const controlled = ControlledPlayer.Get();
    // The look-up in line: this walk is made for every player of both sides every frame.
    for (const Engine::Ref<Player>& player : Team->ActivePlayerList) {
        PlayerAI* const ai = PlayerAIOf(player.Get());
        if (!ai) continue;
        // Every player's mode is written on each pass, so a player who loses control falls back to
        // Autonomous without a separate release step. With no controlled player, nobody matches
        // and the whole side is Autonomous.
        if (ai != controlled) {
            ai->PlayerControlMode = PlayerAI::ControlMode::Autonomous;
        } else {
            ai->PlayerControlMode = _userControlled ? PlayerAI::ControlMode::UserControl : PlayerAI::ControlMode::AIControl;
        }
    }
}

// ---- [Breakdowns]

void TeamAI::CountConsecutiveBreakdowns() {
    const std::shared_ptr<Breakdown>& current = _match->CurrentBreakdown;
    // A moment without a breakdown is skipped and does not break the run. Holding the remembered
    // breakdown by shared pointer keeps it alive, so a new one can't reuse its address and pass
    // for the same.
    if (!current || current == _rememberedBreakdown) return;
    // The first breakdown of a run is only remembered. Breakdowns A, B and C in a row give counts
    // of 0, 1 and 2.
    if (_rememberedBreakdown) ++_consecutiveBreakdownCount;
    _rememberedBreakdown = current;
}

void TeamAI::ResetConsecutiveBreakdowns() {
    _rememberedBreakdown.reset();
    _consecutiveBreakdownCount = 0;
}

// ---- [Ball handlers]

void TeamAI::OnBallPossessed(const Engine::Ref<Player>& player) {
    // Any change of possession, to either side, raises the flag in the tree. This class lowers it
    // only in GiveBackTree.
    _stopChaserTracker.SetValue(true);
    // Only an opposing player taking the ball ends the run; a team-mate's possession, or the ball
    // coming loose, leaves the count alone.
    if (player && player->Team.Get() != Team.Get()) ResetConsecutiveBreakdowns();
}

void TeamAI::OnBallDepossessed(const Engine::Ref<Player>&) { _stopChaserTracker.SetValue(true); }

void TeamAI::Subscribe() {
    Ball* const ball = _match ? _match->Ball.Get() : nullptr;
    if (_subscribedBall.Get() == ball && ball) return;  // never twice
    // The old listeners go before the tokens are overwritten, since without their tokens they
    // could no longer be removed. This also runs when the new match has no ball, leaving the side
    // unsubscribed.
    Unsubscribe();
    if (!ball) return;
    _possessedToken = ball->OnBallPossessed.AddListener([this](const Engine::Ref<Player>& p) { OnBallPossessed(p); });
    _depossessedToken =
        ball->OnBallDepossessed.AddListener([this](const Engine::Ref<Player>& p) { OnBallDepossessed(p); });
    _subscribedBall = ball;
}

void TeamAI::Unsubscribe() {
    if (Ball* const ball = _subscribedBall.Get()) {
        ball->OnBallPossessed.RemoveListener(_possessedToken);
        ball->OnBallDepossessed.RemoveListener(_depossessedToken);
    }
    _subscribedBall = Engine::Ref<Ball>();
}

// ---- [Tree]

void TeamAI::BindTree() {
    BT::BehaviorTree* const tree = BehaviorTree.Get();
    // Without a tree, the variable handles stay as they were.
    if (!tree) return;
    Match* const match = _match.Get();
    tree->SetVariable(kTeamVariable, TeamRef(Team));
    tree->SetVariable(kMatchVariable, _match);
    tree->SetVariable(kBallVariable, match ? match->Ball : Engine::Ref<Ball>());
    tree->SetVariable(kOpposingTeamVariable, Team ? TeamRef(Team->OpposingTeam()) : TeamRef());
    _currentChaser = tree->GetVariable<PlayerRef>(kCurrentChaserVariable);
    _potentialChaser = tree->GetVariable<PlayerRef>(kPotentialChaserVariable);
    // Must follow the assignment above, as it attaches the change counter to whichever variable
    // _potentialChaser now refers to.
    NotePotentialChaserBound();
    _currentTracker = tree->GetVariable<PlayerRef>(kCurrentTrackerVariable);
    _stopChaserTracker = tree->GetVariable<bool>(kStopChaserTrackerVariable);
}

void TeamAI::GiveBackTree() {
    if (BT::BehaviorTree* const tree = BehaviorTree.Get()) {
        tree->SetVariable(kTeamVariable, TeamRef());
        tree->SetVariable(kMatchVariable, Engine::Ref<Match>());
        tree->SetVariable(kBallVariable, Engine::Ref<Ball>());
        tree->SetVariable(kOpposingTeamVariable, TeamRef());
    }
    // The values are cleared through the handles before the handles are dropped; in the other
    // order the tree would keep the old players and the old flag.
    _currentChaser.SetValue(Engine::Ref<Player>());
    _potentialChaser.SetValue(Engine::Ref<Player>());
    _currentTracker.SetValue(Engine::Ref<Player>());
    _stopChaserTracker.SetValue(false);
    _currentChaser = {};
    _potentialChaser = {};
    NotePotentialChaserBound();
    _currentTracker = {};
    _stopChaserTracker = {};
}

// ---- [Formation set asset]

void RegisterTeamFormationSetLoader() {
    Engine::Resources::RegisterLoader<TeamFormationSet>([](Engine::AssetReader& reader) -> std::optional<TeamFormationSet> {
        TeamFormationSet set;
        const std::vector<Engine::AssetReader> pairs = reader.Array("MatchFormationPairs");
        // A wrong count does not end the load here: the pairs present are still read, and the Ok
        // check at the end decides the result.
        if (pairs.size() != static_cast<std::size_t>(TeamFormationSet::kMatchStateCount)) {
            reader.Fail("MatchFormationPairs", "must hold one pair per match state (10, in state order)");
        }
        const auto load = [](const Engine::AssetReader& pair, const char* field) -> std::shared_ptr<const TeamFormation> {
            const std::string name = pair.String(field);
            // Stops before a load is tried with a name that could not be read. A name such as
            // "Standard" is loaded as "formations/Standard".
            if (!pair.Ok()) return nullptr;
            const Engine::AssetResult<TeamFormation> formation = Engine::Resources::Load<TeamFormation>("formations/" + name);
            if (!formation) pair.Fail(field, formation.Error());
            return formation.Asset();
        };
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Engine::AssetReader& pair = pairs[i];
            // State is optional in a pair, but if given it must name the state at that position,
            // because CurrentPair finds pairs by position alone. The first pair, for example, can
            // only be KickOff.
            if (pair.Has("State") && pair.String("State") != ToString(static_cast<Match::MatchState>(i))) {
                pair.Fail("State", "is out of order: pairs follow the match states from KickOff to Conversion");
            }
            MatchFormationPair entry;
            entry.DefensiveFormation = load(pair, "DefensiveFormation");
            entry.AttackingFormation = load(pair, "AttackingFormation");
            set.MatchFormationPairs.push_back(std::move(entry));
        }
        // The set-up name may be left out; PlayerPositionData then stays null and the set still
        // loads.
        const std::string setups = reader.String("PlayerPositionData", "");
        if (!setups.empty()) {
            const Engine::AssetResult<RugbyBase::PlayerPositionData> data =
                Engine::Resources::Load<RugbyBase::PlayerPositionData>("formations/" + setups);
            if (!data) reader.Fail("PlayerPositionData", data.Error());
            set.PlayerPositionData = data.Asset();
        }
        if (!reader.Ok()) return std::nullopt;
        return set;
    });
}

}  // namespace RugbyBase
