/*
 * Walks or jumps each side's players to their pre-match places, and answers the director's
 * requests about tunnel, anthem line, haka and arrival. A stage call finds or makes the side's
 * choreography, which works out one spot per active player from the ceremony controllers or a
 * named set-up. A walk then posts one event per player, while a skip only stores the spots until
 * SetTeamToSkipPositions places the players. Walk and skip methods for the same ceremony take
 * their spots from the same sources, so both end in the same picture. Spots are matched to players
 * by index in the active list, which therefore must not change between computing and using them.
 */
#include "assembly/TeamChoreography.h"

#include <algorithm>

#include "behavior/BehaviorTree.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "presentation/CeremonyGeometry.h"

namespace RugbyBase {

namespace {

// Returns a reference, so the fallback is static: a local string would be gone by the time the
// caller reads it.
const std::string& SideName(const Team& team) {
    static const std::string unnamed = "a side";
    return team.TeamData ? team.TeamData->FullTeamName : unnamed;
}

// Returns void so that void callers can log and leave in one statement, before any event is posted
// or spot stored.
void LogMissingGeometry(const char* what) {
    Engine::Log::WarningFormat("The stadium has no {0}; the players stay where they are.", what);
}

}  // namespace

// ---- [Skip positions]

std::optional<TeamPlayerSkipPositions::Positioning> TeamPlayerSkipPositions::GetSkipPositioning(const Player* const player) const {
    // The flag only saves the lookup when nothing was stored. It can be true while this player has
    // no entry, so the map still decides.
    if (!_hasSkipPositions || !player) return std::nullopt;
    const auto it = _playerPositions.find(player->GetGameObject()->GetInstanceID());
    if (it == _playerPositions.end()) return std::nullopt;
    return it->second;
}

void TeamPlayerSkipPositions::SetSkipPositioning(const Player* const player, const Engine::Vector2& position,
                                                 const Engine::Vector2& heading) {
    SetSkipPositioning(player, Positioning{position, heading});
}

// A second call for the same player replaces the first. A null player is ignored and does not
// raise the flag.
void TeamPlayerSkipPositions::SetSkipPositioning(const Player* const player, const Positioning& positioning) {
    if (!player) return;
    _playerPositions[player->GetGameObject()->GetInstanceID()] = positioning;
    _hasSkipPositions = true;
}

void TeamPlayerSkipPositions::Set(const Player* const player, const std::optional<Positioning>& positioning) {
    if (positioning) {
        SetSkipPositioning(player, *positioning);
    } else {
        UnsetSkipPositioning(player);
    }
}

// Removes one entry but leaves the flag up, even when it was the last one. HasSkipPositions
// therefore means that something was stored since the last clear, and SetTeamToSkipPositions still
// runs its resets and event clearing.
void TeamPlayerSkipPositions::UnsetSkipPositioning(const Player* const player) {
    if (player) _playerPositions.erase(player->GetGameObject()->GetInstanceID());
}

// Map and flag go down together; this is the only place that lowers the flag.
void TeamPlayerSkipPositions::ClearSkipPositions() {
    _playerPositions.clear();
    _hasSkipPositions = false;
}

// ---- [TeamChoreography]


TeamChoreography::TeamChoreography(Team& team, const std::shared_ptr<const ChoreographyServices>& services)
    : _team(team), _services(services), _teamSkipPositions(static_cast<int32_t>(team.Players.size())) {}

// The sign that turns a home-side spot into this side's. With a heading of -1 the set-up spot (5,
// -10) times h becomes (-5, 10), a half turn about the pitch origin; with 1 it stays as it is.
float TeamChoreography::Heading() const { return _team.TeamHeading.y; }

// Null references are copied too, so index i here is the same slot as in ActivePlayerList and in
// the vector from PlayerPositionsFromPredefinedPositionData. Dropping them would shift every later
// player onto a neighbour's spot. Callers must check each pointer before firing at it.
std::vector<Player*> TeamChoreography::ActivePlayers() const {
    std::vector<Player*> players;
    players.reserve(_team.ActivePlayerList.size());
    for (const Engine::Ref<Player>& player : _team.ActivePlayerList) players.push_back(player.Get());
    return players;
}

// The services pointer is read on each call, so a poster set later on the stage is picked up.
// Without services or a poster the event is dropped without a log, and the player gets no walk.
void TeamChoreography::Fire(Player& player, const WalkEvent& event) const {
    if (_services && _services->PostWalkEvent) _services->PostWalkEvent(player, event);
}

// Resets the whole squad list, not just the active players that AllArrived checks, so a player who
// becomes active later carries no arrival mark from an earlier walk.
void TeamChoreography::ClearPlayersReachedDestination() {
    for (const Engine::Ref<Player>& player : _team.Players) {
        if (player) player->DestinationReached = DirectorPlayerDestination::NoDestination;
    }
}

bool TeamChoreography::AllPlayersReachedDesitination(const DirectorPlayerDestination destinationToCheck) const {
    return AllArrived(_team, destinationToCheck);
}

// An empty slot counts as arrived, since no player could ever fill in its mark. With three slots,
// one of them null and two players at the destination, the result is true. A player marked with a
// different destination counts as not arrived.
bool TeamChoreography::AllArrived(const Team& team, const DirectorPlayerDestination destination) {
    return std::all_of(team.ActivePlayerList.begin(), team.ActivePlayerList.end(),
                       [&](const PlayerRef& p) { return !p || p->DestinationReached == destination; });
}

// An empty name means no override: GetKickOffPredefinedPosition then falls back to its default for
// that role.
void TeamChoreography::SetIntroKickOffFormation(std::string possessionFormation, std::string noPoessessionFormation) {
    _introKickOffFormationPossession = std::move(possessionFormation);
    _introKickOffFormationNoPossession = std::move(noPoessessionFormation);
}

// The side is compared by address with the team kicking off this period. A side without a match is
// treated as receiving. For example, a kicking side with no possession formation set gets
// KickoffOption_01, and its opponent, also unset, gets ReceiveKickoff_01.
std::string TeamChoreography::GetKickOffPredefinedPosition() const {
    const bool kicksOff = _team.Match && _team.Match->PeriodKickoffTeam().Get() == &_team;
    if (kicksOff) return _introKickOffFormationPossession.empty() ? "KickoffOption_01" : _introKickOffFormationPossession;
    return _introKickOffFormationNoPossession.empty() ? "ReceiveKickoff_01" : _introKickOffFormationNoPossession;
}

// Turns a named set-up, keyed by playing place, into spots in active-list order. The result is as
// long as the active list, so callers may index it with the same i as ActivePlayers. Spots are
// still for the home side; callers multiply them by h.
std::optional<std::vector<Engine::Vector2>> TeamChoreography::PlayerPositionsFromPredefinedPositionData(
    const std::string_view identifier) const {
    const PlayerSetupSource* const source = _services ? &_services->PlayerSetups : nullptr;
    // Both the services and the function inside them must be there, as calling an empty
    // std::function throws. Either one missing gives the same result as an unknown identifier.
    const std::optional<std::vector<PlayerSetupEntry>> entries =
        source && *source ? (*source)(_team, identifier) : std::optional<std::vector<PlayerSetupEntry>>();
    if (!entries) return std::nullopt;
    // Slots start at (0, 0), and an active player for whom the set-up has no entry keeps that
    // spot.
    std::vector<Engine::Vector2> positions(_team.ActivePlayerList.size(), Engine::Vector2::zero);
    for (const PlayerSetupEntry& entry : *entries) {
        // An entry whose place nobody active fills is skipped. If two entries lead to the same
        // player, the later one wins.
        const Player* const player = _team.GetActivePlayer(entry.Position, entry.Side);
        if (!player) continue;
        for (size_t i = 0; i < _team.ActivePlayerList.size(); ++i) {
            // Height is dropped: an entry at (3, 0, -12) becomes the pitch spot (3, -12).
            if (_team.ActivePlayerList[i].Get() == player) positions[i] = {entry.PlayerPosition.x, entry.PlayerPosition.z};
        }
    }
    return positions;
}

// Same result as the plain lookup, plus a warning naming set-up and side. Callers return on none
// before touching any player, so a missing set-up leaves the whole side alone rather than half of
// it.
std::optional<std::vector<Engine::Vector2>> TeamChoreography::SetupOrLog(const std::string_view identifier) const {
    std::optional<std::vector<Engine::Vector2>> positions = PlayerPositionsFromPredefinedPositionData(identifier);
    if (!positions) {
        Engine::Log::WarningFormat("The player set-up '{0}' is missing for {1}; the players stay where they are.",
                                   std::string(identifier), SideName(_team));
    }
    return positions;
}

// Places players at once instead of posting walks. It runs over the whole squad, so the tunnel
// slot is the squad index; the jog-off and the tunnel skip use the active-list index instead.
void TeamChoreography::SetTeamToTunnelLineup(const TunnelController* const tunnel) {
    if (!tunnel) return LogMissingGeometry("tunnel");
    const float h = Heading();
    const Engine::Vector3 forward = tunnel->Forward();
    // The tunnel's forward is a 3D direction; its x and z make the 2D heading on the pitch.
    const Engine::Vector2 heading{forward.x, forward.z};
    for (size_t i = 0; i < _team.Players.size(); ++i) {
        if (Player* const player = _team.Players[i].Get()) {
            player->FullReset(tunnel->GetPlayerStartingPosition(static_cast<int>(i), h), heading);
        }
    }
}

// Posts the walk out of the tunnel: straight ahead, fan out, then either the waiting spot by the
// anthem line or the kick-off formation. SetSkipPositionsToWarmup stores the same end spots, so
// the two must be changed together.
void TeamChoreography::SetTeamFromTunnelToWarmup(const DirectorPlayerDestination destination,
                                                  const TunnelController* const tunnel,
                                                  const NationalAnthemController* const anthem, const bool anthemEnabled) {
    // The anthem line is only required when the anthem is played. If both are missing, the log
    // names the tunnel.
    if (!tunnel || (anthemEnabled && !anthem)) return LogMissingGeometry(tunnel ? "anthem line" : "tunnel");
    const float h = Heading();
    std::optional<std::vector<Engine::Vector2>> positions;
    bool intermediate = false;
    if (anthemEnabled) {
        // Decided once for the side, from the starting position of slot 0, so either all its
        // players get the extra waypoint or none do.
        intermediate = anthem->IntermediateWaypointRequired(h, tunnel->GetPlayerStartingPosition(0, h));
    } else {
        positions = SetupOrLog(GetKickOffPredefinedPosition());
        if (!positions) return;
    }
    float startDelay = 0.0f;
    const std::vector<Player*> players = ActivePlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        WalkEvent event;
        event.EventName = "MoveViaWaypointsAndWarmup";
        event.Destination = destination;
        // Three waypoints are the two tunnel points and the end spot; the fourth is the
        // intermediate one, when required.
        event.WayPoints.reserve(intermediate ? 4 : 3);
        event.WayPoints.push_back(tunnel->GetPlayerStraightAheadWaypoint(h));
        event.WayPoints.push_back(tunnel->GetPlayerFanoutWaypoint(h));
        if (anthemEnabled) {
            // The anthem controller is given h itself, so its spot is not multiplied by h as the
            // set-up spot below is.
            const Engine::Vector2 waiting = anthem->GetPlayerWaiting2DPosition(static_cast<int>(i), h, true);
            if (intermediate) event.WayPoints.push_back(waiting + anthem->GetIntermediatWaypoint2DOffset());
            event.WayPoints.push_back(waiting);
            event.FinalFacingDirection = anthem->GetFinalFacingDirection();
        } else {
            event.WayPoints.push_back((*positions)[i] * h);
            event.FinalFacingDirection = _team.TeamHeading;
        }
        event.HasFinalFacingDirection = true;
        // The end spot is read back from the list, so it must be pushed before this line.
        event.ReferencePosition = event.WayPoints.back();
        // The delay adds up, so players set off one after another in list order. The third
        // player's delay lies between 0.6 and 2.25. An empty slot still adds its share.
        startDelay += Engine::Random::Range(0.2f, 0.75f);
        event.ReferenceTime = startDelay;
        if (players[i]) Fire(*players[i], event);
    }
}

