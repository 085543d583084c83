// players_bench: one frame of the players subsystem for 30 players (15 a side): each
// player's steering and motion step, and every player's pass calculation recomputed.
// The "allocs" counter is the number of heap allocations per frame (a steady frame
// allocates nothing).
#include <benchmark/benchmark.h>

#include "test_support/AllocationCounter.h"

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "players/PassCalculation.h"
#include "players/Player.h"
#include "players/PlayerAIInterfaces.h"
#include "players/PlayerAssets.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace {

using namespace RugbyBase;

class BenchAI final : public Engine::Component, public IPlayerAI {
public:
    bool CanInteract() const override { return true; }
    bool IsEventActive(std::string_view) const override { return false; }
    void FireNextEvent(std::string_view, std::optional<Engine::Vector2>) override {}
    void ClearAllEvents() override {}
    bool IsDowned() const override { return false; }
    void SetIsDowned(bool) override {}
    void Reset() override {}
    // A coroutine that finishes without yielding, so a caller waiting on the reset is not held for
    // a frame.
    Engine::Routine DirectorReset() override { co_return; }
    bool IsAIEnabled() const override { return true; }
};

// Serves players in the order they were added; nothing sorts them by their real distance to the
// ball, and Resample leaves the list alone.
class ListBoard final : public ITeamBlackboard {
public:
    std::vector<Player*> order;
    void Resample() override {}
    void RepopulateLists() override {}
    // The index is not checked: it must lie between 0 and BallDistancePlayerCount() - 1.
    Player* GetPlayerByBallDistanceOrder(const int32_t i) const override { return order[static_cast<size_t>(i)]; }
    int32_t BallDistancePlayerCount() const override { return static_cast<int32_t>(order.size()); }
};

void BM_PlayersFrame(benchmark::State& state) {
    Engine::Reset();
    const auto limits = PlayerAssets::LoadLimits("limits/AI_Pro");
    Engine::GameObject* const stadium = Engine::GameObject::Create("Stadium");
    Match* const match = stadium->AddComponent<Match>();
    std::vector<Player*> players;
    for (int side = 0; side < 2; ++side) {
        Team* const team = Engine::GameObject::Create(side == 0 ? "Home" : "Away", stadium)->AddComponent<Team>();
        // Home stands at negative z and heads towards positive z, away the reverse, so the two
        // sides face each other.
        team->TeamHeading = {0.0f, side == 0 ? 1.0f : -1.0f};
        team->Match = match;
        (side == 0 ? match->HomeTeam : match->AwayTeam) = team;
        auto board = std::make_unique<ListBoard>();
        for (int i = 0; i < 15; ++i) {
            Engine::GameObject* const object = Engine::GameObject::Create("Player", team->GetGameObject());
            // Players stand 4 apart from x = -28 to 28, in three staggered rows. For i = 4, x is
            // -12 and z is -6 for home or 6 for away.
            object->GetTransform()->SetLocalPosition({static_cast<float>(i * 4 - 28), 0.0f, side == 0 ? -5.0f - i % 3 : 5.0f + i % 3});
            object->AddComponent<PlayerMotion>()->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
            object->AddComponent<PlayerMovementController>();
            object->AddComponent<PlayerPossession>();
            object->AddComponent<BenchAI>();
            Player* const player = object->AddComponent<Player>();
            player->Team = team;
            player->PlayerData = std::make_shared<PlayerData>();
            player->PlayerLimits = limits.Asset();
            team->Players.push_back(player);
            team->ActivePlayerList.push_back(player);
            board->order.push_back(player);
            players.push_back(player);
        }
        // The board is handed over once it is full; the move leaves the local pointer null, and
        // the next side makes a new one.
        team->ActiveBlackboard = std::move(board);
    }
    Engine::HeadlessDriver driver(0.02f);
    driver.RunFrames(1);  // starts the components: each possession makes its calculations
    int frame = 0;
    for (auto _ : state) {
        const long allocationsBefore = Testing::Allocations();
        for (Player* const player : players) {
            PlayerMovementController* const controller = player->GetComponent<PlayerMovementController>();
            const Engine::Vector3 at = player->GetTransform()->LocalPosition();
            // The target is set relative to the current position, so it keeps moving with the
            // player. Its sideways offset flips every 64 frames: -2 for frames 0 to 63, 2 for 64
            // to 127.
            controller->GoToTargetRoughWithFinalFacing({at.x + ((frame & 64) ? 2.0f : -2.0f), at.z + 1.0f},
                                                       {0.0f, 1.0f}, 0.5f, 0.8f);
            // The order matters: navigation follows the target just set, the motion step comes
            // after it, and the passes are computed last, from where the player has ended up.
            controller->UpdateNavigation();
            player->PlayerMotion->DoUpdate(0.02f);
            player->PlayerPossession->PassCalculation()->Recalculate();
        }
            ++frame;
        // The counter is overwritten on each iteration, so the reported figure is that of the last
        // frame, not a sum or an average.
        state.counters["allocs"] = static_cast<double>(Testing::Allocations() - allocationsBefore);
    }
    Engine::Reset();
}
BENCHMARK(BM_PlayersFrame);

}  // namespace

BENCHMARK_MAIN();
