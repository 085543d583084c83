#pragma once
// Engine::Animation::Animator: the component that plays an AnimatorController on its
// object. Per update it, layer by layer:
//   1. takes the first transition that can fire (any-state transitions first, then the
//      current state's, in authored order; triggers used by a firing transition reset);
//   2. advances the current state (and a blend's destination) by the time step times
//      the state's speed, its speed parameter and the animator's speed, raising the
//      animation events passed (at their baked times, every cycle of a looping clip);
//   3. calls the state behaviours' update.
// Then the base layer's root motion of the update is computed, applied to the object's
// transform when root motion is on, and reported through OnAnimatorMove; layers with an
// IK pass raise OnAnimatorIK.
//
// Callback order of a move from state A to state B: the sub-state machines holding A but
// not B are exited (innermost first), those holding B but not A entered (outermost
// first), then B's enter; A's exit follows when the blend ends (at once without a
// blend). A state blending out gets no more updates. Any-state transitions are checked
// during a blend too (they end it at once and start theirs); one into a sub-state
// machine is skipped while the animator is already inside it, one into a state while it
// is already that state, unless canTransitionToSelf.
//
// Update modes: Normal advances in the engine's animators phase with the scaled frame
// time, UnscaledTime with the unscaled frame time, AnimatePhysics in each fixed step (after
// its fixed updates, before the physics simulation).
// A steady update allocates nothing.
//
// Sections: [Parameters] [States and layers] [Behaviours] [Modes and root motion]
//           [IK] [Recording] [Driving]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationEventReceiver.h"
#include "animation/AnimatorController.h"
#include "animation/AnimatorParameter.h"
#include "animation/NameHash.h"
#include "animation/StateMachineBehaviour.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine::Animation {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };
enum class AnimatorRecorderMode { Offline, Playback, Record };

struct AnimatorStateInfo {
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    int32_t tagHash = 0;
    float normalizedTime = 0.0f;  // cycles played, not wrapped
    float length = 0.0f;          // seconds of the clip
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;  // short name or "<layer>.<path>"
    bool IsTag(std::string_view tag) const;
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    static int32_t StringToHash(const std::string_view name) { return Engine::Animation::StringToHash(name); }

    // The controller played; setting one builds the behaviours and enters the default
    // states (null stops the animator).
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Back to the default states and parameter values, behaviours kept.
    void Rebind();

    // [Parameters] Unknown names (or writes of the wrong type) warn once per name and
    // change nothing; reads of them give zero.
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    int32_t GetInteger(int32_t id) const;
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetInteger(int32_t id, int32_t value);
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    bool GetBool(int32_t id) const;  // bools and triggers
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetBool(int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool HasParameter(int32_t id) const;
    // The same through a parameter looked up once (per-frame writers keep one per name).
    float GetFloat(AnimatorParameter& parameter) const {
        const int32_t i = ParameterOf(parameter, AnimatorControllerParameterType::Float, false);
        return i < 0 ? 0.0f : values_[i].floatValue;
    }
    void SetFloat(AnimatorParameter& parameter, const float value) {
        if (parameter.key_ == (writeKey_ | KeyOf(AnimatorControllerParameterType::Float))) {
            StoreFloat(parameter.index_, value);
            return;
        }
        WriteFloat(ParameterOf(parameter, AnimatorControllerParameterType::Float, true), parameter.id_, value);
    }
    int32_t GetInteger(AnimatorParameter& parameter) const {
        const int32_t i = ParameterOf(parameter, AnimatorControllerParameterType::Int, false);
        return i < 0 ? 0 : values_[i].intValue;
    }
    void SetInteger(AnimatorParameter& parameter, const int32_t value) {
        WriteInteger(ParameterOf(parameter, AnimatorControllerParameterType::Int, true), parameter.id_, value);
    }
    bool GetBool(AnimatorParameter& parameter) const {
        const int32_t i = ParameterOf(parameter, AnimatorControllerParameterType::Bool, false);
        return i >= 0 && values_[i].boolValue;
    }
    void SetBool(AnimatorParameter& parameter, const bool value) {
        if (parameter.key_ == (writeKey_ | KeyOf(AnimatorControllerParameterType::Bool))) {
            StoreBool(parameter.index_, value);
            return;
        }
        WriteBool(ParameterOf(parameter, AnimatorControllerParameterType::Bool, true), parameter.id_, value);
    }
    // Told the name hash of every parameter write, in order (tests and tools; one
    // branch per write when unset).
    void SetParameterWriteListener(std::function<void(int32_t id)> listener) {
        writeListener_ = std::move(listener);
        UpdateWriteKey();
    }
    int32_t ParameterCount() const { return static_cast<int32_t>(values_.size()); }
    // Moves with every change of a parameter value (a write of an equal value is none), with a
    // rebind and with a new controller; kUnstamped while a write listener is set, which hears every
    // write. A writer that finds it where its own last writes left it knows that the values it wrote
    // are still there (but for the sign of a zero that another wrote over one).
    static constexpr uint64_t kUnstamped = ~uint64_t{0};
    uint64_t ParameterStamp() const {
        return writeListener_ ? kUnstamped : uint64_t{generation_} << 32 | parameterInputs_;
    }

    // [States and layers]
    int32_t LayerCount() const { return static_cast<int32_t>(layers_.size()); }
    std::string_view GetLayerName(int32_t layer) const;
    int32_t GetLayerIndex(std::string_view name) const;  // -1 when none
    float GetLayerWeight(int32_t layer) const;
    // Clamped to 0..1 (a NaN weight becomes 0); the base layer always weighs 1. Inline: players
    // set it every frame.
    void SetLayerWeight(const int32_t layer, const float weight) {
        if (layer <= 0 || layer >= LayerCount()) return;
        layers_[static_cast<size_t>(layer)].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    // The destination of the blend under way (an empty info when none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer) const;
    bool IsInTransition(int32_t layer) const;
    // The path of the current state ("Catch Pass/From Left"), empty without a controller.
    std::string_view CurrentStatePath(int32_t layer) const;
    // The state the layer is playing into: a blend's destination, else the current state.
    std::string_view ActiveStatePath(int32_t layer) const;
    // Moves to the state at that path at once (no blend), as a transition would.
    bool Play(std::string_view statePath, int32_t layer = 0, float normalizedTime = 0.0f);

    // [Behaviours] Every behaviour of this animator, in the controller's order.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& behaviour : behaviours_) {
            if (T* const t = dynamic_cast<T*>(behaviour.get())) found.push_back(t);
        }
        return found;
    }
    int32_t BehaviourCount() const { return static_cast<int32_t>(behaviours_.size()); }