// This event has no waypoints: the line-up spot travels as the reference position and the facing
// as the reference direction, not as the final facing used by the waypoint walks.
void TeamChoreography::SetTeamToWalkToAnthem(const DirectorPlayerDestination, const NationalAnthemController* const anthem) {
    if (!anthem) return LogMissingGeometry("anthem line");
    const float h = Heading();
    const std::vector<Player*> players = ActivePlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        WalkEvent event;
        event.EventName = "LineupForAnthem";
        event.ReferencePosition = anthem->GetPlayerLineUp2DPosition(static_cast<int>(i), h);
        event.ReferenceDirection = anthem->GetFinalFacingDirection();
        if (players[i]) Fire(*players[i], event);
    }
}

// Both sides use this, the performing one and the one watching; the flag picks which set-up is
// looked up.
void TeamChoreography::SetTeamToHaka(const DirectorPlayerDestination destination, const bool performing) {
    const std::optional<std::vector<Engine::Vector2>> positions =
        SetupOrLog(performing ? "NewzealandHaka" : "GenericWatchingHaka");
    if (!positions) return;
    const float h = Heading();
    const std::vector<Player*> players = ActivePlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        WalkEvent event;
        event.EventName = "MoveViaWaypoints";
        // One waypoint only, so the list consists of the end spot.
        event.WayPoints = {(*positions)[i] * h};
        event.HasFinalFacingDirection = true;
        event.FinalFacingDirection = _team.TeamHeading;
        event.Destination = destination;
        event.ReferencePosition = event.WayPoints.back();
        // Drawn separately for each player, not added up as in the walk from the tunnel: everybody
        // starts within 0.5 of each other, however long the list is.
        event.ReferenceTime = Engine::Random::Range(0.2f, 0.7f);
        if (players[i]) Fire(*players[i], event);
    }
}

// A side that does not perform gets no event at all. The small random time, up to 0.15, keeps
// performers from sharing one identical reference time.
void TeamChoreography::SetTeamToPerformHaka(const bool performing) {
    if (!performing) return;
    for (Player* const player : ActivePlayers()) {
        WalkEvent event;
        event.EventName = "PerformHaka";
        event.ReferenceTime = Engine::Random::Range(0.0f, 0.15f);
        if (player) Fire(*player, event);
    }
}

// The tunnel walk in reverse: fan-out point, straight-ahead point, then the player's starting
// position. The reference time stays 0, so no player is given a delay.
void TeamChoreography::SetTeamToJogOffPitch(const DirectorPlayerDestination destination,
                                            const TunnelController* const tunnel) {
    if (!tunnel) return LogMissingGeometry("tunnel");
    const float h = Heading();
    const std::vector<Player*> players = ActivePlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        if (!players[i]) continue;
        // The reset comes before the event is posted, so the new walk is given to a player who has
        // already been reset.
        players[i]->Reset();
        WalkEvent event;
        event.EventName = "MoveViaWaypoints";
        event.Destination = destination;
        event.WayPoints = {tunnel->GetPlayerFanoutWaypoint(h), tunnel->GetPlayerStraightAheadWaypoint(h),
                           tunnel->GetPlayerStartingPosition(static_cast<int>(i), h)};
        event.ReferencePosition = event.WayPoints.back();
        Fire(*players[i], event);
    }
}

// Stores where SetTeamFromTunnelToWarmup would end, without moving anybody. The tunnel does not
// matter here, since only the end spot counts and not the way to it.
void TeamChoreography::SetSkipPositionsToWarmup(const TunnelController* const tunnel,
                                                const NationalAnthemController* const anthem, const bool anthemEnabled) {
    (void)tunnel;
    const float h = Heading();
    const std::vector<Player*> players = ActivePlayers();
    if (anthemEnabled) {
        if (!anthem) return LogMissingGeometry("anthem line");
        for (size_t i = 0; i < players.size(); ++i) {
            SetPlayerSkipPosition(players[i], anthem->GetPlayerWaiting2DPosition(static_cast<int>(i), h, true),
                                  anthem->GetFinalFacingDirection());
        }
        return;
    }
    const std::optional<std::vector<Engine::Vector2>> positions = SetupOrLog(GetKickOffPredefinedPosition());
    if (!positions) return;
    // The overload without a heading turns each player along TeamHeading, the same final facing as
    // in the walk.
    for (size_t i = 0; i < players.size(); ++i) SetPlayerSkipPosition(players[i], (*positions)[i] * h);
}

// Uses the same line-up spots and facing as SetTeamToWalkToAnthem, so a skipped ceremony matches a
// watched one.
void TeamChoreography::SetSkipPositionsToAnthem(const NationalAnthemController* const anthem) {
    if (!anthem) return LogMissingGeometry("anthem line");
    const float h = Heading();
    const std::vector<Player*> players = ActivePlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        SetPlayerSkipPosition(players[i], anthem->GetPlayerLineUp2DPosition(static_cast<int>(i), h),
                              anthem->GetFinalFacingDirection());
    }
}

// The set-up names must match those in SetTeamToHaka, or a skip would end in a different formation
// from the walk.
void TeamChoreography::SetSkipPositionsToHaka(const bool performing) {
    const std::optional<std::vector<Engine::Vector2>> positions =
        SetupOrLog(performing ? "NewzealandHaka" : "GenericWatchingHaka");
    if (!positions) return;
    const float h = Heading();
    const std::vector<Player*> players = ActivePlayers();
    for (size_t i = 0; i < players.size(); ++i) SetPlayerSkipPosition(players[i], (*positions)[i] * h);
}

// Stores the end of the jog-off, by the same active-list index. The facing is TeamHeading, not the
// tunnel's forward as in the line-up.
void TeamChoreography::SetSkipPositionsToTunnel(const TunnelController* const tunnel) {
    if (!tunnel) return LogMissingGeometry("tunnel");
    const float h = Heading();
    const std::vector<Player*> players = ActivePlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        SetPlayerSkipPosition(players[i], tunnel->GetPlayerStartingPosition(static_cast<int>(i), h));
    }
}

void TeamChoreography::SetPlayerSkipPosition(const Player* const player, const Engine::Vector2& position,
                                             const Engine::Vector2& heading) {
    _teamSkipPositions.SetSkipPositioning(player, position, heading);
}

void TeamChoreography::SetPlayerSkipPosition(const Player* const player, const Engine::Vector2& position) {
    _teamSkipPositions.SetSkipPositioning(player, position, _team.TeamHeading);
}

