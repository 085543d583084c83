#pragma once
// The wiring of the player AI and the side tactics into the match: the start-up
// registrations of every tree vocabulary, the services object of a match world (among them
// the choreography's two services: a walk event becomes a player event posted to the
// player's AI; a named set-up comes from the side AI's set-up data), and the component that
// answers a side's skip positions for the player movement tasks.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "assembly/MatchWorldServices.h"
#include "assembly/TeamChoreography.h"
#include "player_ai/TeamTacticsServices.h"

namespace RugbyBase {

namespace PlayerBehavior {
class BaseEvent;
}

namespace AIWiring {

// Registers the tree vocabularies (player, side, ball, pitch, match, director) and the team
// tactics' asset loaders. Harmless to call again.
void RegisterGameBehavior();

// A new services object for one match world: the breakdown kinds, the player AI's blackboards
// and tree binding, the side blackboards and heatmaps, the side tasks' skip positions and the
// choreography's two services below.
std::shared_ptr<const MatchWorldServices> MakeMatchWorldServices();

// The player event a walk event stands for: a MoveViaWaypointsEvent when it has waypoints,
// else a plain BaseEvent. A start delay of zero is left unset.
std::shared_ptr<PlayerBehavior::BaseEvent> PlayerEventOf(const WalkEvent& walk);
// Posts the walk's player event into the player's current-event slot; a player without an
// AI gets nothing.
void PostWalkEvent(Player& player, const WalkEvent& walk);
// The side AI's set-up of that identifier; none without a side AI, set-up data or set-up.
std::optional<std::vector<PlayerSetupEntry>> TeamAISetup(const Team& team, std::string_view identifier);

}  // namespace AIWiring

// A side's skip positions as the player movement tasks store them: kept in the side's
// choreography, so the director's skip places the players there. Sits beside Team; without
// a director stage (a side outside a built match) it stores nothing.
class TeamSkipPositions final : public Engine::Component, public ITeamSkipPositions {
public:
    void SetPlayerSkipPosition(const Player& player, Engine::Vector2 position) override;
    void UnsetPlayerSkipPosition(const Player& player) override;
};

}  // namespace RugbyBase
