#pragma once
// PlayerStats: each player's statistics and condition. Besides filing the player's messages it
// measures distance, time played, carry and maul metres and kick-to-touch gain, and derives the
// player's condition (fatigue) from the distance covered in play, scaled by the clock's time
// scale. Every condition-dependent reading of an attribute goes through the Current*
// properties, recomputed on each read; they allocate nothing.
//
// Tracking runs as one routine of frame steps per enabled component that takes the five
// measurements in turn each frame; a steady frame allocates nothing. Enabling again (a
// substitute coming back on) starts tracking afresh.
#include <cstdint>
#include <optional>

#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "match/Statistics.h"

namespace RugbyBase {

class PlayerStats : public StatsTracker<PlayerStatsEventType> {
public:
    float FullDistanceTravelled() const { return _fullDistanceTravelled; }
    void SetFullDistanceTravelled(const float v) { _fullDistanceTravelled = v; }
    float ConditionDistanceTimeTravelled() const { return _conditionDistanceTimeTravelled; }
    void SetConditionDistanceTimeTravelled(const float v) { _conditionDistanceTimeTravelled = v; }
    float MatchTimePlayed() const { return _matchTimePlayed; }
    void SetMatchTimePlayed(const float v) { _matchTimePlayed = v; }
    float MaulDistanceForward() const { return _maulDistanceForward; }
    void SetMaulDistanceForward(const float v) { _maulDistanceForward = v; }
    float CarryDistanceForward() const { return _carryDistanceForward; }
    void SetCarryDistanceForward(const float v) { _carryDistanceForward = v; }
    float KickToTouchGain() const { return _kickToTouchGain; }
    void SetKickToTouchGain(const float v) { _kickToTouchGain = v; }

    Engine::Ref<RugbyBase::Match> Match() const { return _match; }
    float MatchTimePlayedMinutes() const { return _matchTimePlayed / 60.0f; }

    // Condition 0..100 from the distance covered in play; 100 without a player.
    uint8_t Condition() const;
    uint8_t CurrentTackleSkill() const { return Current(PlayerAttribute::TackleSkill); }
    uint8_t CurrentSpeed() const { return Current(PlayerAttribute::Speed); }
    uint8_t CurrentStamina() const { return Current(PlayerAttribute::Stamina); }
    uint8_t CurrentTechnique() const { return Current(PlayerAttribute::Technique); }
    uint8_t CurrentKicking() const { return Current(PlayerAttribute::Kicking); }
    uint8_t CurrentPower() const { return Current(PlayerAttribute::Power); }
    uint8_t CurrentMental() const { return Current(PlayerAttribute::Mental); }
    // From Weight x 0.5 to Weight by CurrentPower / 100: the pushing weight.
    float CurrentWeightPower() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Kick-to-touch filing of a side message (the messenger's side channel).
    void HandleTeamMessage(const TeamRef& team, const MessagePtr& message);

private:
    uint8_t Current(PlayerAttribute attribute) const;
    IMatchPlayer* GetPlayer() const { return _player.Get(); }
    bool Tracking(uint32_t generation) const { return !_disableTracking && generation == _trackingGeneration; }
    bool Ready();
    void StartTracking();

    // A span of carry or maul metres being measured.
    struct Span {
        std::optional<Engine::Vector2> start;
        std::optional<Engine::Vector2> latest;
    };
    struct Measurements {
        Engine::Vector2 previousPosition;
        float previousTime = 0.0f;
        Span carry;
        Span maul;
        bool withPlayer = true;  // the distance, carry and maul measurements go on
        bool withMatch = true;   // the match time measurement goes on
    };
    // Takes the measurements (see PlayerStats.cpp).
    class Tracker;
    float ClampedMatchTime() const;

    float _fullDistanceTravelled = 0.0f;
    float _conditionDistanceTimeTravelled = 0.0f;
    float _matchTimePlayed = 0.0f;
    float _maulDistanceForward = 0.0f;
    float _carryDistanceForward = 0.0f;
    float _kickToTouchGain = 0.0f;
    InterfaceRef<IMatchPlayer> _player;
    Engine::Ref<RugbyBase::Match> _match;
    bool _disableTracking = false;
    // Routines of an earlier enabling end when it changes, so tracking never runs twice.
    uint32_t _trackingGeneration = 0;
    bool _started = false;
};

}  // namespace RugbyBase
