/*
 * Rates the players who could take a pass and keeps the best one for each direction and length.
 * Calculate goes through the blackboard's players in order of distance from the ball, measures
 * distance and yaw from the passer, tries the offload and then the ordinary pass, and gives the
 * scores to Offer, which keeps the highest in each cell. Readers go through LazyRecalculate before
 * they look at the table. Score decides between receivers; Quality also takes in the passer's
 * attributes and travels with the chosen result.
 */
#include "players/PassCalculation.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {
namespace {

namespace M = Engine::Mathf;
using Engine::Vector3;

// Lives as long as the program, so LimitsOf can return a reference to it when a player has no
// limits of its own.
const PlayerLimits kDefaultPassLimits;
const PassResult kEmptyResult;

const PlayerLimits& LimitsOf(const Player& player) {
    return player.PlayerLimits ? *player.PlayerLimits : kDefaultPassLimits;
}

// 1 inside the ideal range, falling to 0 toward the lateral bounds on either side.
float AngleFactor(const float x, const MinMaxRangeFloat& lateral, const MinMaxRangeFloat& ideal) {
    // Both interpolations start at the outer bound, so the value rises toward the ideal range.
    // With lateral 20 to 100 and ideal 40 to 80, angles 30 and 90 both give 0.5.
    if (ideal.ContainsValue(x)) return 1.0f;
    if (x < ideal.MinimumValue) return M::InverseLerp(lateral.MinimumValue, ideal.MinimumValue, x);
    return M::InverseLerp(lateral.MaximumValue, ideal.MaximumValue, x);
}

std::optional<PassDirection> LateralDirection(const MinMaxRangeFloat& lateral, const float signedAngle) {
    // The range is tested on the size of the angle and the sign then picks the side; an angle of
    // exactly 0, if in range, counts as left.
    if (!lateral.ContainsValue(M::Abs(signedAngle))) return std::nullopt;
    return signedAngle > 0.0f ? PassDirection::Right : PassDirection::Left;
}

Vector3 LocalPosition(const Player& player) { return player.GetTransform()->LocalPosition(); }

}  // namespace

PassCalculation::PassCalculation(RugbyBase::Player& passer) : _team(passer.Team), _possessionPlayer(&passer) {
    if (_team) _opposingTeam = _team->OpposingTeam();
}

// Height is ignored and a positive result means to the right. DeltaAngle wraps the difference, so
// yaws of 170 and -170 are 20 apart, not 340.
float PassCalculation::SignedYaw(const Vector3 from, const Vector3 to) {
    const float fromYaw = M::Atan2(from.x, from.z) * M::Rad2Deg;
    const float toYaw = M::Atan2(to.x, to.z) * M::Rad2Deg;
    return M::DeltaAngle(fromYaw, toYaw);
}

const PassResult& PassCalculation::operator()(const PassDirection direction, const PassLength passLength) {
    LazyRecalculate();
    const auto d = static_cast<size_t>(direction);
    const auto l = static_cast<size_t>(passLength);
    if (d >= _results.size() || l >= _results[d].size()) return kEmptyResult;
    return _results[d][l];
}

const PassResult& PassCalculation::BestScoreResult() {
    LazyRecalculate();
    const PassResult* best = &kEmptyResult;
    for (const auto& row : _results) {
        for (const PassResult& cell : row) {
            // Strictly greater, so the first of equal cells wins, and kEmptyResult itself is
            // returned when no cell beats it.
            if (cell.Score > best->Score) best = &cell;
        }
    }
    return *best;
}

std::optional<PassDirection> PassCalculation::GetPlayerDirectionFromSignedAngle(const RugbyBase::Player& referencePlayer,
                                                                                const float signedAngle) {
    const PassLimits& pass = LimitsOf(referencePlayer).Passing;
    const float x = M::Abs(signedAngle);
    // The limits are exclusive: an angle equal to MaximumForwardAngle is already lateral, and one
    // equal to MaximumAngle has no direction.
    if (x < pass.MaximumForwardAngle) return PassDirection::Forward;
    if (x < pass.MaximumAngle) return signedAngle > 0.0f ? PassDirection::Right : PassDirection::Left;
    return std::nullopt;
}

