/*
 * Turns the situation around a ball carrier into vectors and then into stick input.
 * GetPlayerAvoidanceVector records nearby opponents as weighted directions, searches them for the
 * cheapest running angle and publishes a push along it, together with threat readings.
 * OpenPlayPossessionMovementAI adds such a push to a forward pull and its own touch-line term,
 * then slides the stick toward the sum. Results pass between tasks through shared variables. Tasks
 * that keep a team, a target or a timer set it in OnStart, which has to run before the updates.
 * Updates report Success even without a player, and the vector tasks then leave their earlier
 * results standing.
 */
#include "player_ai/SteeringTasks.h"

#include <cmath>
#include <limits>

#include "engine/Mathf.h"
#include "match/Pitch.h"
#include "player_ai/PlayerBlackboard.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamTacticsInterfaces.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;
using Engine::Vector2;

namespace {

// A player without a team is treated as attacking toward positive y.
float HeadingOf(const RugbyBase::Player& player) { return player.Team ? player.Team->TeamHeading.y : 1.0f; }

// Positive degrees turn counter-clockwise: (0, 1) turned by 90 becomes (-1, 0), the left of a
// runner heading up the pitch. The free-angle table has the opposite sense, its positive angles
// leaning toward +x.
Vector2 Rotated(const Vector2 v, const float degrees) {
    const float radians = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// ---- [GetPlayerAvoidanceVector]

void GetPlayerAvoidanceVector::OnStart() {
    // The teams are fixed here while OnUpdate reads Player afresh, so a change of carrier needs a
    // restart to pick up his sides. With no carrier both references are empty and OnUpdate stops
    // early.
    const RugbyBase::Player* const carrier = Player.Value().Get();
    _team = carrier != nullptr ? carrier->Team : Engine::Ref<Team>();
    _opposingTeam = _team ? _team->OpposingTeam() : Engine::Ref<Team>();
}

namespace {

using FreeAngleTable = std::array<Vector2, 2 * GetPlayerAvoidanceVector::kFreeAngleSteps>;

// Not a lambda: the compiler may work a lambda's table out itself when it builds the program,
// and its sine is not the library's to the last bit. Each angle goes through the library at run
// time, as the search worked it out each time.
FreeAngleTable MakeFreeAngleDirections() {
    FreeAngleTable table{};
    for (int step = 0; step < GetPlayerAvoidanceVector::kFreeAngleSteps; ++step) {
        const float theta = GetPlayerAvoidanceVector::kFreeAngleStepDegrees * static_cast<float>(step);
        for (int side = 0; side < 2; ++side) {
            // The volatile is what keeps the angle unknown until run time, so the sine and cosine
            // can't be worked out in advance.
            volatile float angle = (side == 0 ? 1.0f : -1.0f) * theta * Engine::Mathf::Deg2Rad;
            const float radians = angle;
            // Entries lie in pairs that FindFreeAngle indexes the same way: step 1 puts +2 degrees
            // at index 2 and -2 at index 3. Step 0 fills both its entries with straight ahead.
            table[static_cast<std::size_t>(2 * step + side)] = Vector2(std::sin(radians), std::cos(radians));
        }
    }
    return table;
}

}  // namespace

const FreeAngleTable& GetPlayerAvoidanceVector::FreeAngleDirections() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const FreeAngleTable directions = MakeFreeAngleDirections();
    return directions;
}

// Picks the angle with the lowest weighted cost. For one threat of level 1 dead ahead, going
// straight costs 1 * 0.5 = 0.5, while 78 degrees costs about 0.208 * 0.9875 = 0.205, so the answer
// is +78; -78 ties but comes later.
float GetPlayerAvoidanceVector::FindFreeAngle(const float heading) const {
    const FreeAngleTable& directions = FreeAngleDirections();
    float bestCost = std::numeric_limits<float>::infinity();
    float bestAngle = 0.0f;
    for (int step = 0; step < kFreeAngleSteps; ++step) {
        const float theta = kFreeAngleStepDegrees * static_cast<float>(step);
        // Rises from 0.5 straight ahead to 0.9875 at 78 degrees, so a wide turn must be clearly
        // emptier to win. At 40 degrees the weight is 0.75, and the raw cost there must be under
        // two thirds of the cost ahead.
        const float weight = 0.5f + 0.5f * theta / kMaxRunAngleDegrees;
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            // A heading of -1 turns the direction half round, so that angle 0 faces the way the
            // side attacks. The returned angle stays relative to that heading.
            const Vector2 direction = directions[static_cast<std::size_t>(2 * step + side)] * heading;
            float cost = 0.0f;
            for (int32_t i = 0; i < _threatCount; ++i) {
                const ThreatRecord& threat = _threats[static_cast<std::size_t>(i)];
                // The clamp makes opponents more than 90 degrees off this direction count as
                // nothing; unclamped, they would lower the cost and hide threats ahead.
                cost += Engine::Mathf::Clamp01(Vector2::Dot(threat.PlayerVector, direction)) * threat.ThreatLevel;
            }
            if (cost * weight < bestCost) {
                bestCost = cost * weight;
                bestAngle = sign * theta;
                // No cost is below nothing, and a later tie never wins: the first free direction
                // is the answer (with no threats, straight ahead).
                if (bestCost == 0.0f) return bestAngle;
            }
        }
    }
    return bestAngle;
}

