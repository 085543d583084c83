// Player skills: one frame of 30 players' utility scoring, the heaviest per-frame work of
// the AI's choices (pass, dodge both ways, grubber, drop goal, grounding, quick kick, clearance,
// close defence, end of period and both tackles for every player, with the carrier's pass and
// grounding calculations recomputed each frame), and the allocations such a frame makes (a
// steady frame allocates nothing).
#include <benchmark/benchmark.h>

#include "SteadyFrames.h"
#include "BenchMatch.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/StadiumLayout.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBlackboard.h"
#include "player_ai/UtilityScoring.h"
#include "players/PassCalculation.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamTacticsInterfaces.h"
#include "players/TouchdownCalculation.h"

namespace {

using namespace RugbyBase;
using namespace RugbyBase::PlayerBehavior;
using Engine::Vector2;

// Builds a match with 30 players and measures one frame of scoring every utility for every player.
// The constructor sets up the players, gives players[0] the ball, runs one engine frame so that
// the possession components start, and only then creates the utilities through Add. Frame
// refreshes the carrier's pass and touchdown calculations, then takes the highest score over all
// utilities and baselines. The benchmark runs one frame ahead of the timing and passes the same
// call to TimeSteadyFrames.
struct Scene {
    std::vector<Player*> players;
    std::vector<std::unique_ptr<PlayerUtility>> utilities;
    std::vector<std::unique_ptr<BaselineUtility>> baselines;
    std::shared_ptr<BaseEvent> tackleEvent;
    Player* carrier = nullptr;

    // Creates a utility, binds its inputs, wakes it and moves it into utilities, which owns it.
    // The returned reference stays valid when the vector grows, because only the unique_ptr moves
    // and not the object. Fields the caller sets through it are therefore written after OnAwake.
    // tackleEvent must already exist, since every utility is given it.
    template <class T>
    T& Add(Player* const player, Match* const match) {
        auto task = std::make_unique<T>();
        task->Player = SharedPlayer(Engine::Ref<Player>(player));
        task->UtilityVariableRange = MinMaxRangeFloat{0.0f, 0.1f};
        // Only some utility types have a Match member; for the others this line compiles to
        // nothing.
        if constexpr (requires { task->Match; }) task->Match = SharedMatch(Engine::Ref<Match>(match));
        task->Event = SharedBaseEvent(tackleEvent);
        task->OnAwake();
        T& ref = *task;
        utilities.push_back(std::move(task));
        return ref;
    }

    Scene() {
        const Bench::BenchMatch built;
        Match* const match = built.match;
        Ball* const ball = built.ball;
        Team* const sides[2] = {built.sides[0], built.sides[1]};
        // One limits object is shared by all 30 players, while each gets a PlayerData of his own.
        const auto limits = std::make_shared<PlayerLimits>();
        tackleEvent = std::make_shared<BaseEvent>("DiveTackle");
        for (int i = 0; i < 30; ++i) {
            Team* const team = sides[i % 2];
            const Vector2 at(static_cast<float>((i * 7) % 60 - 30), static_cast<float>((i * 11) % 80 - 40));
            Engine::GameObject* const object = Engine::GameObject::Create("Player", team->GetGameObject());
            object->GetTransform()->SetLocalPosition({at.x, 0.0f, at.y});
            object->AddComponent<PlayerMotion>()->SetEnabled(false);
            object->AddComponent<PlayerMovementController>()->SetEnabled(false);
            object->AddComponent<PlayerPossession>();
            object->AddComponent<PlayerAI>();
            Player* const player = object->AddComponent<Player>();
            player->Team = team;
            player->PlayerData = std::make_shared<PlayerData>();
            player->PlayerLimits = limits;
            player->PlayerBlackboard = std::make_unique<PlayerBlackboard>(*player);
            Bench::BenchMatch::Order(*team, player);
            // The roster and the active list are filled by hand, and both must hold a player for
            // code that walks either one to find him.
            team->Players.push_back(player);
            team->ActivePlayerList.push_back(player);
            players.push_back(player);
        }
        carrier = players[0];
        // The carrier is allowed to pass and dodge and is given the ball before the engine frame
        // below, so his components start with him already in possession.
        carrier->SetActionAvailable(Player::InputActions::Pass);
        carrier->SetActionAvailable(Player::InputActions::Dodge);
        carrier->PlayerPossession->PossessBall(Engine::Ref<Ball>(ball));
        tackleEvent->ReferencePlayer = Engine::Ref<Player>(carrier);
        // One frame of the loop: the possession components make their calculations when they start.
        Engine::HeadlessDriver(1.0f / 60.0f).RunFrames(1);
        for (Player* const player : players) {
            // Each player gets 13 utilities, so Frame scores 13 * 30 = 390 of them plus 30
            // baselines. Values assigned on these lines replace whatever default the type has.
            Add<PassUtility>(player, match).ThreatValue = 0.6f;
            // A dodge utility holds a single direction, so scoring both ways takes two of them.
            Add<DodgeUtility>(player, match).DodgeDirection = -1;
            Add<DodgeUtility>(player, match).DodgeDirection = 1;
            Add<GrubberKickUtility>(player, match);
            Add<DropGoalKickUtility>(player, match);
            Add<TouchdownUtility>(player, match).ScoreTry = true;
            Add<InGoalUtility>(player, match);
            Add<QuickKickUtility>(player, match);
            Add<GoalAreaClearanceKickUtility>(player, match);
            Add<CloseDefenseUtility>(player, match);
            Add<EndPeriodWinUtility>(player, match);
            Add<DiveTackleUtility>(player, match);
            Add<StandingTackleUtility>(player, match);
            // A baseline needs no player, match or event, so it bypasses Add and has its own list.
            auto baseline = std::make_unique<BaselineUtility>();
            baseline->BaselineUtilityValue = 0.1f;
            baselines.push_back(std::move(baseline));
        }
    }
    // This body runs before the members are destroyed, so the utilities outlive the engine reset,
    // and the pointers in players must not be used after it.
    ~Scene() { Engine::Reset(); }

    void Frame() {
        // The carrier's calculations are fresh every rendered frame: unlocking recomputes at once.
        if (PassCalculation* const passes = carrier->PlayerPossession->PassCalculation()) {
            // Locking first guarantees that the next call is a real unlock, whatever state the
            // last frame left. A carrier without the calculation is skipped.
            passes->SetLock(true);
            passes->SetLock(false);
        }
        if (TouchdownCalculation* const touchdown = carrier->PlayerPossession->TouchdownCalculation()) {
            touchdown->SetLock(true);
            touchdown->SetLock(false);
        }
        // Folding the scores into one maximum, kept by DoNotOptimize, gives every result a use so
        // the compiler cannot drop the work. Scores below zero leave it at 0.
        float best = 0.0f;
        for (const auto& utility : utilities) best = std::max(best, utility->GetUtility());
        for (const auto& baseline : baselines) best = std::max(best, baseline->GetUtility());
        benchmark::DoNotOptimize(best);
    }
};

void BM_ThirtyPlayersUtilityScoring(benchmark::State& state) {
    Scene scene;
    scene.Frame();
    Bench::TimeSteadyFrames(state, [&scene] { scene.Frame(); });
}
BENCHMARK(BM_ThirtyPlayersUtilityScoring);

}  // namespace

BENCHMARK_MAIN();
