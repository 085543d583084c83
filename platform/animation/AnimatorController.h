#pragma once
// AnimatorController: the authored description an Animator plays, loaded from a JSON
// data asset (format: assets/animation/README.md).
//
//   parameters   float, int, bool and trigger values, looked up by StringToHash(name)
//   layers       each with a weight and a state machine (machine 0 is the layer's root)
//   states       a clip (length in seconds, looping, speed, optional speed-multiplier
//                parameter, root-motion keys or parameters, events at baked times), a
//                tag, transitions and behaviours
//   machines     sub-state machines: a default destination, entry transitions, the
//                transitions taken when one of their states exits them, behaviours
//   any state    the layer's transitions that are checked from every state
//
// There are no skinned clips here: a state's clip is its length, its events and its
// root motion, which is all a headless match needs for realistic action timing.
// A loaded controller is immutable and shared by every animator that plays it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "animation/NameHash.h"
#include "engine/Resources.h"
#include "animation/StateMachineBehaviour.h"

namespace Engine::Animation {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int32_t parameter = 0;  // index into the controller's parameters
    float threshold = 0.0f;
};

enum class TransitionDestination { State, StateMachine, Exit };

struct AnimatorTransition {
    TransitionDestination destinationKind = TransitionDestination::State;
    int32_t destination = -1;  // state or machine index in the layer; unused for Exit
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;  // normalised time of the source state
    float duration = 0.0f;  // seconds of blend
    float offset = 0.0f;    // normalised start time of the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimationEvent {
    std::string functionName;
    int32_t functionHash = 0;
    float time = 0.0f;  // seconds from the start of the state's clip
    std::optional<int32_t> intParameter;
};

// Root velocity in the object's own axes (x right, z forward, metres per second) and
// turn in degrees per second (positive turns +z toward +x).
struct RootMotionKey {
    float time = 0.0f;  // normalised time of the clip
    float velocityX = 0.0f;
    float velocityZ = 0.0f;
    float turn = 0.0f;
};

struct RootMotionSample {
    float velocityX = 0.0f;
    float velocityZ = 0.0f;
    float turn = 0.0f;
};

struct RootMotion {
    std::vector<RootMotionKey> keys;  // piecewise linear; empty = no motion
    // Float parameters that give a component directly, as a locomotion blend whose
    // clips move at their blend positions would (-1 = use the keys).
    int32_t velocityXParameter = -1;
    int32_t velocityZParameter = -1;
    int32_t turnParameter = -1;

    RootMotionSample SampleKeys(float normalizedTime) const;
};

struct AnimatorState {
    std::string name;
    std::string path;  // "Machine/Sub/State" below the layer's root machine
    int32_t nameHash = 0;
    int32_t fullPathHash = 0;  // StringToHash("<layer>.<path>")
    std::string tag;
    int32_t tagHash = 0;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    int32_t speedParameter = -1;  // float parameter multiplying the speed
    RootMotion rootMotion;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<AnimatorTransition> transitions;
    int32_t machine = 0;  // the machine holding the state
    std::vector<int32_t> behaviours;  // attachments (indices into the layer's behaviours)
};

struct AnimatorStateMachine {
    std::string name;
    std::string path;  // empty for the root
    int32_t pathHash = 0;  // StringToHash("<layer>.<path>"), of the layer name for the root
    int32_t parent = -1;
    int32_t depth = 0;
    TransitionDestination defaultKind = TransitionDestination::State;
    int32_t defaultDestination = -1;
    std::vector<AnimatorTransition> entryTransitions;  // checked in order on entering
    std::vector<AnimatorTransition> exitTransitions;   // taken when a state exits this machine
    std::vector<int32_t> behaviours;
};

struct BehaviourAttachment {
    std::string type;
    bool onStateMachine = false;
    int32_t index = 0;  // state or machine
    std::unique_ptr<StateMachineBehaviour> prototype;
    BehaviourRegistry::Clone clone = nullptr;
    bool hearsStateUpdate = true;  // see BehaviourRegistry::Entry
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool ikPass = false;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> machines;  // [0] is the root
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<BehaviourAttachment> behaviours;  // in the animator's order
};

// The live value of one parameter (the field that matches its type is used).
struct ParameterValue {
    float floatValue = 0.0f;
    int32_t intValue = 0;
    bool boolValue = false;  // bools and triggers
};

