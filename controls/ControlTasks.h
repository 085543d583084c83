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
class GameControls;
}

namespace RugbyBase {

using MatchBehavior::SharedMatch;
using PlayerBehavior::SharedPlayer;

// The controls of the match in `match`, or none.
VarnelGameControls::GameControls* ControlsOf(const SharedMatch& match);

class ActionTriggered : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedString ActionIdentifier;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<ActionTriggered, BT::Conditional>(
            Engine::Field("Match", &ActionTriggered::Match),
            Engine::Field("ActionIdentifier", &ActionTriggered::ActionIdentifier));
    }
};

class HoldActionActive : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedString HoldActionIdentifier;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<HoldActionActive, BT::Conditional>(
            Engine::Field("Match", &HoldActionActive::Match),
            Engine::Field("HoldActionIdentifier", &HoldActionActive::HoldActionIdentifier));
    }
};

class JoypadHasInput : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<JoypadHasInput, BT::Conditional>(
            Engine::Field("Match", &JoypadHasInput::Match),
            Engine::Field("JoypadIdentifier", &JoypadHasInput::JoypadIdentifier));
    }
};

class IsTouchScreenDevice : public BT::Conditional {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsTouchScreenDevice, BT::Conditional>(
            Engine::Field("Match", &IsTouchScreenDevice::Match));
    }
};

class IsSwipeValidKick : public BT::Conditional {
public:
    enum class KickType : int32_t { Conversion = 0, Running = 1 };
    SharedMatch Match;
    SharedPlayer Player;
    KickType Type = KickType::Running;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsSwipeValidKick, BT::Conditional>(
            Engine::Field("Match", &IsSwipeValidKick::Match),
            Engine::Field("Player", &IsSwipeValidKick::Player),
            Engine::Field("Type", &IsSwipeValidKick::Type));
    }
};

class ShouldShowDodgeTutorial : public BT::Conditional {
public:
    SharedPlayer Player;
    float PossessionTimeRequired = 0.0f;
    float SpeedRequired = 0.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<ShouldShowDodgeTutorial, BT::Conditional>(
            Engine::Field("Player", &ShouldShowDodgeTutorial::Player),
            Engine::Field("PossessionTimeRequired", &ShouldShowDodgeTutorial::PossessionTimeRequired),
            Engine::Field("SpeedRequired", &ShouldShowDodgeTutorial::SpeedRequired));
    }
};

class ReadJoypad : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::SharedVector2 Result;
    BT::SharedFloat Intensity;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Vector2 _previousResult{0.0f, 1.0f};

public:
    static constexpr auto Fields() {
        return Engine::Fields<ReadJoypad>(
            Engine::Field("Match", &ReadJoypad::Match),
            Engine::Field("JoypadIdentifier", &ReadJoypad::JoypadIdentifier),
            Engine::Field("Result", &ReadJoypad::Result),
            Engine::Field("Intensity", &ReadJoypad::Intensity));
    }
};

class ReadJoypadSprint : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::SharedFloat Multiplier;
    BT::SharedFloat StoreResult;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ReadJoypadSprint>(
            Engine::Field("Match", &ReadJoypadSprint::Match),
            Engine::Field("JoypadIdentifier", &ReadJoypadSprint::JoypadIdentifier),
            Engine::Field("Multiplier", &ReadJoypadSprint::Multiplier),
            Engine::Field("StoreResult", &ReadJoypadSprint::StoreResult));
    }
};

class ReadSwipeAsKick : public BT::Action {
public:
    enum class KickType : int32_t { Conversion = 0, Running = 1 };
    static constexpr float kMinimumConversionKickForce = 15.0f;
    static constexpr float kMinimumRunningKickForce = 10.0f;
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedFloat KickAngle;
    BT::SharedFloat KickForce;
    KickType Type = KickType::Running;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ReadSwipeAsKick>(
            Engine::Field("Match", &ReadSwipeAsKick::Match),
            Engine::Field("Player", &ReadSwipeAsKick::Player),
            Engine::Field("KickAngle", &ReadSwipeAsKick::KickAngle),
            Engine::Field("KickForce", &ReadSwipeAsKick::KickForce),
            Engine::Field("Type", &ReadSwipeAsKick::Type));
    }
};

class ReadSwipeAsScrumPush : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedFloat PushAmount;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ReadSwipeAsScrumPush>(
            Engine::Field("Match", &ReadSwipeAsScrumPush::Match),
            Engine::Field("PushAmount", &ReadSwipeAsScrumPush::PushAmount));
    }
};

class SendTutorialTrigger : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString TriggerName;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SendTutorialTrigger>(
            Engine::Field("Match", &SendTutorialTrigger::Match),
            Engine::Field("TriggerName", &SendTutorialTrigger::TriggerName));
    }
};

class EnableActionsPanel : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString PanelIdentifier;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EnableActionsPanel>(
            Engine::Field("Match", &EnableActionsPanel::Match),
            Engine::Field("PanelIdentifier", &EnableActionsPanel::PanelIdentifier));
    }
};

class EnableJoypad : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EnableJoypad>(
            Engine::Field("Match", &EnableJoypad::Match),
            Engine::Field("JoypadIdentifier", &EnableJoypad::JoypadIdentifier));
    }
};

class EnsureJoypadVisible : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedString JoypadIdentifier;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EnsureJoypadVisible>(
            Engine::Field("Match", &EnsureJoypadVisible::Match),
            Engine::Field("JoypadIdentifier", &EnsureJoypadVisible::JoypadIdentifier));
    }
};

class DisableAllActionsPanels : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<DisableAllActionsPanels>(
            Engine::Field("Match", &DisableAllActionsPanels::Match));
    }
};

class DisableAllJoypads : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<DisableAllJoypads>(
            Engine::Field("Match", &DisableAllJoypads::Match));
    }
};

// Registers the sixteen tasks and their enumerations under "RugbyBase.<name>", and the aim
// tasks under "RugbyBase.MatchBehavior.<name>".
void RegisterControlTasks(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase
