#pragma once
// A bare match for the player benchmarks: a stadium with its pitch, a match, the ball and two
// sides whose blackboards order their players as the benchmark adds them. No trees, no assembly.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/StadiumLayout.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamTacticsInterfaces.h"

namespace Bench {

class OrderedBoard final : public RugbyBase::ITeamBlackboard {
public:
    std::vector<RugbyBase::Player*> order;
    void Resample() override {}
    void RepopulateLists() override {}
    RugbyBase::Player* GetPlayerByBallDistanceOrder(const int32_t i) const override {
        return order[static_cast<size_t>(i)];
    }
    int32_t BallDistancePlayerCount() const override { return static_cast<int32_t>(order.size()); }
};

struct BenchMatch {
    RugbyBase::Match* match = nullptr;
    RugbyBase::Ball* ball = nullptr;
    RugbyBase::Team* sides[2] = {};

    // Resets the engine and builds the match; home attacks +y, away -y.
    BenchMatch() {
        using namespace RugbyBase;
        Engine::Reset();
        Engine::GameObject* const stadium = Engine::GameObject::Create("Stadium");
        Pitch* const pitch = stadium->AddComponent<Pitch>();
        pitch->SetTouchLineOffset(35.0f);
        pitch->SetTryLineOffset(50.0f);
        pitch->SetDeadLineOffset(60.0f);
        match = Engine::GameObject::Create("Match", stadium)->AddComponent<Match>();
        ball = BuildBall(BallLayout{}, stadium);
        match->SetBall(ball);
        for (int s = 0; s < 2; ++s) {
            Team* const team = Engine::GameObject::Create(s == 0 ? "Home" : "Away", stadium)->AddComponent<Team>();
            team->Match = match;
            team->TeamHeading = {0.0f, s == 0 ? 1.0f : -1.0f};
            team->ActiveBlackboard = std::make_unique<OrderedBoard>();
            sides[s] = team;
        }
        match->HomeTeam = sides[0];
        match->AwayTeam = sides[1];
    }

    // Adds a player to its side's blackboard order.
    static void Order(RugbyBase::Team& team, RugbyBase::Player* const player) {
        static_cast<OrderedBoard*>(team.ActiveBlackboard.get())->order.push_back(player);
    }
};

}  // namespace Bench