std::optional<PassLength> PassCalculation::GetPassLengthFromDistance(const RugbyBase::Player& referencePlayer,
                                                                     const float distance) {
    const PassLimits& pass = LimitsOf(referencePlayer).Passing;
    // Short is tried first, so a distance in both ranges counts as short, and one in a gap between
    // them gives no length.
    if (pass.ShortRange.ContainsValue(distance)) return PassLength::Short;
    if (pass.LongRange.ContainsValue(distance)) return PassLength::Long;
    return std::nullopt;
}

std::optional<PassDirection> PassCalculation::GetPassLateralDirectionFromSignedAngle(const float signedAngle) const {
    if (!_possessionPlayer) return std::nullopt;
    return LateralDirection(LimitsOf(*_possessionPlayer).Passing.LateralAngleRange, signedAngle);
}

std::optional<PassDirection> PassCalculation::GetOffloadDirectionFromSignedAngle(const RugbyBase::Player& referencePlayer,
                                                                                const float signedAngle) {
    return LateralDirection(LimitsOf(referencePlayer).Offloading.LateralAngleRange, signedAngle);
}

PassCalculation::ScoreAndQuality PassCalculation::ComputePassScoreAndQuality(
    const RugbyBase::Player& receiver, const PassDirection lateralDirection, const float lateralSignedAngle,
    PassLength, const float passDistance) const {
    const PlayerLimits& limits = LimitsOf(*_possessionPlayer);
    const PassLimits& pass = limits.Passing;
    const float a = lateralDirection == PassDirection::Forward
                        ? 0.0f
                        : AngleFactor(M::Abs(lateralSignedAngle), pass.LateralAngleRange, pass.IdealAngleRange);
    // The far bound comes first, so nearer is better: with a short minimum of 4 and a long maximum
    // of 24, a distance of 9 gives 0.75.
    const float b = M::InverseLerp(pass.LongRange.MaximumValue, pass.ShortRange.MinimumValue, passDistance);
    const float quality = a * b * pass.GetQualityFactor(_possessionPlayer->CurrentAttributes());

    // Infinity stands when no opponent is found; the clamp below then turns it into a factor of 1,
    // an open receiver.
    float nearest = std::numeric_limits<float>::infinity();
    if (_opposingTeam) {
        const Engine::Vector2 at = receiver.PitchPosition();
        for (const Engine::Ref<RugbyBase::Player>& opponent : _opposingTeam->ActivePlayerList) {
            if (opponent) nearest = M::Min(nearest, Engine::Vector2::Distance(at, opponent->PitchPosition()));
        }
    }
    // 0 with an opponent within 3, 1 from 6 upward, 0.5 at 4.5. It scales the score but not the
    // quality, so a marked receiver loses out in the choice without the pass being rated worse.
    const float pressure = M::Clamp((nearest - 3.0f) / 3.0f, 0.0f, 1.0f);
    return {a * b * pressure, quality};
}

PassCalculation::ScoreAndQuality PassCalculation::ComputeOffloadScoreAndQuality(
    const RugbyBase::Player&, const PassDirection lateralDirection, const float lateralSignedAngle, PassLength,
    const float passDistance) const {
    const OffloadLimits& offload = LimitsOf(*_possessionPlayer).Offloading;
    const float a = lateralDirection == PassDirection::Forward
                        ? 0.0f
                        : AngleFactor(M::Abs(lateralSignedAngle), offload.LateralAngleRange, offload.IdealAngleRange);
    const float b = M::InverseLerp(offload.Range.MaximumValue, offload.Range.MinimumValue, passDistance);
    return {a * b, a * b * offload.GetQualityFactor(_possessionPlayer->CurrentAttributes())};
}

void PassCalculation::ResetResults() {
    for (auto& row : _results) row.fill(PassResult{});
}