class AnimatorController {
    // Per layer, per state: one bit per machine enclosing the state, built once the
    // layer's tree is known so membership tests in the update are a single load.
    struct MachineMembership {
        int32_t machines = 0;
        int32_t words = 0;  // 64-bit words per state
        std::vector<uint64_t> bits;
        // Likewise one bit per any-state transition that may fire from the state (not
        // into the state itself, nor into a machine holding it, unless canTransitionToSelf).
        int32_t anyWords = 0;
        std::vector<uint64_t> anyAllowed;
    };

public:
    // Parses and checks a controller. On failure returns null and sets error to a
    // message naming the asset and the field at fault.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& json, std::string_view assetName,
                                                           const BehaviourRegistry& registry, std::string& error);
    // Loads the asset by name through Engine::Resources (cached like every asset), with
    // the behaviour classes of BehaviourRegistry::Global(): register them first.
    static Engine::AssetResult<AnimatorController> Load(std::string_view name);
    // Reads a JSON file and parses it.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path, const BehaviourRegistry& registry,
                                                              std::string& error);

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }

    // Index of the parameter with that name hash, or -1.
    int32_t FindParameter(int32_t nameHash) const;
    // Index of the state at that path in the layer, or -1.
    int32_t FindState(int32_t layer, std::string_view path) const;
    // Index of the state machine at that path in the layer (empty path = root), or -1.
    int32_t FindStateMachine(int32_t layer, std::string_view path) const;
    // Whether the state lies inside the machine, at any depth (every state is in the root).
    bool IsStateInMachine(int32_t layer, int32_t state, int32_t machine) const {
        const MachineMembership& m = membership_[layer];
        if (machine < 0 || machine >= m.machines) return false;
        return ((m.bits[static_cast<size_t>(state) * m.words + (machine >> 6)] >> (machine & 63)) & 1u) != 0;
    }
    // Whether the layer's any-state transition may fire from the state, its conditions
    // aside: not into the state itself, nor into a machine holding it, unless it may
    // transition to itself.
    bool AnyStateTransitionAllowed(int32_t layer, int32_t state, int32_t transition) const {
        const MachineMembership& m = membership_[layer];
        return ((m.anyAllowed[static_cast<size_t>(state) * m.anyWords + (transition >> 6)] >> (transition & 63)) & 1u) != 0;
    }
    // The state an entry into the machine lands on with the given parameter values, or
    // -1 when its defaults lead nowhere.
    int32_t ResolveEntry(int32_t layer, int32_t machine, std::span<const ParameterValue> values) const;
    // Whether the parameter is read by the conditions of an any-state transition. While
    // none of those changes, an any-state check from the same state whose conditions all
    // failed fails again.
    bool FeedsAnyState(int32_t parameter) const { return feedsAnyState_[static_cast<size_t>(parameter)] != 0; }
    // The layer's any-state transitions that may hold with these values, in their order: those with
    // a condition asking the layer's key parameter to equal another value than it has are left out.
    std::span<const int32_t> AnyStateCandidates(const int32_t layer, const std::span<const ParameterValue> values) const {
        const AnyStateKey& key = anyStateKeys_[static_cast<size_t>(layer)];
        size_t row = key.rows.size() - 1;  // any value without a row of its own
        if (key.parameter >= 0) {
            const int64_t offset = int64_t{values[static_cast<size_t>(key.parameter)].intValue} - key.first;
            if (offset >= 0 && offset < static_cast<int64_t>(row)) row = static_cast<size_t>(offset);
        }
        const auto [begin, end] = key.rows[row];
        return {anyStateCandidates_.data() + begin, static_cast<size_t>(end - begin)};
    }

private:
    friend class ControllerParser;
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    // Parameters by name hash: open addressing, linear probing, a power-of-two size.
    struct ParameterSlot {
        int32_t nameHash = 0;
        int32_t index = -1;  // -1: empty
    };
    std::vector<ParameterSlot> parameterSlots_;
    std::vector<MachineMembership> membership_;
    std::vector<uint8_t> feedsAnyState_;  // by parameter
    // Per layer: the int parameter most of its any-state transitions ask to equal a value (-1 for
    // none), and per value from first on, then for any other, a row of candidates.
    struct AnyStateKey {
        int32_t parameter = -1;
        int32_t first = 0;
        std::vector<std::pair<int32_t, int32_t>> rows;  // begin and end in anyStateCandidates_
    };
    std::vector<AnyStateKey> anyStateKeys_;
    std::vector<int32_t> anyStateCandidates_;
    void BuildAnyStateKeys();
    void BuildMembership();
    void BuildParameterSlots();
};

// Whether the condition holds for these values (one per controller parameter), isFloat() telling
// whether its parameter is a float; only the comparisons ask.
template <class IsFloat>
bool ConditionHolds(const AnimatorCondition& c, const std::span<const ParameterValue> values, const IsFloat& isFloat) {
    const ParameterValue& v = values[c.parameter];
    const auto number = [&] { return isFloat() ? v.floatValue : static_cast<float>(v.intValue); };
    switch (c.mode) {
        case AnimatorConditionMode::If: return v.boolValue;
        case AnimatorConditionMode::IfNot: return !v.boolValue;
        case AnimatorConditionMode::Greater: return number() > c.threshold;
        case AnimatorConditionMode::Less: return number() < c.threshold;
        case AnimatorConditionMode::Equals: return v.intValue == static_cast<int32_t>(c.threshold);
        case AnimatorConditionMode::NotEqual: return v.intValue != static_cast<int32_t>(c.threshold);
    }
    return false;
}

// The same, the parameter's type read from the controller.
inline bool ConditionHolds(const AnimatorController& controller, const AnimatorCondition& c,
                           const std::span<const ParameterValue> values) {
    return ConditionHolds(c, values, [&] {
        return controller.Parameters()[c.parameter].type == AnimatorControllerParameterType::Float;
    });
}

// The index of the first condition that does not hold for these values, or -1 when all do.
// Inline: it runs for every candidate transition of every update.
inline int32_t FirstUnmetCondition(const AnimatorController& controller,
                                   const std::vector<AnimatorCondition>& conditions,
                                   const std::span<const ParameterValue> values) {
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (!ConditionHolds(controller, conditions[i], values)) return static_cast<int32_t>(i);
    }
    return -1;
}

// Whether every condition holds for these values.
inline bool ConditionsHold(const AnimatorController& controller, const std::vector<AnimatorCondition>& conditions,
                           const std::span<const ParameterValue> values) {
    return FirstUnmetCondition(controller, conditions, values) < 0;
}

}  // namespace Engine::Animation