// The arc is a half-width, since the angle compared has no sign: 45 covers 45 degrees on both
// sides of the axis. Squaring the level undoes the square root taken in OnUpdate, so the sum is in
// the same units as Threat.
float GetPlayerAvoidanceVector::ArcThreat(const Vector2 runningDirection, const float offsetDegrees,
                                          const float arcDegrees) const {
    const Vector2 axis = Rotated(runningDirection, offsetDegrees);
    float sum = 0.0f;
    for (int32_t i = 0; i < _threatCount; ++i) {
        const ThreatRecord& threat = _threats[static_cast<std::size_t>(i)];
        if (Vector2::Angle(axis, threat.PlayerVector) <= arcDegrees) sum += threat.ThreatLevel * threat.ThreatLevel;
    }
    return sum;
}

TaskStatus GetPlayerAvoidanceVector::OnUpdate() {
    const RugbyBase::Player* const carrier = Player.Value().Get();
    const Team* const team = _team.Get();
    const Team* const opponents = _opposingTeam.Get();
    const ITeamBlackboard* const board = opponents != nullptr ? opponents->ActiveBlackboard.get() : nullptr;
    if (carrier == nullptr || team == nullptr || board == nullptr) return TaskStatus::Success;

    const Vector2 c = TaskExtensions::GetPlayerLookaheadPosition(*carrier, LookaheadTime.Value());
    const float range = Range.Value();
    const float rangeSquared = range * range;
    const float h = team->TeamHeading.y;
    float total = 0.0f;
    // The records belong to this update alone; the array is reused and only the count is reset.
    _threatCount = 0;
    const int32_t count = board->BallDistancePlayerCount();
    for (int32_t i = 0; i < count; ++i) {
        const RugbyBase::Player* const opponent = board->GetPlayerByBallDistanceOrder(i);
        const PlayerBlackboard* const blackboard = BlackboardOf(opponent);
        if (opponent == nullptr || blackboard == nullptr) continue;
        // Ending the loop here relies on the board listing opponents from nearest to the ball
        // outward. The test uses the present distance to the ball, whereas the threat below uses
        // the lookahead positions.
        if (blackboard->DistanceToBall() >= range) break;
        if (opponent->IsDowned()) continue;
        const Vector2 delta = TaskExtensions::GetPlayerLookaheadPosition(*opponent, LookaheadTime.Value()) - c;
        const float angle = Vector2::Angle(team->TeamHeading, delta);
        // Falls from 1 at the carrier to 0 at the edge of the range: with range 10 and an opponent
        // 5 away, (100 - 25) / 100 = 0.75. The clamp covers an opponent whose lookahead position
        // lies beyond the range.
        const float t = rangeSquared > 0.0f ? Engine::Mathf::Clamp01((rangeSquared - delta.SqrMagnitude()) / rangeSquared)
                                            : 0.0f;
        // Added before the filter below, so Threat also counts opponents behind the carrier and
        // those past the record limit.
        total += t;
        const bool inFront = angle < kBehindAngleDegrees;
        const bool veryClose = delta.SqrMagnitude() < kLookBehindDistance * kLookBehindDistance;
        // The count is tested first to keep the write inside the fixed array. When it is full,
        // those nearest the ball have already been kept. An opponent behind counts only within 1.5
        // metres.
        if (_threatCount < kMaximumThreats && (inFront || veryClose)) {
            _threats[static_cast<std::size_t>(_threatCount++)] = {delta.Normalized(), std::sqrt(t)};
        }
    }

    const float phi = FindFreeAngle(h) * Engine::Mathf::Deg2Rad;
    // The angle is relative to the heading, so h is applied again here to get pitch axes. The
    // length is 2 * Intensity whatever the threats; with none, the push is straight ahead and not
    // zero.
    AvoidanceVector.SetValue(Vector2(kAvoidanceMultiplier * std::sin(phi), kAvoidanceMultiplier * std::cos(phi)) * h *
                             Intensity.Value());

    const Vector2 velocity = carrier->CurrentPitchVelocity();
    // A standing carrier has no running direction, so his facing is used for the arcs.
    const Vector2 running = velocity.SqrMagnitude() > 0.0f ? velocity.Normalized() : carrier->CurrentFacing().Normalized();
    ThreatDirectlyAhead.SetValue(ArcThreat(running, 0.0f, kThreatsAheadArcAngle));
    // The side arcs are centred 11.25 degrees off the running direction and reach 22.5 degrees
    // each way, so they overlap each other and the arc ahead. One opponent can count in all three
    // readings, which therefore shouldn't be added together.
    ThreatLefthandSide.SetValue(ArcThreat(running, kThreatsLeftArcAngle * 0.5f, kThreatsLeftArcAngle));
    ThreatRighthandSide.SetValue(ArcThreat(running, -kThreatsRightArcAngle * 0.5f, kThreatsRightArcAngle));
    Threat.SetValue(total);
    return TaskStatus::Success;
}