void PassCalculation::Offer(const PassDirection direction, const PassLength length, RugbyBase::Player& candidate,
                            const ScoreAndQuality value) {
    PassResult& cell = Cell(direction, length);
    // Equal scores keep the earlier candidate, who is the one nearer the ball in Calculate's
    // order.
    if (value.Score > cell.Score) cell = {Engine::Ref<RugbyBase::Player>(&candidate), value.Score, value.Quality};
}

bool PassCalculation::IsBlocked(const int32_t candidateIndex, const float candidateAngle, const Vector3 heading,
                                const Vector3 origin) const {
    const ITeamBlackboard& board = *_team->ActiveBlackboard;
    const float maximumBlocked = LimitsOf(*_possessionPlayer).Passing.MaximumBlockedAngle;
    // Goes down through the lower indices, the players nearer the ball; one within
    // MaximumBlockedAngle of the candidate's line, that limit included, blocks the pass.
    for (int32_t j = candidateIndex - 1; j >= 0; --j) {
        const Player* const nearer = board.GetPlayerByBallDistanceOrder(j);
        if (nearer == nullptr || nearer == _possessionPlayer.Get()) continue;
        const float angle = SignedYaw(heading, LocalPosition(*nearer) - origin);
        if (M::Abs(M::DeltaAngle(angle, candidateAngle)) <= maximumBlocked) return true;
    }
    return false;
}

// Does not clear the table, even on an early return, so ResetResults has to run first or old
// scores compete with new ones.
void PassCalculation::Calculate() {
    if (!_possessionPlayer || !_team || !_team->ActiveBlackboard) return;
    // A calculation made before the match knew both sides picks the opponents up here.
    if (!_opposingTeam) _opposingTeam = _team->OpposingTeam();
    Player& passer = *_possessionPlayer;
    const IPlayerAI* const passerAI = passer.AI();
    if (passerAI == nullptr || !passerAI->IsAIEnabled()) return;

    const Vector3 heading(_team->TeamHeading.x, 0.0f, _team->TeamHeading.y);
    const Vector3 facing = passer.GetTransform()->Forward();
    const Vector3 origin = LocalPosition(passer);
    const MinMaxRangeFloat& offloadRange = LimitsOf(passer).Offloading.Range;
    const ITeamBlackboard& board = *_team->ActiveBlackboard;
    const int32_t count = board.BallDistancePlayerCount();
    for (int32_t i = 0; i < count; ++i) {
        Player* const candidate = board.GetPlayerByBallDistanceOrder(i);
        if (candidate == nullptr || candidate == &passer) continue;
        const IPlayerAI* const ai = candidate->AI();
        if (ai == nullptr || !(ai->CanInteract() || ai->IsEventActive("SupportPlayer"))) continue;

        const Vector3 toCandidate = LocalPosition(*candidate) - origin;
        const float distance = toCandidate.Magnitude();
        const float angle = SignedYaw(heading, toCandidate);

        // Tried without the blocking or facing tests, and it does not end the turn: the same
        // candidate can also be offered as an ordinary pass.
        if (offloadRange.ContainsValue(distance)) {
            if (const auto direction = GetOffloadDirectionFromSignedAngle(passer, angle)) {
                Offer(*direction, PassLength::Offload, *candidate,
                      ComputeOffloadScoreAndQuality(*candidate, *direction, angle, PassLength::Offload, distance));
            }
        }
        const auto direction = GetPassLateralDirectionFromSignedAngle(angle);
        // Side and blocking are judged from the team heading. The check after this one uses the
        // passer's facing and serves just as a veto, so the stored direction stays the one seen
        // from the heading.
        if (!direction || IsBlocked(i, angle, heading, origin)) continue;
        if (!GetPlayerDirectionFromSignedAngle(passer, SignedYaw(facing, toCandidate))) continue;
        const auto length = GetPassLengthFromDistance(passer, distance);
        if (!length) continue;
        Offer(*direction, *length, *candidate,
              ComputePassScoreAndQuality(*candidate, *direction, angle, *length, distance));
    }
}

}  // namespace RugbyBase