    // [Modes and root motion]
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode);
    // Called after every SetUpdateMode, in the order added: a component whose own hooks follow
    // the mode idles them meanwhile.
    void AddUpdateModeListener(std::function<void()> listener) { updateModeListeners_.push_back(std::move(listener)); }
    AnimatorCullingMode CullingMode() const { return cullingMode_; }
    void SetCullingMode(const AnimatorCullingMode mode) { cullingMode_ = mode; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    bool ApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(const bool apply) { applyRootMotion_ = apply; }
    // The root motion of the last update: world displacement and rotation.
    const Vector3& DeltaPosition() const { return deltaPosition_; }
    const Quaternion& DeltaRotation() const { return deltaRotation_; }
    float DeltaYaw() const { return deltaYaw_; }
    // Raised after every update, once the root motion is known (and applied when on).
    Event<> OnAnimatorMove;

    // [IK] Raised with the layer index for each layer with an IK pass, every update.
    Event<int32_t> OnAnimatorIK;
    void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight);
    const Vector3& LookAtPosition() const { return lookAtPosition_; }
    float LookAtWeight() const { return lookAtWeight_; }

    // [Recording] Pose history for replays: the last frameCount updates are kept, each with
    // the object's local pose, the local pose of every transform below it (the skeleton,
    // taken when the recording starts), the parameters and each layer's state, normalised
    // time and weight. Playback poses the animator as it was at a recorded time without
    // running transitions, events or behaviours: a recorded time gives that frame exactly,
    // a time between two frames blends their poses (states and parameters are the earlier
    // frame's). Recording and playback allocate nothing once the rings are sized.
    void StartRecording(int32_t frameCount);
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    AnimatorRecorderMode RecorderMode() const { return recorderMode_; }
    float RecorderStartTime() const;
    float RecorderStopTime() const;
    float PlaybackTime() const { return playbackTime_; }
    void SetPlaybackTime(float time);

    // [Driving] Advances by deltaTime now, whatever the update mode (the engine calls
    // this in the animators phase or the fixed step; tests may call it directly). Named
    // apart from the per-frame Update hook, which the animator leaves empty, as it does
    // FixedUpdate: the engine then does not list it for a call every frame or fixed step.
    void Step(float deltaTime);
    // Updates every enabled animator in Normal or UnscaledTime mode, in creation order.
    static void UpdateAnimators(float deltaTime, float unscaledDeltaTime);
    // Likewise those in AnimatePhysics mode (the physics phase of each fixed step).
    static void UpdatePhysicsAnimators(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback {
        int32_t state = -1;
        float time = 0.0f;  // clip seconds since entry (offset included)
        float previousTime = 0.0f;  // before the last advance
        bool fresh = true;  // not advanced yet: events at its start time still fire
    };
    struct Range {
        int32_t begin = 0;
        int32_t end = 0;
    };
    struct LayerRuntime {
        const AnimatorState* states = nullptr;  // the layer's, in the controller
        Playback current;
        Playback next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        float weight = 1.0f;
        // The last any-state check found nothing to fire from this active state with
        // these parameter inputs; it finds nothing again until either changes.
        bool anyStateQuiet = false;
        int32_t quietState = -1;
        uint32_t quietInputs = 0;
        // Likewise for the current state's own transitions, while none waits on an exit time
        // (their outcome then follows from the state and the parameter values alone).
        bool stateQuiet = false;
        int32_t stateQuietState = -1;
        uint32_t stateQuietInputs = 0;
        Range stateInputs;  // of stateQuietState (see stateInputs_)
        // Every one of those transitions has a condition that was unmet (in blockers_): while each
        // of these stays unmet, none can fire, whatever the other inputs do.
        bool stateBlocked = false;
        Range blockers;  // into blockers_
        // The update listeners of the state last updated, kept here beside the playback: the
        // active state seldom changes and most states have none.
        int32_t listenedState = -1;
        Range listeners;
    };
    struct RecordedFrame {
        float time = 0.0f;
        Vector3 position;
        Quaternion rotation;
    };
    struct BonePose {
        Vector3 position;
        Quaternion rotation;
    };
    // ApplyRoot's last products with the exact inputs they came from.
    struct RootProducts {
        Quaternion rotation;       // the object's rotation
        Vector3 step;              // the update's root displacement in the object's axes
        Vector3 displacement;      // rotation * step
        Quaternion deltaRotation;  // the update's turn
        Quaternion turned;         // rotation * deltaRotation
        bool valid = false;
    };

    const AnimatorControllerLayer& LayerDefinition(int32_t layer) const { return controller_->Layers()[layer]; }
    static uint64_t NewBinding();
    int32_t ParameterOf(int32_t id, AnimatorControllerParameterType type, bool write) const;
    // A looked-up parameter's key: the binding it was found in and its type (bindings are
    // counted from 1, so no found parameter has key 0).
    static uint64_t KeyOf(const uint64_t binding, const AnimatorControllerParameterType type) {
        return binding << 2 | static_cast<uint64_t>(type);
    }
    static uint64_t KeyOf(const AnimatorControllerParameterType type) { return static_cast<uint64_t>(type); }
    // Inline: the per-frame case is a slot already found for this binding, of the asked type.
    int32_t ParameterOf(AnimatorParameter& parameter, const AnimatorControllerParameterType type,
                        const bool write) const {
        if (parameter.key_ == KeyOf(binding_, type)) return parameter.index_;
        return ResolveParameter(parameter, type, write);
    }
    int32_t ResolveParameter(AnimatorParameter& parameter, AnimatorControllerParameterType type, bool write) const;
    // The binding's key less the type while no write listener is set; with one, a key no
    // parameter has, so that the writes through looked-up parameters take the listened way.
    void UpdateWriteKey() { writeKey_ = writeListener_ ? ~uint64_t{3} : binding_ << 2; }
    // Inline: the per-frame writers call these through the parameter overloads above.
    void StoreFloat(const int32_t index, const float value) {
        ParameterValue& slot = values_[static_cast<size_t>(index)];
        if (!(slot.floatValue == value)) NoteChange(index);
        slot.floatValue = value;
    }
    void StoreBool(const int32_t index, const bool value) {
        ParameterValue& slot = values_[static_cast<size_t>(index)];
        if (slot.boolValue != value) NoteChange(index);
        slot.boolValue = value;
    }
    void WriteFloat(const int32_t index, const int32_t id, const float value) {
        if (index < 0) return;
        StoreFloat(index, value);
        if (writeListener_) writeListener_(id);
    }
    void WriteInteger(int32_t index, int32_t id, int32_t value);
    void WriteBool(const int32_t index, const int32_t id, const bool value) {
        if (index < 0) return;
        StoreBool(index, value);
        if (writeListener_) writeListener_(id);
    }
    void Warn(int32_t id, std::string_view problem) const;
    void NoteChange(int32_t parameter);
    void BuildBehaviours();
    void EnterDefaultStates();
    void UpdateLayer(int32_t layer, float deltaTime);
    // The same with a blend under way or a transition that may fire.
    void UpdateUnsettledLayer(int32_t layer, float deltaTime);
    // The last any-state check from this active state found nothing, and none of the
    // parameters such checks read has changed since.
    bool AnyStateStillQuiet(const LayerRuntime& runtime) const;
    bool TryAnyStateTransition(int32_t layer);
    bool TryStateTransition(int32_t layer);
    bool ExitTimeReached(int32_t layer, const Playback& playback, const AnimatorTransition& transition) const;
    int32_t ResolveDestination(int32_t layer, int32_t fromState, const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void StartTransition(int32_t layer, int32_t state, float duration, float offset);
    void CompleteTransition(int32_t layer);
    void Advance(int32_t layer, Playback& playback, float deltaTime, bool fireEvents);
    void FireEventsBetween(int32_t layer, int32_t state, float from, float to, bool includeFrom);
    void DispatchEvent(int32_t layer, int32_t state, const AnimationEvent& event);
    float EffectiveSpeed(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int32_t layer, const Playback& playback) const;
    void NotifyStateEnter(int32_t layer, int32_t state);
    void NotifyStateUpdate(int32_t layer, int32_t state);
    void BuildStateInputs();
    // The last check of the current state's own transitions found nothing, and no parameter
    // they read has changed since: checking again would find nothing.
    bool StateStillQuiet(LayerRuntime& runtime);
    // Some input of the quiet check changed: whether each transition's unmet condition still
    // is (then the check stays quiet from now on).
    bool StillBlocked(LayerRuntime& runtime);
    void NotifyStateExit(int32_t layer, const Playback& leaving);
    void NotifyMachineMoves(int32_t layer, int32_t fromState, int32_t toState);
    RootMotionSample SampleRootMotion(const Playback& playback) const;
    void ApplyRoot(float deltaTime);
    // OnAnimatorIK for each layer with an IK pass, in layer order.
    void RaiseIK();
    void Record();
    void PoseFromRecording();
    void GatherRecordedBones();
    int32_t RecordSlot(int32_t frame) const { return (recordHead_ - recordCount_ + frame + recordCapacity_) % recordCapacity_; }
    // The recorded frame (0 the oldest) at or before the playback time, found from a guess
    // proportional to the time.
    int32_t FrameAtPlaybackTime() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::function<void(int32_t)> writeListener_;
    std::vector<std::function<void()>> updateModeListeners_;
    uint32_t generation_ = 0;  // bumped when the controller changes under a running update
    uint64_t binding_ = NewBinding();  // unique to this animator and controller: keys looked-up parameters
    uint64_t writeKey_ = binding_ << 2;  // see UpdateWriteKey
    uint32_t parameterInputs_ = 0;  // counts the changes of any parameter
    uint32_t anyStateInputs_ = 0;  // bumped by every change of a parameter an any-state check reads
    std::vector<ParameterValue> values_;
    std::vector<LayerRuntime> layers_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
    std::vector<int32_t> behaviourOffset_;          // per layer: first behaviour of the layer
    std::vector<int32_t> ikLayers_;                 // the layers with an IK pass, in order
    std::vector<std::vector<Range>> stateListeners_;  // per layer, per state: into listenerList_
    std::vector<int32_t> listenerList_;
    // The same, less the behaviours that keep the empty OnStateUpdate (most of them).
    std::vector<std::vector<Range>> stateUpdateListeners_;
    std::vector<int32_t> updateListenerList_;
    // Per layer, per state: the parameters its own transitions read, into stateInputList_
    // (begin -1 when a destination is resolved through other transitions, which read more).
    std::vector<std::vector<Range>> stateInputs_;
    std::vector<int32_t> stateInputList_;
    // A condition found unmet, with its parameter's type: checked again without the controller.
    struct Blocker {
        AnimatorCondition condition;
        bool isFloat = false;
    };
    // Per layer, from blockerOffset_: for each transition of the state the last check of its own
    // transitions found quiet, a condition it found unmet.
    std::vector<Blocker> blockers_;
    std::vector<int32_t> blockerOffset_;
    std::vector<uint32_t> changedAt_;  // per parameter: parameterInputs_ at its last change
    mutable std::vector<int32_t> warned_;          // parameter ids already warned about
    std::vector<int32_t> eventsWithoutReceiver_;   // function hashes already reported

    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_;
    float deltaYaw_ = 0.0f;
    RootProducts rootProducts_;
    Vector3 lookAtPosition_;
    float lookAtWeight_ = 0.0f;
    bool updating_ = false;
    // The enabled animators of the world this one is enabled in, or null. Its world may end
    // first (an animator kept past exit): the list then forgets this one.
    struct EnabledList;
    EnabledList* enabledIn_ = nullptr;

    AnimatorRecorderMode recorderMode_ = AnimatorRecorderMode::Offline;
    int32_t recordCapacity_ = 0;
    std::vector<RecordedFrame> recordedFrames_;       // ring buffer
    std::vector<ParameterValue> recordedValues_;      // ring: ParameterCount per frame
    std::vector<Playback> recordedPlaybacks_;         // ring: LayerCount per frame (current only)
    std::vector<float> recordedWeights_;              // ring: LayerCount per frame
    std::vector<Ref<Transform>> recordedBones_;       // every transform below the object
    std::vector<BonePose> recordedBonePoses_;         // ring: bone count per frame
    int32_t recordHead_ = 0;
    int32_t recordCount_ = 0;
    float recordClock_ = 0.0f;
    float playbackTime_ = 0.0f;
};

}  // namespace Engine::Animation
