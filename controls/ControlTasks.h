/*
 * Declares behaviour tree nodes of two kinds: conditionals, which answer through Success or
 * Failure, and actions, which copy input into shared variables or switch widgets on and off. The
 * fields listed in each ENGINE_FIELDS macro are the ones tree text can set by name, either to a
 * value or to a tree variable. Results leave through the shared fields, where later tasks bound to
 * the same variable pick them up. Apart from ReadJoypad, which remembers a direction, the tasks
 * keep no private state between ticks.
 */
#pragma once
// The tree tasks that read and drive the controls. Each finds the controls through its match
// variable (the match's director holds them). They tick in the update phase, before the
// frame's input pump, so they see what the previous frame's pump produced. A name that
// matches no widget reads as zero, no sprint and no hold, and switches nothing.
#include <string>

#include "behavior/Behavior.h"
#include "behavior/Registry.h"
#include "engine/Vector2.h"
#include "match/MatchBehaviorTasks.h"
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace VarnelGameControls {
// A forward declaration is enough, as only a pointer is used here; code that calls methods on the
// controls has to include their header.
class GameControls;
}

namespace RugbyBase {

using MatchBehavior::SharedMatch;
using PlayerBehavior::SharedPlayer;

// The controls of the match in `match`, or none.
VarnelGameControls::GameControls* ControlsOf(const SharedMatch& match);

// Fails when the match has no controls, just as when the action was not triggered.
class ActionTriggered : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedString ActionIdentifier;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(ActionTriggered, BT::Conditional, Match, ActionIdentifier)
};

class HoldActionActive : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedString HoldActionIdentifier;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(HoldActionActive, BT::Conditional, Match, HoldActionIdentifier)
};

// Tells only whether the stick is off centre; ReadJoypad gives the direction and strength.
class JoypadHasInput : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(JoypadHasInput, BT::Conditional, Match, JoypadIdentifier)
};

class IsTouchScreenDevice : public BT::Conditional {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }

    ENGINE_FIELDS_AFTER(IsTouchScreenDevice, BT::Conditional, Match)
};

class IsSwipeValidKick : public BT::Conditional {
public:
    // The numbers match those of ReadSwipeAsKick::KickType, but the two are distinct types, so a
    // new kind of kick has to be added to both and registered for both.
    enum class KickType : int32_t { Conversion = 0, Running = 1 };
    SharedMatch Match;
    // Read only for a conversion, where the player's team gives the heading.
    SharedPlayer Player;
    KickType Type = KickType::Running;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsSwipeValidKick, BT::Conditional, Match, Player, Type)
};

// Succeeds while the player has held the ball for longer than the time limit and is moving faster
// than the speed limit. It looks at the player alone and needs no controls.
class ShouldShowDodgeTutorial : public BT::Conditional {
public:
    SharedPlayer Player;
    float PossessionTimeRequired = 0.0f;
    float SpeedRequired = 0.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(ShouldShowDodgeTutorial, BT::Conditional, Player, PossessionTimeRequired, SpeedRequired)
};

class ReadJoypad : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    // A direction without strength; Intensity carries the strength, from 0 to 1.
    BT::SharedVector2 Result;
    BT::SharedFloat Intensity;
    BT::TaskStatus OnUpdate() override;

private:
    // Before any input Result reads (0, 1) with Intensity 0. Nothing resets this when the task
    // starts again, so the last direction outlives a run. It is not in the field list, so tree
    // text cannot set it.
    Engine::Vector2 _previousResult{0.0f, 1.0f};

public:
    ENGINE_FIELDS(ReadJoypad, Match, JoypadIdentifier, Result, Intensity)
};

class ReadJoypadSprint : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::SharedFloat Multiplier;
    // Receives Multiplier while sprinting and 0 otherwise.
    BT::SharedFloat StoreResult;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ReadJoypadSprint, Match, JoypadIdentifier, Multiplier, StoreResult)
};

class ReadSwipeAsKick : public BT::Action {
public:
    enum class KickType : int32_t { Conversion = 0, Running = 1 };
    // The least force each kind of kick is scaled from. The running value also serves as the force
    // when there is no valid swipe and as the maximum when there is no player.
    static constexpr float kMinimumConversionKickForce = 15.0f;
    static constexpr float kMinimumRunningKickForce = 10.0f;
    SharedMatch Match;
    SharedPlayer Player;
    // An output, like KickForce: both are left alone when the match has no controls.
    BT::SharedFloat KickAngle;
    BT::SharedFloat KickForce;
    KickType Type = KickType::Running;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ReadSwipeAsKick, Match, Player, KickAngle, KickForce, Type)
};

class ReadSwipeAsScrumPush : public BT::Action {
public:
    SharedMatch Match;
    // An output, set to 0 on ticks without a valid swipe.
    BT::SharedFloat PushAmount;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ReadSwipeAsScrumPush, Match, PushAmount)
};

class SendTutorialTrigger : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString TriggerName;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SendTutorialTrigger, Match, TriggerName)
};

class EnableActionsPanel : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString PanelIdentifier;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EnableActionsPanel, Match, PanelIdentifier)
};

class EnableJoypad : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EnableJoypad, Match, JoypadIdentifier)
};

class EnsureJoypadVisible : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EnsureJoypadVisible, Match, JoypadIdentifier)
};

// Takes no identifier, as it acts on all the panels at once; EnableActionsPanel then brings back a
// single one by name.
class DisableAllActionsPanels : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(DisableAllActionsPanels, Match)
};

class DisableAllJoypads : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(DisableAllJoypads, Match)
};

// Registers the sixteen tasks and their enumerations under "RugbyBase.<name>", and the aim
// tasks under "RugbyBase.MatchBehavior.<name>".
void RegisterControlTasks(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase
