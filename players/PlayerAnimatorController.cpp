/*
 * Ties the authored animator asset to the code that drives it. One part fills a registry with the
 * behaviour classes an asset may name, and loading does this before it asks for the asset. The
 * other part holds a table of parameters and a table of actions and compares a parsed controller
 * with them: it gathers the controller's actions by name and index, then looks up each required
 * one and tests its class, key events, way in and, for ceremonies, way out. Findings are collected
 * as text lines, so one pass can report several.
 */
#include "players/PlayerAnimatorController.h"

#include <cmath>
#include <functional>
#include <map>

#include "players/PlayerAction.h"
#include "players/PlayerActions.h"
#include "players/PlayerStateBehaviours.h"
#include "players/TackleActions.h"

namespace RugbyBase {

using Engine::Animation::AnimatorConditionMode;
using Engine::Animation::AnimatorController;
using Engine::Animation::AnimatorControllerParameterType;
using Engine::Animation::BehaviourRegistry;
using Engine::Animation::TransitionDestination;

namespace {

using Type = AnimatorControllerParameterType;

struct RequiredParameter {
    std::string_view name;
    Type type;
};

// Each row is looked up by the hash of its name and must match in type exactly, so an Int authored
// as a Float is reported. A parameter that code starts to use needs a row here, or the validator
// cannot notice its absence from an asset.
constexpr RequiredParameter kParameters[] = {
    {"Speed", Type::Float},         {"SidestepSpeed", Type::Float},     {"DesiredSpeed", Type::Float},
    {"DesiredSidestepSpeed", Type::Float}, {"DesiredTurnDelta", Type::Float}, {"MaintainSpeed", Type::Bool},
    {"MaintainFacing", Type::Bool}, {"IdleIntensity", Type::Float},     {"LeftHanded", Type::Bool},
    {"Possession", Type::Bool},     {"ActionIndex", Type::Int},         {"ActionInt", Type::Int},
    {"ActionX", Type::Float},       {"ActionY", Type::Float},           {"ActionSpeedMultiplier", Type::Float},
    {"ActionTrigger", Type::Trigger}, {"Reset", Type::Bool},            {"AnimIdleSpotId", Type::Int},
    {"AnimIdleId", Type::Int},
};

using IsClass = bool (*)(const PlayerAction*);
// A cast rather than an exact type comparison, so a derived class passes too. Is<PlayerAction>
// therefore accepts every action that reaches the check, and rows with that class really test only
// presence, key events and entry.
template <class T>
bool Is(const PlayerAction* action) {
    return dynamic_cast<const T*>(action) != nullptr;
}

// One row of the action table. The name is the lookup key and must equal the asset's ActionName to
// the letter. The className text only fills the message while isClass decides, so the two have to
// be changed together.
struct RequiredAction {
    std::string_view name;
    std::string_view className;
    IsClass isClass;
    std::vector<std::string_view> triggerStates;  // states whose "OnAnimationTrigger" the code reads
    bool ceremony = false;
};

// Built once, on the first call, and shared by later ones. Several names may ask for one class:
// the four passes are separate rows, each found and checked on its own, and each a PassAction. An
// empty state list means that no key event is demanded.
const std::vector<RequiredAction>& RequiredActions() {
    static const std::vector<RequiredAction> actions = {
        {"Catch Kick", "CatchKickAction", &Is<CatchKickAction>, {"Catch Kick"}},
        {"Catch Pass", "CatchPassAction", &Is<CatchPassAction>, {"From Left", "From Right", "From Forward"}},
        {"Conversion", "ConversionAction", &Is<ConversionAction>, {}},
        {"ConversionKick", "ConversionKickAction", &Is<ConversionKickAction>, {}},
        {"Dodge", "DodgeAction", &Is<DodgeAction>, {}},
        {"Drop Out", "DropOutAction", &Is<DropOutAction>, {}},
        {"Haka", "HakaAction", &Is<HakaAction>, {}, true},
        {"Kick", "KickAction", &Is<KickAction>, {}},
        {"Kick Off", "KickOffAction", &Is<KickOffAction>, {}},
        {"NationalAnthem", "NationalAnthemAction", &Is<NationalAnthemAction>, {}, true},
        {"Pass", "PassAction", &Is<PassAction>, {}},
        {"Ruck Pass", "PassAction", &Is<PassAction>, {}},
        {"Maul Pass", "PassAction", &Is<PassAction>, {}},
        {"Scrum Pass", "PassAction", &Is<PassAction>, {}},
        {"Pickup Ball", "PickupBallAction", &Is<PickupBallAction>, {"Pickup"}},
        {"Touchdown", "TouchdownAction", &Is<TouchdownAction>, {"TryDiveFlamboyant", "TryTouchdown", "TryDive", "Touchdown"}},
        {"Warmup", "WarmupAction", &Is<WarmupAction>, {}, true},
        {"Standing Tackle Grab", "StandingTackleGrabAction", &Is<StandingTackleGrabAction>, {"Standing Tackle Front Grab"}},
        {"Dive Tackle", "DiveTackleAction", &Is<DiveTackleAction>, {"Dive Tackle Pre"}},
        {"Standing Tackled Grabbed", "StandingTackledGrabbedAction", &Is<StandingTackledGrabbedAction>, {}},
        {"Dive Tackled", "DiveTackledAction", &Is<DiveTackledAction>, {}},
        {"Penalty Pickup Ball", "PlayerAction", &Is<PlayerAction>, {}},
        {"Breakdown Touchdown", "PlayerAction", &Is<PlayerAction>, {}},
        {"Ruck Cleared", "PlayerAction", &Is<PlayerAction>, {}},
        {"Ruck Disengage", "PlayerAction", &Is<PlayerAction>, {}},
        {"Ruck Engage", "PlayerAction", &Is<PlayerAction>, {}},
        {"Ruck Pickup Ball", "PlayerAction", &Is<PlayerAction>, {}},
        {"Maul Engage", "PlayerAction", &Is<PlayerAction>, {}},
        {"Maul Collect", "PlayerAction", &Is<PlayerAction>, {}},
        {"Maul Disengage", "PlayerAction", &Is<PlayerAction>, {}},
        {"Scrum Engage", "PlayerAction", &Is<PlayerAction>, {}},
        {"Scrum Half-Back", "PlayerAction", &Is<PlayerAction>, {}},
        {"Scrum Collect", "PlayerAction", &Is<PlayerAction>, {}},
        {"Lineout Throw", "PlayerAction", &Is<PlayerAction>, {}},
        {"Lineout Release", "PlayerAction", &Is<PlayerAction>, {"Release"}},
        {"Lineout", "PlayerAction", &Is<PlayerAction>, {}},
        {"Lineout Jump", "PlayerAction", &Is<PlayerAction>, {"Catch Left Real"}},
    };
    return actions;
}

// The action is borrowed from the prototype the controller holds, so this is valid only while the
// controller being validated lives.
struct FoundAction {
    const PlayerAction* action = nullptr;
    int32_t machine = -1;
};

// The way in must lead to the action's sub-state machine itself; a transition straight to a state
// inside it does not count. An action with ActionIndex 3 needs one such transition with the
// condition "ActionIndex Equals 3". Further conditions on the same transition are allowed and not
// examined.
bool HasAnyStateEntry(const Engine::Animation::AnimatorControllerLayer& layer, const AnimatorController& controller,
                      const FoundAction& found) {
    for (const auto& t : layer.anyStateTransitions) {
        if (t.destinationKind != TransitionDestination::StateMachine || t.destination != found.machine) continue;
        for (const auto& c : t.conditions) {
            if (controller.Parameters()[c.parameter].name == "ActionIndex" && c.mode == AnimatorConditionMode::Equals &&
                static_cast<int32_t>(c.threshold) == found.action->ActionIndex) {
                return true;
            }
        }
    }
    return false;
}

// Every state needs its own exit on ActionInt -1, because the End methods of the ceremonies only
// set that value and rely on whichever state is current to react. One state without it fails the
// whole machine; a machine with no states passes. The layer must be the base layer, as the
// membership test asks about layer 0.
bool LeavesOnEndedCeremony(const Engine::Animation::AnimatorControllerLayer& layer, const AnimatorController& controller,
                           const int32_t machine) {
    for (size_t s = 0; s < layer.states.size(); ++s) {
        if (!controller.IsStateInMachine(0, static_cast<int32_t>(s), machine)) continue;
        bool leaves = false;
        for (const auto& t : layer.states[s].transitions) {
            for (const auto& c : t.conditions) {
                leaves = leaves || (controller.Parameters()[c.parameter].name == "ActionInt" &&
                                    c.mode == AnimatorConditionMode::Equals && static_cast<int32_t>(c.threshold) == -1);
            }
        }
        if (!leaves) return false;
    }
    return true;
}

}  // namespace

// The strings are the "type" names that assets use for their behaviours, so changing one here
// means changing the assets with it. A new behaviour class has to be added here before an asset
// can name it.
void PlayerAnimatorController::RegisterBehaviours(BehaviourRegistry& registry) {
    registry.Register<PlayerAction>("PlayerAction");
    registry.Register<PlayerSubAction>("PlayerSubAction");
    registry.Register<IdleTurnAction>("IdleTurnAction");
    registry.Register<KickStateChangeAction>("KickStateChangeAction");
    registry.Register<RandomBreathingSpot>("RandomBreathingSpot");
    registry.Register<RandomPlayerIdle>("RandomPlayerIdle");
    registry.Register<DisableAnimatorParent>("DisableAnimatorParent");
    registry.Register<CatchKickAction>("CatchKickAction");
    registry.Register<CatchPassAction>("CatchPassAction");
    registry.Register<ConversionAction>("ConversionAction");
    registry.Register<ConversionKickAction>("ConversionKickAction");
    registry.Register<DodgeAction>("DodgeAction");
    registry.Register<DropOutAction>("DropOutAction");
    registry.Register<HakaAction>("HakaAction");
    registry.Register<KickAction>("KickAction");
    registry.Register<KickOffAction>("KickOffAction");
    registry.Register<NationalAnthemAction>("NationalAnthemAction");
    registry.Register<PassAction>("PassAction");
    registry.Register<PickupBallAction>("PickupBallAction");
    registry.Register<TouchdownAction>("TouchdownAction");
    registry.Register<WarmupAction>("WarmupAction");
    registry.Register<StandingTackleGrabAction>("StandingTackleGrabAction");
    registry.Register<DiveTackleAction>("DiveTackleAction");
    registry.Register<StandingTackledGrabbedAction>("StandingTackledGrabbedAction");
    registry.Register<DiveTackledAction>("DiveTackledAction");
    // The sound library's own class wins when it is registered, before or after this.
    if (!registry.Contains(SilentStateSound::kClassName)) registry.Register<SilentStateSound>(SilentStateSound::kClassName);
}

Engine::AssetResult<AnimatorController> PlayerAnimatorController::Load(const std::string_view name) {
    // "PlayerAction" stands for the whole set: when it is present, the rest is taken to be
    // registered as well. Nothing else should therefore put that name alone into the global
    // registry before the first load.
    if (!BehaviourRegistry::Global().Contains("PlayerAction")) RegisterBehaviours(BehaviourRegistry::Global());
    return AnimatorController::Load(name);
}

// Works from the general to the particular: parameters, layers, a sweep that gathers the actions,
// the required actions, then the reset. The sweep has to finish before the table is checked, since
// a later action may replace an earlier one of the same name.
std::vector<std::string> PlayerAnimatorController::Validate(const AnimatorController& controller) {
    std::vector<std::string> problems;
    for (const RequiredParameter& p : kParameters) {
        const int32_t index = controller.FindParameter(Engine::Animation::StringToHash(p.name));
        // A negative index means not found, so it must be ruled out before the index is used to
        // read the type.
        if (index < 0) {
            problems.push_back("missing parameter \"" + std::string(p.name) + "\"");
        } else if (controller.Parameters()[index].type != p.type) {
            problems.push_back("parameter \"" + std::string(p.name) + "\" is of the wrong type");
        }
    }
    if (controller.Layers().size() < 3) problems.push_back("expected the base, ball-arm and upper layers");
    // Too few layers is only reported, but none at all ends the check, because everything below
    // reads layer 0. With two layers the result holds the layer message and whatever the later
    // checks find.
    if (controller.Layers().empty()) return problems;

    // Actions by name (the later one of a name is the one the manager keeps).
    const auto& base = controller.Layers()[0];
    // The transparent comparison lets the table's string views be looked up without building a
    // string first.
    std::map<std::string, FoundAction, std::less<>> actions;
    std::map<int32_t, std::string> indices;
    for (size_t l = 0; l < controller.Layers().size(); ++l) {
        for (const auto& attachment : controller.Layers()[l].behaviours) {
            const auto* const action = dynamic_cast<const PlayerAction*>(attachment.prototype.get());
            if (action == nullptr) continue;
            // A misplaced action is left out of both maps. If it is a required one and no other of
            // its name is well placed, it is reported a second time as missing.
            if (l != 0 || !attachment.onStateMachine) {
                problems.push_back("action \"" + action->ActionName + "\" must sit on a sub-state machine of the base layer");
                continue;
            }
            // Only different names clash; the same name met again with the same index is accepted.
            // If "Pass" holds 3 and "Dodge" then comes with 3, one message names both and index 3
            // passes to "Dodge", so a third action with 3 would be reported against "Dodge".
            if (const auto other = indices.find(action->ActionIndex); other != indices.end() && other->second != action->ActionName) {
                problems.push_back("actions \"" + other->second + "\" and \"" + action->ActionName + "\" share ActionIndex " +
                                   std::to_string(action->ActionIndex));
            }
            indices[action->ActionIndex] = action->ActionName;
            // Since the action sits on a state machine here, the attachment's index is that
            // machine's index, which the entry and exit checks need.
            actions[action->ActionName] = {action, attachment.index};
        }
    }
    for (const RequiredAction& required : RequiredActions()) {
        const auto it = actions.find(required.name);
        const std::string name(required.name);
        if (it == actions.end()) {
            problems.push_back("missing action \"" + name + "\"");
            continue;
        }
        const FoundAction& found = it->second;
        // A wrong class does not stop the checks, so the same action can still be reported for its
        // events or its entry.
        if (!required.isClass(found.action)) {
            problems.push_back("action \"" + name + "\" must be a " + std::string(required.className));
        }
        for (const std::string_view state : required.triggerStates) {
            // NaN marks a state without the event. It has to be tested with isnan, as NaN compares
            // unequal even to itself, while a time of 0 is a valid answer.
            if (std::isnan(found.action->GetAnimationTriggerEventTime(state))) {
                problems.push_back("action \"" + name + "\" has no \"OnAnimationTrigger\" in state \"" + std::string(state) + "\"");
            }
        }
        // The index comes from the action found, not from the table, so an asset may number its
        // actions freely as long as action and transition agree.
        if (!HasAnyStateEntry(base, controller, found)) {
            problems.push_back("action \"" + name + "\" has no any-state transition on its ActionIndex");
        }
        if (required.ceremony && !LeavesOnEndedCeremony(base, controller, found.machine)) {
            problems.push_back("ceremony \"" + name + "\" must leave every state when ActionInt becomes -1");
        }
    }
    // PlayerAnimatorManager::Reset raises the "Reset" bool and counts on such a transition to pull
    // the animator out of whatever state it is in. One any-state transition that tests the bool
    // for true is enough.
    bool resets = false;
    for (const auto& t : base.anyStateTransitions) {
        for (const auto& c : t.conditions) {
            resets = resets || (controller.Parameters()[c.parameter].name == "Reset" && c.mode == AnimatorConditionMode::If);
        }
    }
    if (!resets) problems.push_back("no any-state transition back to idle on \"Reset\"");
    return problems;
}

}  // namespace RugbyBase