// Applies the stored spots, so one of the SetSkipPositions methods has to run first; with nothing
// stored it returns without clearing events either. With 23 in the squad, 15 active and a spot
// stored for each of those, 15 are placed and the other 8 are reset.
void TeamChoreography::SetTeamToSkipPositions(const bool andClearPositions, const bool andClearEvents) {
    if (!_teamSkipPositions.HasSkipPositions()) return;
    for (const Engine::Ref<Player>& ref : _team.Players) {
        Player* const player = ref.Get();
        if (!player) continue;
        if (const auto positioning = _teamSkipPositions.GetSkipPositioning(player)) {
            // Runs over the whole squad, so a stored spot is honoured even for a player who is not
            // on the active list.
            player->FullReset(positioning->Position, positioning->Heading);
        } else if (std::find(_team.ActivePlayerList.begin(), _team.ActivePlayerList.end(), ref) ==
                   _team.ActivePlayerList.end()) {
            // Only players outside the active list are reset. An active player without a stored
            // spot stays where he is.
            player->Reset();
        }
        if (andClearEvents) {
            // Clearing applies to every squad player, placed or not, and comes after the placing.
            // A walk event left over could otherwise still send a player off his new spot.
            if (IPlayerAI* const ai = player->AI()) ai->ClearAllEvents();
        }
    }
    // Cleared last, since the loop reads the entries. Afterwards SkipPositionsAvailable is false
    // and a second call does nothing.
    if (andClearPositions) ClearSkipPositions();
}

// ---- [DirectorStage]

TeamChoreography* DirectorStage::ChoreographyOf(const TeamRef& team) {
    // Finds the side's choreography by a linear search, or makes it. The pointer stays valid as
    // more sides are added, because the vector moves only the unique_ptr and not the object. The
    // new object keeps references to the team and to this stage's services member, so both have to
    // outlive it.
    if (!team) return nullptr;
    for (auto& [side, choreography] : _sides) {
        if (side == team) return choreography.get();
    }
    _sides.emplace_back(team, std::make_unique<TeamChoreography>(*team, _services));
    return _sides.back().second.get();
}

// Follows side, match, director and stage, stopping with null at the first gap. The cast also
// gives null when the director runs with another kind of stage. A first call may create the
// choreography.
TeamChoreography* ChoreographyOfSide(Team& team) {
    const Match* const match = team.Match.Get();
    const Director* const director = match ? match->Director.Get() : nullptr;
    auto* const stage = director ? dynamic_cast<DirectorStage*>(director->Stage.get()) : nullptr;
    return stage ? stage->ChoreographyOf(TeamRef(&team)) : nullptr;
}

// The const counterpart of ChoreographyOf: it looks but does not create, so a mere query leaves
// the list of sides unchanged.
const TeamChoreography* DirectorStage::Find(const TeamRef& team) const {
    if (!team) return nullptr;
    for (const auto& [side, choreography] : _sides) {
        if (side == team) return choreography.get();
    }
    return nullptr;
}

// A controller already in the scene wins; only a newly made one gets the default settings, so a
// stadium's own values are not overwritten.
Engine::Ref<TunnelController> DirectorStage::FindOrCreateTunnelController() {
    if (TunnelController* const found = Engine::FindObjectOfType<TunnelController>()) return found;
    TunnelController* const tunnel = Engine::GameObject::Create("TunnelController")->AddComponent<TunnelController>();
    tunnel->InitWithDefaultSettings();
    return tunnel;
}

Engine::Ref<NationalAnthemController> DirectorStage::FindOrCreateAnthemController() {
    if (NationalAnthemController* const found = Engine::FindObjectOfType<NationalAnthemController>()) return found;
    Engine::GameObject* const object = Engine::GameObject::Create("NationalAnthemController");
    // The object is moved to the default spot before the component is added, so the controller
    // does not start out anywhere else.
    object->GetTransform()->SetPosition({Director::kNationalAnthemDefaultX, 0.0f, Director::kNationalAnthemDefaultZ});
    return object->AddComponent<NationalAnthemController>();
}

void DirectorStage::ControlTunnelGate(TunnelController* const tunnel, const bool openGate) {
    if (!tunnel) return;
    if (openGate) {
        tunnel->OpenGate();
    } else {
        tunnel->CloseGate();
    }
}

