#pragma once
// PitchAreaTriggers: on the ball and on every player; keeps the set of pitch areas its
// object is inside and raises an event on every entry and exit. Overlaps are counted per
// area, so two overlapping volumes with the same tag keep the flag until both are left.
// Trigger volumes tagged "GoalScore" never set the GoalScore flag: only the ball's goal
// sweep does, through OnEnterGoalScore / OnExitGoalScore.
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "match/PitchLocation.h"
#include "physics/Collision.h"

namespace RugbyBase {

using PitchLocationEvent = Engine::Event<PitchLocation>;

class PitchAreaTriggers : public Engine::Component, public Engine::Physics::CollisionHandler {
public:
    struct TagLocationPair {
        const char* Tag;
        PitchLocation Location;
    };
    static const std::array<TagLocationPair, 7> kTagLocationPairs;

    PitchLocationEvent OnEnterLocation;
    PitchLocationEvent OnExitLocation;

    PitchLocation CurrentLocation() const { return _currentLocation; }

    void EnterLocation(PitchLocation location, bool processGoalScore);
    void ExitLocation(PitchLocation location, bool processGoalScore);
    void OnEnterGoalScore(PitchLocation location);
    void OnExitGoalScore(PitchLocation location);

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(const Engine::Physics::Collision& other) override;
    void OnTriggerExit(const Engine::Physics::Collision& other) override;

private:
    // The index of the first pair whose tag `tag` is, or -1.
    static int PairIndexOf(const std::string& tag);

    PitchLocation _currentLocation = PitchLocation::PlayingArea;
    std::array<int, 7> _overlaps{};
    Engine::ListenerToken _enterGoalScore;
    Engine::ListenerToken _exitGoalScore;
};

}  // namespace RugbyBase
