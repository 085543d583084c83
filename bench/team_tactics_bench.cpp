// One frame of both sides' team tactics: blackboards, heatmaps, side AI and formation
// controllers, for two full sides on the authored formations with the ball moving.
// Also counts the heap allocations of a steady frame (reported as "allocs/frame").
#include <benchmark/benchmark.h>

#include "SteadyFrames.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/StadiumLayout.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBlackboard.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/RosterSlots.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/TeamBlackboard.h"
#include "team_tactics/TeamFormationController.h"
#include "team_tactics/TeamHeatmap.h"
#include "team_tactics/BreakdownFactory.h"
#include "team_tactics/TeamTactics.h"

namespace {

using namespace RugbyBase;

// Three components of one team object, kept as raw pointers. The engine object holds them, so a
// Side must not be used after the engine is reset.
struct Side {
    Team* team = nullptr;
    TeamAI* ai = nullptr;
    TeamFormationController* controller = nullptr;
};

// Builds a full side under the stadium. A heading of 1 or -1 mirrors the two sides, and both share
// one set of limits.
Side MakeSide(Engine::GameObject* stadium, Match* match, const char* name, const float heading,
              const TeamFormationSet& set, const std::shared_ptr<const PlayerLimits>& limits) {
    Engine::GameObject* const object = Engine::GameObject::Create(name, stadium);
    Side side;
    side.ai = object->AddComponent<TeamAI>();
    side.controller = object->AddComponent<TeamFormationController>();
    side.team = object->AddComponent<Team>();
    // Only the team tactics factories are supplied; the first service is left empty and the second
    // is null.
    side.team->SetServices(std::make_shared<const PlayerServices>(PlayerServices{{}, nullptr, MakeTeamTacticsFactories()}));
    side.ai->Team = side.team;
    side.team->Match = match;
    side.team->TeamHeading = {0.0f, heading};
    side.team->TeamData = std::make_shared<TeamData>();
    int i = 0;
    for (const PlayerPosition& slot : RosterSlots::kStartingPlaces) {
        Engine::GameObject* const p = Engine::GameObject::Create("Player", object);
        // Rows of five, set back against the heading: i = 7 gives x = 0 and z = -11 for the home
        // side, 11 for the away side.
        p->GetTransform()->SetLocalPosition({(static_cast<float>(i % 5) - 2.0f) * 8.0f, 0.0f,
                                             -heading * (5.0f + 6.0f * static_cast<float>(i / 5))});
        p->AddComponent<PlayerMotion>();
        p->AddComponent<PlayerMovementController>();
        p->AddComponent<PlayerPossession>();
        p->AddComponent<PlayerAnimatorManager>();
        p->AddComponent<PlayerAI>();
        Player* const player = p->AddComponent<Player>();
        player->Team = side.team;
        player->PlayerData = std::make_shared<PlayerData>();
        player->PlayerLimits = limits;
        player->PlayerPosition = slot.PositionValue;
        player->PlayerSide = slot.SideValue;
        // Made after the player's team, data, limits and position are set, because it is
        // constructed from the player itself. The player owns it.
        player->PlayerBlackboard = std::make_unique<PlayerBlackboard>(*player);
        side.team->Players.push_back(player);
        side.team->ActivePlayerList.push_back(player);
        // The two lists keep the order of creation, while this container is indexed by position,
        // so a player must be entered under his own slot's index.
        side.team->ActivePlayers[PlayerPositionExtensions::GetPositionIndex(slot)] = player;
        ++i;
    }
    // The formation and the blackboard's lists are filled last, when all the side's players are in
    // place.
    side.ai->ApplyFormationSet(set);
    side.team->ActiveBlackboard->RepopulateLists();
    return side;
}

void BM_TeamTacticsFrame(benchmark::State& state) {
    Engine::Reset();
    InstallTeamTactics();
    const auto set = Engine::Resources::Load<TeamFormationSet>("formations/Standard");
    // The set is dereferenced for both sides below, so a failed load has to stop here, with its
    // reason reported.
    if (!set) {
        state.SkipWithError(set.Error().c_str());
        return;
    }
    Engine::GameObject* const stadium = Engine::GameObject::Create("Stadium");
    Pitch* const pitch = stadium->AddComponent<Pitch>();
    pitch->SetTouchLineOffset(35.0f);
    pitch->SetTryLineOffset(50.0f);
    Match* const match = Engine::GameObject::Create("Match", stadium)->AddComponent<Match>();
    match->SetServices(std::make_shared<const MatchServices>(MatchServices{std::make_shared<BreakdownKindsFactory>()}));
    Ball* const ball = BuildBall(BallLayout{}, stadium);
    match->SetBall(ball);
    // Frozen because the frame below places the ball itself.
    ball->FreezeBall(true);
    const auto limits = std::make_shared<PlayerLimits>();
    Side sides[] = {MakeSide(stadium, match, "Home", 1.0f, *set, limits),
                    MakeSide(stadium, match, "Away", -1.0f, *set, limits)};
    // Both teams must be known to the match before possession is given and play is opened. The
    // away side starts with the ball.
    match->HomeTeam = sides[0].team;
    match->AwayTeam = sides[1].team;
    match->SetPossessionTeam(sides[1].team);
    match->TransitionToState(Match::MatchState::OpenPlay);
    TeamHeatmap* heatmaps[2] = {};
    for (int s = 0; s < 2; ++s) {
        // The reset is a routine that advances only when stepped, so it is run to its end here
        // before the controller is bound.
        Engine::Routine reset = sides[s].ai->DirectorReset();
        while (reset.MoveNext()) {
        }
        sides[s].controller->BindToMatch();
        sides[s].team->ActiveHeatmap = std::make_unique<TeamHeatmap>(*sides[s].team, pitch, Team::kHeatmapCellSize);
        // A plain pointer to the heatmap the team owns, kept to call Resample on the concrete
        // type. It would dangle if the team's heatmap were replaced.
        heatmaps[s] = static_cast<TeamHeatmap*>(sides[s].team->ActiveHeatmap.get());
    }
    float t = 0.0f;
    const auto frame = [&] {
        t += 0.02f;
        // The ball swings 12 to either side in about 21 seconds and 40 along the pitch in about
        // 63. The 3000 warm-up frames of 0.02 cover 60 seconds, nearly one whole long swing, and t
        // runs on from there into the timed frames.
        ball->SetPosition({12.0f * std::sin(t * 0.3f), 0.1f, 40.0f * std::sin(t * 0.1f)});
        // All the players of both sides are resampled first, so neither team's blackboard works
        // with the other side's values from the previous frame.
        for (Side& side : sides) {
            for (const Engine::Ref<Player>& player : side.team->ActivePlayerList) player->PlayerBlackboard->Resample();
        }
        for (int s = 0; s < 2; ++s) {
            // The order matters: the blackboard and heatmap are refreshed before the side AI
            // chooses its formation and controlled player, and the controller steps last, on those
            // choices.
            sides[s].team->ActiveBlackboard->Resample();
            heatmaps[s]->Resample();
            sides[s].ai->ChooseFormationAndOffset();
            sides[s].ai->ChooseControlledPlayer();
            sides[s].controller->Step(0.02f);
        }
    };
    for (int warm = 0; warm < 3000; ++warm) frame();  // every formation and line seen once
    Bench::TimeSteadyFrames(state, frame);
    // Read before the reset, while the controllers still exist. Nothing here clears the counts
    // after the warm-up.
    state.counters["rebuilds"] = sides[0].controller->RebuildCount() + sides[1].controller->RebuildCount();
    Engine::Reset();
}
BENCHMARK(BM_TeamTacticsFrame);

}  // namespace

BENCHMARK_MAIN();