// Players without a tree are left out, so the result can be shorter than the squad and its indices
// do not match player slots.
std::vector<Engine::Component*> DirectorStage::PlayerLogicTrees(const TeamRef& team) const {
    std::vector<Engine::Component*> trees;
    if (!team) return trees;
    for (const Engine::Ref<Player>& player : team->Players) {
        if (player && player->LogicBehaviorTree) trees.push_back(player->LogicBehaviorTree.Get());
    }
    return trees;
}

Engine::Component* DirectorStage::TeamAITree(const TeamRef& team) const {
    return team ? team->GetComponent<BT::BehaviorTree>() : nullptr;
}

void DirectorStage::ClearPlayersReachedDestination(const TeamRef& team) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->ClearPlayersReachedDestination();
}

// A missing side counts as arrived, so waiting for both sides is not held up by one that is not
// there. The static check needs no choreography, which lets this method stay const.
bool DirectorStage::AllPlayersReachedDestination(const TeamRef& team, const DirectorPlayerDestination d) const {
    return !team || TeamChoreography::AllArrived(*team, d);
}

void DirectorStage::ResetAllPlayers(const TeamRef& team, const bool andClearAllEvents) {
    if (team) team->ResetAllPlayers(andClearAllEvents);
}

// Like the other forwarding methods below that go through ChoreographyOf, this makes the
// choreography on first use and does nothing for a null team.
void DirectorStage::SetTeamToTunnelLineup(const TeamRef& team, TunnelController* const tunnel) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetTeamToTunnelLineup(tunnel);
}

void DirectorStage::SetTeamFromTunnelToWarmup(const TeamRef& team, const DirectorPlayerDestination destination,
                                              TunnelController* const tunnel, NationalAnthemController* const anthem,
                                              const bool anthemEnabled) {
    if (TeamChoreography* const side = ChoreographyOf(team)) {
        side->SetTeamFromTunnelToWarmup(destination, tunnel, anthem, anthemEnabled);
    }
}

void DirectorStage::SetTeamToWalkToAnthem(const TeamRef& team, const DirectorPlayerDestination destination,
                                          NationalAnthemController* const anthem) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetTeamToWalkToAnthem(destination, anthem);
}

void DirectorStage::SetTeamToHaka(const TeamRef& team, const DirectorPlayerDestination destination,
                                  const bool performing) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetTeamToHaka(destination, performing);
}

void DirectorStage::SetTeamToPerformHaka(const TeamRef& team, const bool performing) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetTeamToPerformHaka(performing);
}

void DirectorStage::SetTeamToJogOffPitch(const TeamRef& team, const DirectorPlayerDestination destination,
                                         TunnelController* const tunnel) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetTeamToJogOffPitch(destination, tunnel);
}

void DirectorStage::SetSkipPositionsToWarmup(const TeamRef& team, TunnelController* const tunnel,
                                             NationalAnthemController* const anthem, const bool anthemEnabled) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetSkipPositionsToWarmup(tunnel, anthem, anthemEnabled);
}

void DirectorStage::SetSkipPositionsToAnthem(const TeamRef& team, NationalAnthemController* const anthem) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetSkipPositionsToAnthem(anthem);
}

void DirectorStage::SetSkipPositionsToHaka(const TeamRef& team, const bool performing) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetSkipPositionsToHaka(performing);
}

void DirectorStage::SetSkipPositionsToTunnel(const TeamRef& team, TunnelController* const tunnel) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetSkipPositionsToTunnel(tunnel);
}

// A side that never had a choreography cannot have stored spots, so the answer is false without
// making one.
bool DirectorStage::SkipPositionsAvailable(const TeamRef& team) const {
    const TeamChoreography* const side = Find(team);
    return side && side->SkipPositionsAvailable();
}

void DirectorStage::SetTeamToSkipPositions(const TeamRef& team, const bool andClearPositions,
                                           const bool andClearEvents) {
    if (TeamChoreography* const side = ChoreographyOf(team)) side->SetTeamToSkipPositions(andClearPositions, andClearEvents);
}

}  // namespace RugbyBase
