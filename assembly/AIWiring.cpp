/*
 * Joins the match code to the player AI and the team tactics, which it reaches through registered
 * tasks and a struct of callbacks and factories. RegisterGameBehavior does the registering, and
 * MakeMatchWorldServices fills the struct. A walk event posted through that struct is turned into
 * a player event and fired at the player's AI. Skip positions arrive by two ways, the side
 * services and the TeamSkipPositions component, and both end at the choreography of the team's
 * side.
 */
#include "assembly/AIWiring.h"

#include <string>

#include "controls/ControlTasks.h"
#include "crowd_audio/PlayerAudio.h"
#include "match/BallBehaviorTasks.h"
#include "match/DirectorBehaviorTasks.h"
#include "match/MatchBehaviorTasks.h"
#include "match/PitchBehaviorTasks.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBehaviorRegistration.h"
#include "player_ai/PlayerEvents.h"
#include "players/Player.h"
#include "players/Team.h"
#include "team_tactics/BreakdownFactory.h"
#include "team_tactics/PlayerPositionData.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/TeamBehaviorTasks.h"
#include "team_tactics/TeamTactics.h"

namespace RugbyBase {

namespace {

// What the side tasks store for a set piece goes where the director's skip looks for it.
TeamBehavior::TeamSideServices SideServices() {
    // None of these callbacks captures anything. Each looks up the side's choreography when it is
    // called, so they can be made before any team exists, and a team without a choreography is
    // passed over in silence.
    TeamBehavior::TeamSideServices services;
    services.SetPlayerSkipPosition = [](Team& team, Player& player, const Engine::Vector2 position,
                                        const std::optional<Engine::Vector2> facing) {
        if (TeamChoreography* const side = ChoreographyOfSide(team)) {
            // When no facing is given, the player faces the way the team is heading.
            side->SetPlayerSkipPosition(&player, position, facing.value_or(team.TeamHeading));
        }
    };
    services.UnsetPlayerSkipPosition = [](Team& team, Player& player) {
        if (TeamChoreography* const side = ChoreographyOfSide(team)) side->UnsetPlayerSkipPosition(&player);
    };
    services.ClearSkipPositions = [](Team& team) {
        if (TeamChoreography* const side = ChoreographyOfSide(team)) side->ClearSkipPositions();
    };
    services.SetIntroKickOffFormations = [](Team& team, const std::string& possession, const std::string& noPossession) {
        if (TeamChoreography* const side = ChoreographyOfSide(team)) side->SetIntroKickOffFormation(possession, noPossession);
    };
    return services;
}

}  // namespace

namespace AIWiring {

void RegisterGameBehavior() {
    MatchBehavior::RegisterMatchBehavior();
    BallBehavior::RegisterBallBehavior();
    PitchBehavior::RegisterPitchBehavior();
    DirectorBehavior::RegisterDirectorBehavior();
    PlayerBehavior::RegisterPlayerBehavior();
    RegisterControlTasks();
    RegisterSoundTasks();
    // The players' states make their sounds through the sound library's class.
    PlayerAudioAction::Register();
    InstallTeamTactics();
}

// Filled through a pointer to a mutable struct but returned as a pointer to const, so those who
// share it can't change it through what they are given.
std::shared_ptr<const MatchWorldServices> MakeMatchWorldServices() {
    auto services = std::make_shared<MatchWorldServices>();
    services->Match.Breakdowns = std::make_shared<BreakdownKindsFactory>();
    PlayerBehavior::ProvidePlayerAI(services->Players);
    // Set after ProvidePlayerAI has been handed the same struct, so this value stands whatever
    // that call wrote there.
    services->Players.Tactics = MakeTeamTacticsFactories();
    services->Sides = SideServices();
    services->Choreography.PostWalkEvent = &PostWalkEvent;
    services->Choreography.PlayerSetups = &TeamAISetup;
    return services;
}

// The waypoints decide the kind of event: with none, a plain event that carries the name; with
// some, a move along them with its destination and final facing.
std::shared_ptr<PlayerBehavior::BaseEvent> PlayerEventOf(const WalkEvent& walk) {
    std::shared_ptr<PlayerBehavior::BaseEvent> event;
    if (walk.WayPoints.empty()) {
        event = std::make_shared<PlayerBehavior::BaseEvent>(walk.EventName);
    } else {
        auto moving = std::make_shared<PlayerBehavior::MoveViaWaypointsEvent>();
        moving->EventName = walk.EventName;
        // The waypoints are copied into a vector the event shares in, so the event can outlive the
        // walk it was made from.
        moving->WayPoints = std::make_shared<std::vector<Engine::Vector2>>(walk.WayPoints);
        moving->HasFinalFacingDirection = walk.HasFinalFacingDirection;
        moving->FinalFacingDirection = walk.FinalFacingDirection;
        moving->Destination = walk.Destination;
        // Handed over to the base pointer so that the reference fields below are set in one place
        // for both kinds.
        event = std::move(moving);
    }
    event->ReferencePosition = walk.ReferencePosition;
    event->ReferenceDirection = walk.ReferenceDirection;
    // Zero counts as no time given, and the event then keeps the reference time it was constructed
    // with.
    if (walk.ReferenceTime != 0.0f) event->ReferenceTime = walk.ReferenceTime;
    return event;
}

// A player without an AI component drops the event, and in that case the event is not even built.
void PostWalkEvent(Player& player, const WalkEvent& walk) {
    if (PlayerAI* const ai = player.GetComponent<PlayerAI>()) ai->FireEvent(PlayerEventOf(walk));
}

// Returns no value when the team has no AI, the AI has no position data, or the data has no setup
// of that name. A setup that exists but lists no places gives an empty vector instead, so a caller
// can tell the two apart.
std::optional<std::vector<PlayerSetupEntry>> TeamAISetup(const Team& team, const std::string_view identifier) {
    const TeamAI* const ai = TeamAIOf(&team);
    const PlayerPositionData* const data = ai ? ai->PlayerPositionData.get() : nullptr;
    const PlayerPositionTeamData* const setup = data ? data->FindTeamDataByIdentifier(std::string(identifier)) : nullptr;
    if (!setup) return std::nullopt;
    std::vector<PlayerSetupEntry> entries;
    entries.reserve(setup->PlayerPositions.size());
    for (const PlayerPositionTeamPlayerData& place : setup->PlayerPositions) {
        // The entries keep the order of the setup's own list.
        entries.push_back({place.Position, place.Side, place.PlayerPosition});
    }
    return entries;
}

}  // namespace AIWiring

// ---- [TeamSkipPositions]

void TeamSkipPositions::SetPlayerSkipPosition(const Player& player, const Engine::Vector2 position) {
    // The team is looked up through this component on each call, so without a Team beside it the
    // call does nothing. Unlike the side service, this passes no facing, which leaves that to the
    // choreography's own default.
    Team* const team = GetComponent<Team>();
    if (TeamChoreography* const side = team ? ChoreographyOfSide(*team) : nullptr) side->SetPlayerSkipPosition(&player, position);
}

void TeamSkipPositions::UnsetPlayerSkipPosition(const Player& player) {
    Team* const team = GetComponent<Team>();
    // The player is handed on by address, as when the position was set, so both calls must be
    // given the same player object and not a copy.
    if (TeamChoreography* const side = team ? ChoreographyOfSide(*team) : nullptr) side->UnsetPlayerSkipPosition(&player);
}

}  // namespace RugbyBase
