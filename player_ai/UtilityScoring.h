/*
 * Declares scoring nodes for a behavior tree: GetUtility returns a number that is compared with
 * those of the sibling options. PlayerUtility supplies the scored player, the actions found
 * through its animator manager, the event in play and a random jitter; ThreatUtility adds a threat
 * reading with a floor and a multiplier. The concrete tasks read match state, while the static
 * functions of UtilityScores work on plain numbers and can be tested without a match. Tasks that
 * override OnAwake keep private state, so OnAwake has to run before the first GetUtility.
 */
#pragma once
// The utility tasks of the player tree: each scores one option (pass, kick, dodge, ground,
// tackle, defend) from the match situation for the runtime's utility selector, and does
// nothing but succeed when it is ticked. Negative infinity marks an option that does not
// apply. The arithmetic of each score lives in UtilityScores, on plain numbers, so the
// tasks only gather their inputs. Scoring allocates nothing.
//
// Sections: [Bases] [Scores] [Tasks] [Registration]
#include <cstdint>
#include <limits>

#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "utilities/MinMaxRange.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/PassCalculation.h"
#include "engine/Fields.h"

namespace RugbyBase {
class MatchClock;
class MatchRules;
class PlayerPossession;
class DiveTackleAction;
class StandingTackleGrabAction;
}  // namespace RugbyBase

namespace RugbyBase::PlayerBehavior {

// Adding finite jitter leaves this value unchanged, but multiplying it by zero gives NaN and by a
// negative number gives positive infinity, so test for it before scaling a score.
inline constexpr float kNotApplicable = -std::numeric_limits<float>::infinity();

// ---- [Bases]

class PlayerUtility : public BT::Action {
public:
    SharedPlayer Player;
    SharedPlayerAnimatorManager PlayerAnimatorManager;
    SharedBaseEvent Event;
    // The default range has no width, so the jitter is 0 and equal situations score equally until
    // the range is widened.
    MinMaxRangeFloat UtilityVariableRange{0.0f, 0.0f};

    // The lookup goes by name through the animator manager on each call and gives null when there
    // is no manager, so the caller must check the result before using it.
    template <class T>
    T* GetPlayerAction(const std::string_view actionName) const {
        const RugbyBase::PlayerAnimatorManager* const manager = PlayerAnimatorManager.Value().Get();
        return manager != nullptr ? manager->GetAction<T>(actionName) : nullptr;
    }

    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }

protected:
    RugbyBase::Player* Scored() const { return Player.Value().Get(); }
    float Jitter() const { return UtilityVariableRange.PickRandom(); }

public:
    ENGINE_FIELDS(PlayerUtility, Player, PlayerAnimatorManager, Event, UtilityVariableRange)
};

class ThreatUtility : public PlayerUtility {
public:
    BT::SharedFloat ThreatValue = 0.0f;
    BT::SharedFloat MinimumThreat = 0.0f;
    BT::SharedFloat ThreatMultiplier = 1.0f;

    float AdjustedThreatValue() const;

    ENGINE_FIELDS_AFTER(ThreatUtility, PlayerUtility, ThreatValue, MinimumThreat, ThreatMultiplier)
};

// ---- [Scores]

struct UtilityScores {
    enum class Difference : int32_t { Winning = 1, Tied = 2, Losing = 4 };

