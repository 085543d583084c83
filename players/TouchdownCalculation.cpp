/*
 * Projects the carrier's run ahead by each grounding's ball time and tests where the ball would
 * come down against the in-goal areas. The public queries first call LazyRecalculate and then read
 * the shared result table, which has one slot per grounding type, indexed by the enum value.
 * Calculate fills it through Attempt, trying up to three run directions. Each attempt rewrites the
 * possible flags of the whole table, so the possible outcomes all belong to one direction.
 */
#include "players/TouchdownCalculation.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "match/Pitch.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerMotion.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase {
namespace {

namespace M = Engine::Mathf;
using Engine::Vector2;
using Type = TouchdownAction::Type;

// Turning (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotate(const Vector2 v, const float degrees) {
    const float r = degrees * M::Deg2Rad;
    return {v.x * M::Cos(r) - v.y * M::Sin(r), v.x * M::Sin(r) + v.y * M::Cos(r)};
}

// Lives as long as the program because operator[] hands out a reference to it.
const OutcomeData kNoOutcome;

}  // namespace

TouchdownCalculation::TouchdownCalculation(RugbyBase::Player& carrier)
    : _team(carrier.Team), _possessionPlayer(&carrier) {
    // Without a team the pitch stays null too, and Attempt then finds nothing possible.
    if (_team) {
        _opposingTeam = _team->OpposingTeam();
        _pitch = const_cast<Pitch*>(_team->GetPitch());
    }
    for (size_t kind = 0; kind < _results.size(); ++kind) _results[kind].TouchdownType = static_cast<Type>(kind);
}

const Pitch* TouchdownCalculation::PitchOf() const { return dynamic_cast<const Pitch*>(_pitch.Get()); }

bool TouchdownCalculation::IsDiving(const Type touchdownType) {
    return touchdownType == Type::TryDiveFlamboyant || touchdownType == Type::TryDive;
}

const OutcomeData& TouchdownCalculation::operator[](const Type touchdownType) {
    LazyRecalculate();
    const auto kind = static_cast<size_t>(touchdownType);
    return kind < _results.size() ? _results[kind] : kNoOutcome;
}

bool TouchdownCalculation::IsPossible() {
    LazyRecalculate();
    for (const OutcomeData& outcome : _results) {
        if (outcome.IsPossible) return true;
    }
    return false;
}

// The first possible slot wins, so the order of the enum values is the order of preference.
std::optional<OutcomeData> TouchdownCalculation::BestResult() {
    LazyRecalculate();
    for (const OutcomeData& outcome : _results) {
        if (outcome.IsPossible) return outcome;
    }
    return std::nullopt;
}

// Positions are left as they were, so they count only where IsPossible is true.
void TouchdownCalculation::ResetResults() {
    for (size_t kind = 0; kind < _results.size(); ++kind) {
        _results[kind].TouchdownType = static_cast<Type>(kind);
        _results[kind].IsPossible = false;
    }
}

void TouchdownCalculation::Calculate() {
    if (!_possessionPlayer || !_possessionPlayer->PlayerInPossession()) return;
    const IPlayerAI* const ai = _possessionPlayer->AI();
    if (ai == nullptr || !ai->IsAIEnabled()) return;
    // The opponents may not have been set when this was constructed, so they are asked for again.
    if (!_opposingTeam && _team) _opposingTeam = _team->OpposingTeam();
    // Straight on is preferred; 45 degrees to either side is tried only when the direction before
    // it gave nothing.
    if (Attempt(0.0f)) return;
    if (Attempt(kAlternativeAngle)) return;
    Attempt(-kAlternativeAngle);
}

// Missing opponents or an empty distance list count as no pressure. At exactly 5 units the carrier
// is still free.
bool TouchdownCalculation::UnderPressure() const {
    if (!_opposingTeam || !_opposingTeam->ActiveBlackboard) return false;
    const ITeamBlackboard& board = *_opposingTeam->ActiveBlackboard;
    if (board.BallDistancePlayerCount() <= 0) return false;
    const Player* const nearest = board.GetPlayerByBallDistanceOrder(0);
    return nearest != nullptr &&
           Vector2::Distance(nearest->PitchPosition(), _possessionPlayer->PitchPosition()) < kPressureDistance;
}

bool TouchdownCalculation::Attempt(const float angleAdjust) {
    _angleAdjust = angleAdjust;
    const Pitch* const pitch = PitchOf();
    Player& carrier = *_possessionPlayer;
    const Vector2 position = carrier.PitchPosition();
    bool anyPossible = false;
    for (size_t kind = 0; kind < _results.size(); ++kind) {
        OutcomeData& outcome = _results[kind];
        const Type type = static_cast<Type>(kind);
        outcome.IsPossible = false;
        if (type == Type::None || pitch == nullptr) continue;
        // With a try line at 50, a y of 37 is skipped while 39 or -39 goes on.
        if (M::Abs(position.y) < pitch->TryLineOffset() - kTryLineReach) continue;
        if (_touchdownAction == nullptr && carrier.PlayerStateManager) {
            _touchdownAction = carrier.PlayerStateManager->GetAction<TouchdownAction>("Touchdown");
        }
        if (_touchdownAction == nullptr || !carrier.PlayerMotion) continue;

        const Vector2 velocity = carrier.PlayerMotion->CurrentPitchVelocity().Normalized();
        // A standing carrier has no direction of travel, so the facing is used.
        const Vector2 run = velocity.SqrMagnitude() > 0.0f ? velocity : carrier.PlayerMotion->CurrentFacing();
        const Vector2 v = Rotate(run * kMinimumSpeed, _angleAdjust);
        // The run is taken at the fixed minimum speed: a ball time of 0.4 moves the player 1 unit.
        outcome.PlayerPosition = position + v * _touchdownAction->GetGroundBallTime(type);
        const float theta = M::Atan2(v.y, v.x) * M::Rad2Deg;
        // Offsets are given for a run toward +y, hence the 90: running toward +x, an offset of (0,
        // 1) becomes (1, 0).
        outcome.BallPosition = outcome.PlayerPosition + Rotate(TouchdownAction::GetGroundBallOffset(type), theta - 90.0f);

        // A heading of -1 flips both coordinates, so (3, -52) is tested as (-3, 52).
        const Vector2 relativeBall = outcome.BallPosition * (_team ? _team->TeamHeading.y : 1.0f);
        const bool inGoal = type == Type::Touchdown ? pitch->IsInOwnGoalAreaIncludingTouchdownMargin(relativeBall)
                                                    : pitch->IsInOpponentGoalAreaIncludingTouchdownMargin(relativeBall);
        if (!inGoal) continue;
        switch (type) {
            // The posts are checked against where the carrier is now, not where the ball would
            // land.
            case Type::TryDiveFlamboyant: outcome.IsPossible = !UnderPressure() && pitch->IsBetweenGoalPosts(position); break;
            case Type::TryTouchdown: outcome.IsPossible = !UnderPressure(); break;
            case Type::TryDive:
            case Type::Touchdown: outcome.IsPossible = true; break;
            case Type::None: break;
        }
        // The loop goes on after a hit so that operator[] can answer for each type.
        anyPossible = anyPossible || outcome.IsPossible;
    }
    return anyPossible;
}

}  // namespace RugbyBase
