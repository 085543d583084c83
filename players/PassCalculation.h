#pragma once
// PassCalculation: for one passer, the best team-mate to pass or offload to on each
// side and at each length, and how good that pass would be: a grid of 3 directions
// (Left, Forward, Right) x 3 lengths (Short, Long, Offload), recomputed lazily at most
// once per frame when read, frozen while locked. Passes fill Left/Right x Short/Long,
// offloads Left/Right x Offload; the Forward row stays empty.
//
// Angles are signed yaw in degrees from a reference direction to the receiver,
// positive clockwise seen from above: a positive angle is to the passer's right.
// A recomputation allocates nothing.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/Calculation.h"
#include "players/PlayerActions.h"

namespace RugbyBase {

class Player;
class Team;

using PassDirection = PassAction::Direction;
using PassLength = PassAction::PassLength;

struct PassResult {
    Engine::Ref<RugbyBase::Player> Player;
    float Score = 0.0f;
    float Quality = 0.0f;
};

using PassGrid = std::array<std::array<PassResult, PassAction::kPassLengthCount>, PassAction::kDirectionCount>;

class PassCalculation : public Calculation<PassGrid> {
public:
    explicit PassCalculation(RugbyBase::Player& passer);

    const PassResult& operator()(PassDirection direction, PassLength passLength);
    const PassResult& BestScoreResult();

    static std::optional<PassDirection> GetPlayerDirectionFromSignedAngle(const RugbyBase::Player& referencePlayer,
                                                                         float signedAngle);
    static std::optional<PassLength> GetPassLengthFromDistance(const RugbyBase::Player& referencePlayer,
                                                               float distance);
    std::optional<PassDirection> GetPassLateralDirectionFromSignedAngle(float signedAngle) const;
    static std::optional<PassDirection> GetOffloadDirectionFromSignedAngle(const RugbyBase::Player& referencePlayer,
                                                                          float signedAngle);

    struct ScoreAndQuality {
        float Score = 0.0f;
        float Quality = 0.0f;
    };
    ScoreAndQuality ComputePassScoreAndQuality(const RugbyBase::Player& receiver, PassDirection lateralDirection,
                                               float lateralSignedAngle, PassLength passLength,
                                               float passDistance) const;
    ScoreAndQuality ComputeOffloadScoreAndQuality(const RugbyBase::Player& receiver, PassDirection lateralDirection,
                                                  float lateralSignedAngle, PassLength passLength,
                                                  float passDistance) const;

    // Signed yaw from `from` to `to` about the vertical, degrees: positive clockwise
    // seen from above (from +z toward +x).
    static float SignedYaw(Engine::Vector3 from, Engine::Vector3 to);

protected:
    void ResetResults() override;
    void Calculate() override;

private:
    PassResult& Cell(PassDirection direction, PassLength length) {
        return _results[static_cast<size_t>(direction)][static_cast<size_t>(length)];
    }
    void Offer(PassDirection direction, PassLength length, RugbyBase::Player& candidate, ScoreAndQuality value);
    bool IsBlocked(int32_t candidateIndex, float candidateAngle, Engine::Vector3 heading, Engine::Vector3 origin) const;

    Engine::Ref<Team> _team;
    Engine::Ref<Team> _opposingTeam;
    Engine::Ref<RugbyBase::Player> _possessionPlayer;
};

}  // namespace RugbyBase