    // The minimum is taken off before the multiplier applies: 0.8 with minimum 0.2 and multiplier
    // 2 gives 1.2, where the other order would give 1.4.
    static float AdjustedThreat(float threat, float minimumThreat, float multiplier);
    // ownHalfIn22: relative y < 0 and the player stands in a 22 area.
    static float CloseDefense(bool ownHalfIn22, int32_t breakdowns, int32_t minimumBreakdowns, float jitter);
    // The result is all or nothing: positive infinity, which beats finite scores, when the period
    // has ended and the score state equals wanted, otherwise negative infinity.
    static float EndPeriodWin(bool periodTimeEnded, int32_t ownScore, int32_t opposingScore, Difference wanted);
    // Both range ends count as inside. The range part falls from 1 at the near end to 0 at the far
    // end, and breakdowns above the minimum are added to it.
    static float GrubberKick(float facingDotHeading, float distanceToTryLine, MinMaxRangeFloat range,
                             int32_t breakdowns, int32_t minimumBreakdowns, float jitter);
    // The deficit must lie above 0 and below dropGoalPoints, so that one kick takes the lead.
    // Distance, offset from centre and lateness multiply, so standing 5 off centre with an offset
    // limit of 10 halves the score.
    static float DropGoalKick(int32_t deficit, int32_t dropGoalPoints, float distanceToTryLine,
                              MinMaxRangeFloat range, float relativeX, float offsetFromCenter,
                              float remainingOfficialTime, float nearEndDuration, float jitter);
    // The try line factor runs from +1 at tryLineIgnoreOffset short of the line to -1 on it, so
    // with the line at 50 and an offset of 10 it crosses 0 at 45.
    static float Pass(float quality, float adjustedThreat, float tryLineY, float tryLineIgnoreOffset,
                      float relativeY, float jitter);
    // Direction -1 is a dodge to the left and 1 to the right; the speed must exceed minSpeed, and
    // equality does not pass.
    struct DodgeInputs {
        float relativeX = 0.0f;
        float touchLineOffset = 0.0f;
        float touchAvoidRange = 8.0f;
        int32_t dodgeDirection = -1;
        Engine::Vector2 pitchVelocity;
        Engine::Vector2 heading{0.0f, 1.0f};
        float minSpeed = 2.0f;
        float maxForwardAngleDeviation = 20.0f;
        float threatLeft = 0.0f;
        float threatRight = 0.0f;
        float minimumThreat = 0.0f;
        float threatMultiplier = 1.0f;
    };
    static float Dodge(const DodgeInputs& in, float jitter);
    static float TouchdownTry(float adjustedThreat, float jitter, float midRange, float pitchX);
};

// ---- [Tasks]

class BaselineUtility : public BT::Action {
public:
    BT::SharedFloat BaselineUtilityValue = 0.0f;
    // Takes no player, threat or jitter, so it gives the tree a fixed score for the other options
    // to beat.
    float GetUtility() override { return BaselineUtilityValue.Value(); }

    ENGINE_FIELDS(BaselineUtility, BaselineUtilityValue)
};

class CloseDefenseUtility : public PlayerUtility {
public:
    BT::SharedInt MinimumSuccessiveTackleCount = 3;
    float GetUtility() override;

    ENGINE_FIELDS_AFTER(CloseDefenseUtility, PlayerUtility, MinimumSuccessiveTackleCount)
};

class DiveTackleUtility : public PlayerUtility {
public:
    // Returns 0, not kNotApplicable, when there is no event or the target is already downed, so a
    // sibling scoring below 0 still loses to it.
    float GetUtility() override;

private:
    DiveTackleAction* _action = nullptr;
};

class StandingTackleUtility : public PlayerUtility {
public:
    float GetUtility() override;

private:
    StandingTackleGrabAction* _action = nullptr;
};

class GrubberKickUtility : public PlayerUtility {
public:
    SharedMatch Match;
    BT::SharedInt MinimumSuccessiveTackleCount = 3;
    MinMaxRangeFloat OffsetFromTryLine{10.0f, 15.0f};

    void OnAwake() override;
    float GetUtility() override;

private:
    float _tryLineY = 0.0f;

public:
    ENGINE_FIELDS_AFTER(GrubberKickUtility, PlayerUtility, Match, MinimumSuccessiveTackleCount, OffsetFromTryLine)
};

class DropGoalKickUtility : public PlayerUtility {
public:
    SharedMatch Match;
    MinMaxRangeFloat OffsetFromTryLine{15.0f, 30.0f};
    float OffsetFromCenter = 10.0f;
    float NearEndMatchDuration = 900.0f;

