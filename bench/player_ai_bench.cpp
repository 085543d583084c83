// Player AI: one frame of 30 players' blackboards and movement tasks (28 players holding
// formation, tracking or supporting, the carrier's avoidance and stick input), and the
// allocations such a frame makes (a steady frame allocates nothing).
#include <benchmark/benchmark.h>

#include "SteadyFrames.h"
#include "BenchMatch.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/StadiumLayout.h"
#include "player_ai/FormationTasks.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBlackboard.h"
#include "player_ai/SteeringTasks.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamTacticsInterfaces.h"

namespace {

using namespace RugbyBase;
using namespace RugbyBase::PlayerBehavior;
using Engine::Vector2;

// Builds a match with 30 players, then measures one hand-driven frame of their AI. The constructor
// takes the ball and both sides from BenchMatch, gives each player his components and blackboard,
// and starts a movement task for everyone except players[0], who carries the ball and gets the
// avoidance and stick tasks instead. Frame calls the resampling and the task updates directly,
// without running the engine loop. BM_ThirtyPlayersFrame runs one frame first, then hands the
// repeated ones to TimeSteadyFrames.
struct Scene {
    std::vector<Player*> players;
    std::vector<std::unique_ptr<PlayerMovementTask>> tasks;
    GetPlayerAvoidanceVector avoidance;
    OpenPlayPossessionMovementAI stick;

    Scene() {
        const Bench::BenchMatch built;
        Ball* const ball = built.ball;
        Team* const sides[2] = {built.sides[0], built.sides[1]};
        const auto ballEvent = std::make_shared<BaseEvent>("SupportPlayer");
        ballEvent->ReferenceBall = ball;
        ballEvent->ReferenceDirection = Vector2(4.0f, -3.0f);
        for (int i = 0; i < 30; ++i) {
            Team* const team = sides[i % 2];
            // The layout depends on the index alone, so it is the same on every run, with x within
            // -30 to 29 and z within -40 to 39. Player 5 stands at (35 % 60 - 30, 55 % 80 - 40) =
            // (5, 15), and his formation position is half of that, (2.5, 7.5).
            const Vector2 at(static_cast<float>((i * 7) % 60 - 30), static_cast<float>((i * 11) % 80 - 40));
            Engine::GameObject* const object = Engine::GameObject::Create("Player", team->GetGameObject());
            object->GetTransform()->SetLocalPosition({at.x, 0.0f, at.y});
            object->AddComponent<PlayerMotion>()->SetEnabled(false);
            auto* const controller = object->AddComponent<PlayerMovementController>();
            controller->SetEnabled(false);
            object->AddComponent<PlayerPossession>();
            object->AddComponent<PlayerAI>()->FormationPosition = at * 0.5f;
            Player* const player = object->AddComponent<Player>();
            player->Team = team;
            player->PlayerBlackboard = std::make_unique<PlayerBlackboard>(*player);
            Bench::BenchMatch::Order(*team, player);
            players.push_back(player);
            if (i == 0) continue;  // the carrier
            std::unique_ptr<PlayerMovementTask> task;
            // The index deals out the kinds of task in turn: player 3 follows the formation, 4
            // tracks and 5 supports. Sides alternate on i % 2, so each side gets all three kinds.
            switch (i % 3) {
                case 0: task = std::make_unique<FollowFormation>(); break;
                case 1: {
                    auto track = std::make_unique<TrackPlayer>();
                    track->Event = SharedBaseEvent(ballEvent);
                    task = std::move(track);
                    break;
                }
                default: {
                    auto support = std::make_unique<SupportPlayer>();
                    support->Event = SharedBaseEvent(ballEvent);
                    task = std::move(support);
                    break;
                }
            }
            task->Player = SharedPlayer(Engine::Ref<Player>(player));
            task->MovementController = SharedPlayerMovementController(Engine::Ref<PlayerMovementController>(controller));
            task->Urgency = 0.7f;
            task->FacingUrgency = 0.5f;
            // The player, controller and urgencies are set before these two calls. Both run once
            // per task here, which leaves Frame with only OnUpdate to call.
            task->OnAwake();
            task->OnStart();
            tasks.push_back(std::move(task));
        }
        // Possession is staged by hand: the ball is hung under the carrier, then the event names
        // him as its holder.
        ball->GetTransform()->SetParent(players[0]->GetTransform(), Engine::ParentMode::ResetLocal);
        ball->OnBallPossessed.Invoke(PlayerRef(players[0]));
        avoidance.Player = SharedPlayer(Engine::Ref<Player>(players[0]));
        avoidance.Threat = 0.0f;
        avoidance.ThreatLefthandSide = 0.0f;
        avoidance.ThreatRighthandSide = 0.0f;
        avoidance.ThreatDirectlyAhead = 0.0f;
        avoidance.AvoidanceVector = Vector2::zero;
        avoidance.Intensity = 1.0f;
        avoidance.LookaheadTime = 0.5f;
        avoidance.Range = 15.0f;
        avoidance.OnStart();
        // The stick takes its player and avoidance vector from the avoidance task, so that task
        // has to be filled in first.
        stick.ControlledPlayer = avoidance.Player;
        stick.Avoidance = avoidance.AvoidanceVector;
        stick.TargetInputAxes = Vector2::zero;
        stick.InputAxes = Vector2::zero;
        stick.OldInputAxes = Vector2::zero;
        stick.InterpolatedInputAxes = Vector2::zero;
        stick.InputIntensity = 0.0f;
        stick.ThinkTime = 0.1f;
        stick.OnStart();
    }
    ~Scene() { Engine::Reset(); }

    void Frame() {
        // All blackboards are resampled before the first task runs, so no task works between an
        // updated board and a stale one.
        for (Player* const player : players) player->PlayerBlackboard->Resample();
        for (const auto& task : tasks) benchmark::DoNotOptimize(task->OnUpdate());
        benchmark::DoNotOptimize(avoidance.OnUpdate());
        benchmark::DoNotOptimize(stick.Step(1.0f / 60.0f));
    }
};

void BM_ThirtyPlayersFrame(benchmark::State& state) {
    Scene scene;
    scene.Frame();
    Bench::TimeSteadyFrames(state, [&scene] { scene.Frame(); });
}
BENCHMARK(BM_ThirtyPlayersFrame);

}  // namespace

BENCHMARK_MAIN();
