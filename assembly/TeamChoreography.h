#pragma once
// The sides' pre-match choreography and the director's stage.
//
// Sections: [Skip positions] [Walk events and set-ups] [TeamChoreography] [DirectorStage]
//
// A side never moves its players itself: for a walk it posts one player event per player
// (the walk, its waypoints, the destination and a start delay) and the players' trees walk
// them there; for a skip the end positions are stored first and the players are placed
// there at once. Positions are 2D pitch positions; h is the side's TeamHeading.y.
//
// The walk events belong to the player AI and the named player set-ups to the team AI, both
// reached through the choreography services of the match world, which the director's stage
// holds. Without a set-up source every set-up counts as missing: the walk or skip that needs
// it logs and leaves the players where they are.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/Director.h"
#include "players/PlayerPosition.h"

namespace RugbyBase {

class Team;
class Player;
class TunnelController;
class NationalAnthemController;

// ---- [Skip positions]

class TeamPlayerSkipPositions {
public:
    struct Positioning {
        Engine::Vector2 Position;
        Engine::Vector2 Heading;
    };

    explicit TeamPlayerSkipPositions(int32_t playerCount = 0) { _playerPositions.reserve(static_cast<size_t>(playerCount)); }

    bool HasSkipPositions() const { return _hasSkipPositions; }
    std::optional<Positioning> GetSkipPositioning(const Player* player) const;
    std::optional<Positioning> operator[](const Player* player) const { return GetSkipPositioning(player); }
    void SetSkipPositioning(const Player* player, const Engine::Vector2& position, const Engine::Vector2& heading);
    void SetSkipPositioning(const Player* player, const Positioning& positioning);
    // A value stores it, none removes the entry.
    void Set(const Player* player, const std::optional<Positioning>& positioning);
    void UnsetSkipPositioning(const Player* player);
    void ClearSkipPositions();

private:
    bool _hasSkipPositions = false;
    std::unordered_map<int32_t, Positioning> _playerPositions;  // by the player object's instance id
};

// ---- [Walk events and set-ups]

// One scripted walk or ceremony event for a player's tree.
struct WalkEvent {
    std::string EventName;
    std::vector<Engine::Vector2> WayPoints;
    bool HasFinalFacingDirection = false;
    Engine::Vector2 FinalFacingDirection;
    DirectorPlayerDestination Destination = DirectorPlayerDestination::NoDestination;
    std::optional<Engine::Vector2> ReferencePosition;
    std::optional<Engine::Vector2> ReferenceDirection;
    float ReferenceTime = 0.0f;
};

// One entry of a named player set-up: the playing place it is meant for and its spot
// (x and z give the 2D pitch spot for the home side).
struct PlayerSetupEntry {
    RugbyBase::PlayerPosition::Position Position = RugbyBase::PlayerPosition::Position::Prop;
    RugbyBase::PlayerPosition::Side Side = RugbyBase::PlayerPosition::Side::Middle;
    Engine::Vector3 PlayerPosition;
};

using WalkEventPoster = std::function<void(Player& player, const WalkEvent& event)>;
// The side's set-up of that identifier, or none when the side has no such set-up.
using PlayerSetupSource =
    std::function<std::optional<std::vector<PlayerSetupEntry>>(const Team& team, std::string_view identifier)>;

// The choreography's part of a match world's services; an empty member leaves that part out.
struct ChoreographyServices {
    WalkEventPoster PostWalkEvent;
    PlayerSetupSource PlayerSetups;
};

// ---- [TeamChoreography]

// The choreography operations of one side.
class TeamChoreography {
public:
    // services: the stage's, read at each use so a stage given new services passes them on.
    TeamChoreography(Team& team, const std::shared_ptr<const ChoreographyServices>& services);

    TeamPlayerSkipPositions& SkipPositions() { return _teamSkipPositions; }
    void ClearPlayersReachedDestination();
    bool AllPlayersReachedDesitination(DirectorPlayerDestination destinationToCheck) const;
    // Every player of the side's active list has arrived (true for an empty list).
    static bool AllArrived(const Team& team, DirectorPlayerDestination destination);
    void SetIntroKickOffFormation(std::string possessionFormation, std::string noPoessessionFormation);
    std::string GetKickOffPredefinedPosition() const;
    // One slot per active player; none when the set-up is missing.
    std::optional<std::vector<Engine::Vector2>> PlayerPositionsFromPredefinedPositionData(std::string_view identifier) const;

    void SetTeamToTunnelLineup(const TunnelController* tunnel);
    void SetTeamFromTunnelToWarmup(DirectorPlayerDestination destination, const TunnelController* tunnel,
                                   const NationalAnthemController* anthem, bool anthemEnabled);
    void SetTeamToWalkToAnthem(DirectorPlayerDestination destination, const NationalAnthemController* anthem);
    void SetTeamToHaka(DirectorPlayerDestination destination, bool performing);
    void SetTeamToPerformHaka(bool performing);
    void SetTeamToJogOffPitch(DirectorPlayerDestination destination, const TunnelController* tunnel);