    void OnAwake() override;
    float GetUtility() override;

private:
    Engine::Ref<MatchRules> _rules;
    Engine::Ref<Team> _team;
    float _tryLineY = 0.0f;

public:
    ENGINE_FIELDS_AFTER(DropGoalKickUtility, PlayerUtility, Match, OffsetFromTryLine, OffsetFromCenter,
                        NearEndMatchDuration)
};

class EndPeriodWinUtility : public PlayerUtility {
public:
    using ScoreDifference = UtilityScores::Difference;
    ScoreDifference Difference = ScoreDifference::Winning;

    void OnAwake() override;
    float GetUtility() override;

private:
    Engine::Ref<Team> _team;
    Engine::Ref<MatchClock> _clock;
    Engine::Ref<MatchRules> _rules;

public:
    ENGINE_FIELDS_AFTER(EndPeriodWinUtility, PlayerUtility, Difference)
};

class InGoalUtility : public PlayerUtility {
public:
    BT::SharedBool ScoreTry = false;
    float GetUtility() override;

    ENGINE_FIELDS_AFTER(InGoalUtility, PlayerUtility, ScoreTry)
};

class GoalAreaClearanceKickUtility : public ThreatUtility {
public:
    float GetUtility() override;
};

class QuickKickUtility : public ThreatUtility {
public:
    BT::SharedFloat EarlyTimeDuration = 1.0f;
    BT::SharedFloat RelativeYMaximum = 10.0f;

    void OnAwake() override;
    float GetUtility() override;

private:
    Engine::Ref<PlayerPossession> _possession;

public:
    ENGINE_FIELDS_AFTER(QuickKickUtility, ThreatUtility, EarlyTimeDuration, RelativeYMaximum)
};

class TouchdownUtility : public ThreatUtility {
public:
    BT::SharedBool ScoreTry = false;
    BT::SharedFloat MidRange = 0.0f;
    float GetUtility() override;

    ENGINE_FIELDS_AFTER(TouchdownUtility, ThreatUtility, ScoreTry, MidRange)
};

class PassUtility : public ThreatUtility {
public:
    PassResult BestResult;
    BT::SharedFloat TryLineIgnoreOffset = 0.0f;
    float GetUtility() override;

    ENGINE_FIELDS_AFTER(PassUtility, ThreatUtility, TryLineIgnoreOffset)
};

// The offload out of contact to one side: worth the side's offload cell quality times the
// threat above MinimumThreat, so it is chosen only when a tackler is on the carrier and a
// team-mate is close on that shoulder; not applicable without one.
class OffloadUtility : public ThreatUtility {
public:
    PassAction::Direction Direction = PassAction::Direction::Left;
    float GetUtility() override;

    ENGINE_FIELDS_AFTER(OffloadUtility, ThreatUtility, Direction)
};

class DodgeUtility : public ThreatUtility {
public:
    // More threat than this on the side dodged toward rules the dodge out, however good the rest
    // of the situation is.
    static constexpr float kMaximimThreatToDodgeTowards = 0.1f;

    BT::SharedFloat ThreatLefthandSide = 0.0f;
    BT::SharedFloat ThreatRighthandSide = 0.0f;
    int32_t DodgeDirection = -1;
    float TouchAvoidRange = 8.0f;
    float MinSpeed = 2.0f;
    float MaxForwardAngleDeviation = 20.0f;
    bool CheckDodgeAvailability = true;

    float GetUtility() override;

    ENGINE_FIELDS_AFTER(DodgeUtility, ThreatUtility, ThreatLefthandSide, ThreatRighthandSide, DodgeDirection,
                        TouchAvoidRange, MinSpeed, MaxForwardAngleDeviation, CheckDodgeAvailability)
};

// Inherits the dodge settings and field list but overrides the score; without a breakdown it does
// not apply, even with CheckDodgeAvailability turned off.
class PickAndGoUtility : public DodgeUtility {
public:
    static constexpr float kMaximumRange = 0.1f;
    float GetUtility() override;
};

// ---- [Registration]

// Registers the utility tasks, their enumeration and the range record.
void RegisterUtilityScoring(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
