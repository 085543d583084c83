/*
 * Trigger callbacks are translated from tags to area flags, counted per tag, and passed to
 * EnterLocation or ExitLocation, which update the flag set and raise the event. Goal scoring takes
 * another path: on the ball, Start subscribes to the goal sweep, whose events reach the same two
 * methods with processGoalScore set.
 */
#include "match/PitchAreaTriggers.h"

#include <string>

#include "engine/GameObject.h"
#include "match/BallGoalScoreCollisionDetection.h"
#include "match/Tags.h"

namespace RugbyBase {

// A pair's position is also its slot in _overlaps, so both arrays must keep the same length.
// PlayingArea has no pair because it is zero, the state with no flag set.
const std::array<PitchAreaTriggers::TagLocationPair, 7> PitchAreaTriggers::kTagLocationPairs{{
    {Tags::kInGoal, PitchLocation::InGoal},
    {Tags::kTwentyTwo, PitchLocation::TwentyTwo},
    {Tags::kTouch, PitchLocation::Touch},
    {Tags::kInGoalTouch, PitchLocation::InGoalTouch},
    {Tags::kGoalScore, PitchLocation::GoalScore},
    {Tags::kDead, PitchLocation::Dead},
    {Tags::kPitch, PitchLocation::Pitch},
}};

void PitchAreaTriggers::EnterLocation(const PitchLocation location, const bool processGoalScore) {
    if (location == PitchLocation::GoalScore && !processGoalScore) return;
    // The flag changes before the event is raised, so a listener that reads CurrentLocation sees
    // the new state.
    _currentLocation |= location;
    OnEnterLocation.Invoke(location);
}

void PitchAreaTriggers::ExitLocation(const PitchLocation location, const bool processGoalScore) {
    if (location == PitchLocation::GoalScore && !processGoalScore) return;
    _currentLocation &= ~location;
    OnExitLocation.Invoke(location);
}

void PitchAreaTriggers::OnEnterGoalScore(PitchLocation) { EnterLocation(PitchLocation::GoalScore, true); }
void PitchAreaTriggers::OnExitGoalScore(PitchLocation) { ExitLocation(PitchLocation::GoalScore, true); }

int PitchAreaTriggers::PairIndexOf(const std::string& tag) {
    for (std::size_t i = 0; i < kTagLocationPairs.size(); ++i) {
        if (tag == kTagLocationPairs[i].Tag) return static_cast<int>(i);
    }
    return -1;
}

void PitchAreaTriggers::OnTriggerEnter(const Engine::Physics::Collision& other) {
    const int index = PairIndexOf(other.Tag);
    if (index < 0) return;
    // Only the step from 0 to 1 enters the area. Two overlapping volumes with one tag count 1, 2,
    // 1, 0 and give one entry and one exit.
    if (++_overlaps[static_cast<std::size_t>(index)] == 1) {
        EnterLocation(kTagLocationPairs[static_cast<std::size_t>(index)].Location, false);
    }
}

void PitchAreaTriggers::OnTriggerExit(const Engine::Physics::Collision& other) {
    const int index = PairIndexOf(other.Tag);
    if (index < 0) return;
    int& overlaps = _overlaps[static_cast<std::size_t>(index)];
    // An exit with no counted entry is dropped. A count of -1 would make the next entry reach 0
    // instead of 1 and go unreported.
    if (overlaps == 0) return;
    if (--overlaps == 0) ExitLocation(kTagLocationPairs[static_cast<std::size_t>(index)].Location, false);
}

// The ball's tracker is the one on the ball's own object, beside its goal sweep.
void PitchAreaTriggers::Start() {
    // Objects without the ball tag never subscribe, so their GoalScore flag is not driven by a
    // sweep.
    if (!CompareTag(Tags::kBall)) return;
    if (auto* const sweep = GetComponent<BallGoalScoreCollisionDetection>()) {
        _enterGoalScore = sweep->OnEnterLocation.AddListener(this, &PitchAreaTriggers::OnEnterGoalScore);
        _exitGoalScore = sweep->OnExitLocation.AddListener(this, &PitchAreaTriggers::OnExitGoalScore);
    }
}

void PitchAreaTriggers::OnDestroy() {
    // The sweep is looked up again because no pointer to it is kept. Removing both listeners stops
    // its events from calling a destroyed tracker.
    if (auto* const sweep = GetComponent<BallGoalScoreCollisionDetection>()) {
        sweep->OnEnterLocation.RemoveListener(_enterGoalScore);
        sweep->OnExitLocation.RemoveListener(_exitGoalScore);
    }
}

}  // namespace RugbyBase