    void SetSkipPositionsToWarmup(const TunnelController* tunnel, const NationalAnthemController* anthem, bool anthemEnabled);
    void SetSkipPositionsToAnthem(const NationalAnthemController* anthem);
    void SetSkipPositionsToHaka(bool performing);
    void SetSkipPositionsToTunnel(const TunnelController* tunnel);
    void SetPlayerSkipPosition(const Player* player, const Engine::Vector2& position, const Engine::Vector2& heading);
    void SetPlayerSkipPosition(const Player* player, const Engine::Vector2& position);
    void UnsetPlayerSkipPosition(const Player* player) { _teamSkipPositions.UnsetSkipPositioning(player); }
    void ClearSkipPositions() { _teamSkipPositions.ClearSkipPositions(); }
    bool SkipPositionsAvailable() const { return _teamSkipPositions.HasSkipPositions(); }
    void SetTeamToSkipPositions(bool andClearPositions, bool andClearEvents);

private:
    float Heading() const;
    std::vector<Player*> ActivePlayers() const;
    void Fire(Player& player, const WalkEvent& event) const;
    std::optional<std::vector<Engine::Vector2>> SetupOrLog(std::string_view identifier) const;

    Team& _team;
    const std::shared_ptr<const ChoreographyServices>& _services;
    TeamPlayerSkipPositions _teamSkipPositions;
    std::string _introKickOffFormationPossession;
    std::string _introKickOffFormationNoPossession;
};

// ---- [DirectorStage]

// What the director asks of the sides and the stadium, over Team, Player and the ceremony
// controllers; one choreography per side, made on first use.
class DirectorStage : public IDirectorStage {
public:
    // services: the choreography's part of the match world's services.
    explicit DirectorStage(std::shared_ptr<const ChoreographyServices> services = nullptr)
        : _services(std::move(services)) {}
    void SetServices(std::shared_ptr<const ChoreographyServices> services) { _services = std::move(services); }

    TeamChoreography* ChoreographyOf(const TeamRef& team);

    Engine::Ref<TunnelController> FindOrCreateTunnelController() override;
    Engine::Ref<NationalAnthemController> FindOrCreateAnthemController() override;
    void ControlTunnelGate(TunnelController* tunnel, bool openGate) override;
    std::vector<Engine::Component*> PlayerLogicTrees(const TeamRef& team) const override;
    Engine::Component* TeamAITree(const TeamRef& team) const override;
    void ClearPlayersReachedDestination(const TeamRef& team) override;
    bool AllPlayersReachedDestination(const TeamRef& team, DirectorPlayerDestination d) const override;
    void ResetAllPlayers(const TeamRef& team, bool andClearAllEvents) override;
    void SetTeamToTunnelLineup(const TeamRef& team, TunnelController* tunnel) override;
    void SetTeamFromTunnelToWarmup(const TeamRef& team, DirectorPlayerDestination destination,
                                   TunnelController* tunnel, NationalAnthemController* anthem, bool anthemEnabled) override;
    void SetTeamToWalkToAnthem(const TeamRef& team, DirectorPlayerDestination destination,
                               NationalAnthemController* anthem) override;
    void SetTeamToHaka(const TeamRef& team, DirectorPlayerDestination destination, bool performing) override;
    void SetTeamToPerformHaka(const TeamRef& team, bool performing) override;
    void SetTeamToJogOffPitch(const TeamRef& team, DirectorPlayerDestination destination,
                              TunnelController* tunnel) override;
    void SetSkipPositionsToWarmup(const TeamRef& team, TunnelController* tunnel,
                                  NationalAnthemController* anthem, bool anthemEnabled) override;
    void SetSkipPositionsToAnthem(const TeamRef& team, NationalAnthemController* anthem) override;
    void SetSkipPositionsToHaka(const TeamRef& team, bool performing) override;
    void SetSkipPositionsToTunnel(const TeamRef& team, TunnelController* tunnel) override;
    bool SkipPositionsAvailable(const TeamRef& team) const override;
    void SetTeamToSkipPositions(const TeamRef& team, bool andClearPositions, bool andClearEvents) override;

private:
    const TeamChoreography* Find(const TeamRef& team) const;
    std::shared_ptr<const ChoreographyServices> _services;
    std::vector<std::pair<TeamRef, std::unique_ptr<TeamChoreography>>> _sides;
};

// The choreography of a side of a built match, through its director's stage; none for a side
// without a match, director or stage.
TeamChoreography* ChoreographyOfSide(Team& team);

}  // namespace RugbyBase