// ---- [The other vector tasks]

TaskStatus GetTouchAvoidanceVector::OnUpdate() {
    if (const RugbyBase::Player* const player = Player.Value().Get()) {
        Result.SetValue(TaskExtensions::GetTouchAvoidanceVector(*player, Intensity.Value(), LookaheadTime.Value(),
                                                                Range.Value()));
    }
    return TaskStatus::Success;
}

TaskStatus GetHeatmapVector::OnUpdate() {
    if (const RugbyBase::Player* const player = Player.Value().Get()) {
        Result.SetValue(TaskExtensions::GetHeatMapVector(*player, Intensity.Value()));
    }
    return TaskStatus::Success;
}

void GetTryVector::OnStart() {
    const RugbyBase::Player* const player = Player.Value().Get();
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    const Pitch* const pitch = team != nullptr ? team->GetPitch() : nullptr;
    if (player == nullptr || pitch == nullptr) return;
    // The middle of the in-goal area, halfway between try line and dead line, at the end the
    // player attacks. Offsets of 50 and 60 would give y = 55, or -55 for a heading of -1. Without
    // a player or pitch the earlier target is kept.
    _target = Vector2(0.0f, HeadingOf(*player) * (pitch->TryLineOffset() + pitch->DeadLineOffset()) * 0.5f);
}

TaskStatus GetTryVector::OnUpdate() {
    // Not normalised: the result's length is the distance still to run.
    if (const RugbyBase::Player* const player = Player.Value().Get()) Result.SetValue(_target - player->PitchPosition());
    return TaskStatus::Success;
}

// ---- [OpenPlayPossessionMovementAI]

Vector2 OpenPlayPossessionMovementAI::NormalDirectionInput(const RugbyBase::Player& carrier, const Vector2 avoidance) {
    // The forward pull has length 2, equal to the avoidance push at intensity 1. The sum is left
    // unscaled, as Step limits the strength and normalises the direction.
    return Vector2(0.0f, 2.0f) * HeadingOf(carrier) + avoidance +
           TaskExtensions::GetTouchAvoidanceVector(carrier, kTouchLineAvoidanceIntensity,
                                                   kTouchLineAvoidanceLookaheadTime, kTouchLineAvoidanceRange);
}

TaskStatus OpenPlayPossessionMovementAI::Step(const float deltaTime) {
    _timeUntilThink -= deltaTime;
    // OnStart zeroes the timer, so the first step plans at once. A ThinkTime of 0 plans on each
    // step.
    if (_timeUntilThink <= 0.0f) {
        if (const RugbyBase::Player* const carrier = ControlledPlayer.Value().Get()) {
            TargetInputAxes.SetValue(NormalDirectionInput(*carrier, Avoidance.Value()));
        }
        // Set afresh rather than added to, so time overshot is dropped. It is also set when there
        // is no carrier, and the old target then stays in force.
        _timeUntilThink = ThinkTime.Value();
    }
    // Has to come before InputAxes is overwritten below, or the previous input would be lost.
    OldInputAxes.SetValue(InputAxes.Value());
    const Vector2 interpolated =
        Vector2::MoveTowards(InterpolatedInputAxes.Value(), TargetInputAxes.Value(), kMoveTowardsSpeed * deltaTime);
    InterpolatedInputAxes.SetValue(interpolated);
    // InputAxes carries direction only, so strength is published here: length 1 gives 0.6, and
    // full intensity is reached at about 1.67.
    InputIntensity.SetValue(Engine::Mathf::Clamp01(interpolated.Magnitude() * kInputIntensityScale));
    InputAxes.SetValue(interpolated.Normalized());
    return TaskStatus::Success;
}

}  // namespace RugbyBase::PlayerBehavior
