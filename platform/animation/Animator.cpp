// Sections: [Registry] [Controller] [Parameters] [States and layers] [Update]
//           [Transitions] [Time and events] [Behaviour callbacks] [Root motion]
//           [Recording]
#include "animation/Animator.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Engine::Animation {

// Steps each enabled animator through its controller's state machines, per frame or, in
// AnimatePhysics mode, per fixed step. For a layer, Step tries transitions, advances clip time,
// fires events and tells behaviours; root motion, the move and IK events and recording follow.
// Parameter writes stamp change counters, which let a settled layer skip testing transitions whose
// inputs stand still. Callbacks run in the midst of this and may rebind the animator, so the
// update code compares generation_ with an earlier copy to learn that what it holds is out of
// date.
bool AnimatorStateInfo::IsName(const std::string_view name) const {
    const int32_t hash = StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(const std::string_view tag) const { return StringToHash(tag) == tagHash; }

// [Registry] -------------------------------------------------------------------------

namespace {

// Each world's hook, added on its first enable; it stays, like every frame hook.
bool& AnimatorsHooked() {
    static WorldLocal<bool> hooked;
    return *hooked;
}

// Before the physics layer's simulation, which runs at the default order.
constexpr int kBeforeSimulation = -1;

// The lambdas read the delta times when their phase runs, so a single registration per world
// serves all later frames.
void EnsureAnimatorsHook() {
    bool& hooked = AnimatorsHooked();
    if (hooked) return;
    hooked = true;
    Loop::AddHook(FramePhase::Animators, [] { Animator::UpdateAnimators(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    Loop::AddHook(FramePhase::Physics, [] { Animator::UpdatePhysicsAnimators(Time::FixedDeltaTime()); }, kBeforeSimulation);
}

float Wrapped(const float time, const float length) {
    const float wrapped = std::fmod(time, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

}  // namespace

// The enabled animators of a world in the order they were enabled; the world's animators
// phase walks it.
struct Animator::EnabledList {
    // The list does not own these pointers. An animator is in it exactly while its enabledIn_
    // points back here, and it leaves through Remove, from OnDisable, a change of world or its
    // destructor.
    std::vector<Animator*> animators;
    int32_t animatingPhysics = 0;  // how many of them are in AnimatePhysics mode
    EnabledList() = default;
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;
    // When the list goes first, the back pointers are cleared, so that a later OnDisable or
    // ~Animator does not reach into a destroyed list.
    ~EnabledList() {
        for (Animator* const animator : animators) animator->enabledIn_ = nullptr;
    }
    static EnabledList& OfWorld() {
        static WorldLocal<EnabledList> list;
        return *list;
    }
    // Appending means that an animator enabled during the walk is still reached by that same walk.
    // The caller must see to it that the animator is in no list yet.
    void Add(Animator* const animator) {
        animators.push_back(animator);
        animator->enabledIn_ = this;
        if (animator->updateMode_ == AnimatorUpdateMode::AnimatePhysics) ++animatingPhysics;
    }
    // Erasing closes the gap and keeps the order of the rest; the update loops allow for the
    // shift. The count is lowered by the mode as it stands now, so SetUpdateMode has to correct
    // the count whenever an enabled animator changes mode.
    void Remove(Animator* const animator) {
        animators.erase(std::remove(animators.begin(), animators.end(), animator), animators.end());
        animator->enabledIn_ = nullptr;
        if (animator->updateMode_ == AnimatorUpdateMode::AnimatePhysics) --animatingPhysics;
    }
};

Animator::Animator() = default;

Animator::~Animator() {
    if (enabledIn_ != nullptr) enabledIn_->Remove(this);
}

void Animator::OnEnable() {
    EnsureAnimatorsHook();
    EnabledList& list = EnabledList::OfWorld();
    // A second entry in the same list would step the animator twice a frame. One still listed in
    // another world is moved over instead.
    if (enabledIn_ == &list) return;
    if (enabledIn_ != nullptr) enabledIn_->Remove(this);
    list.Add(this);
}

void Animator::OnDisable() {
    if (enabledIn_ != nullptr) enabledIn_->Remove(this);
}

void Animator::SetUpdateMode(const AnimatorUpdateMode mode) {
    if (enabledIn_ != nullptr) {
        const bool was = updateMode_ == AnimatorUpdateMode::AnimatePhysics;
        const bool is = mode == AnimatorUpdateMode::AnimatePhysics;
        // Adds 1 on entering AnimatePhysics, subtracts 1 on leaving it, and adds 0 when the mode
        // stays on the same side. A wrong count would make UpdatePhysicsAnimators skip its walk
        // while there is work.
        enabledIn_->animatingPhysics += static_cast<int32_t>(is) - static_cast<int32_t>(was);
    }
    // Stored before the listeners run, so they read the new mode.
    updateMode_ = mode;
    // Index-based: a listener may add another.
    for (size_t i = 0; i < updateModeListeners_.size(); ++i) updateModeListeners_[i]();
}

void Animator::UpdateAnimators(const float deltaTime, const float unscaledDeltaTime) {
    std::vector<Animator*>& animators = EnabledList::OfWorld().animators;
    // Index-based: an animator's callbacks may enable or disable animators (itself too).
    for (size_t i = 0; i < animators.size();) {
        Animator* const animator = animators[i];
        switch (animator->updateMode_) {
            case AnimatorUpdateMode::Normal: animator->Step(deltaTime); break;
            case AnimatorUpdateMode::UnscaledTime: animator->Step(unscaledDeltaTime); break;
            case AnimatorUpdateMode::AnimatePhysics: break;
        }
        // The index moves on only if the slot still holds the animator just stepped. When A of A,
        // B, C disables itself in its step, B slides into slot 0 and is stepped next rather than
        // skipped.
        if (i < animators.size() && animators[i] == animator) ++i;
    }
}

void Animator::UpdatePhysicsAnimators(const float deltaTime) {
    EnabledList& list = EnabledList::OfWorld();
    // Most worlds have none: the fixed step then costs them nothing.
    if (list.animatingPhysics == 0) return;
    std::vector<Animator*>& animators = list.animators;
    for (size_t i = 0; i < animators.size();) {
        Animator* const animator = animators[i];
        // The mode is read at each animator's turn, since the callbacks of an earlier one may have
        // changed it.
        if (animator->updateMode_ == AnimatorUpdateMode::AnimatePhysics) animator->Step(deltaTime);
        if (i < animators.size() && animators[i] == animator) ++i;
    }
}

// [Controller] -----------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // updating_ is set only while Step walks the layers. Listeners of OnAnimatorMove and
    // OnAnimatorIK run after that and may swap the controller, which is why Step and RaiseIK look
    // at the state again after calling them.
    if (updating_) {
        // Its behaviours may be running further up the stack.
        Log::Error("Animator: a controller cannot be changed during the animator's own update.");
        return;
    }
    // Loops further up the stack that saved the old number see the change and stop. The new
    // binding does the same for cached AnimatorParameter slots, which resolve again at their next
    // use.
    ++generation_;
    binding_ = NewBinding();
    UpdateWriteKey();
    behaviours_.clear();
    // The layers hold raw pointers into the old controller's states, so they are dropped before
    // controller_ lets go of it.
    layers_.clear();
    values_.clear();
    ikLayers_.clear();
    controller_ = std::move(controller);
    // The recorded rings are laid out by the old controller's parameter and layer counts. Going
    // offline with a count of 0 keeps those frames from being played or added to.
    recorderMode_ = AnimatorRecorderMode::Offline;
    recordCount_ = 0;
    if (!controller_) return;
    // This has to come before Rebind, which enters the default states and so already calls
    // behaviours through the listener tables built here.
    BuildBehaviours();
    Rebind();
}

void Animator::BuildBehaviours() {
    const auto& layers = controller_->Layers();
    behaviourOffset_.assign(layers.size(), 0);
    stateListeners_.assign(layers.size(), {});
    listenerList_.clear();
    stateUpdateListeners_.assign(layers.size(), {});
    updateListenerList_.clear();
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorControllerLayer& layer = layers[l];
        // The behaviours of all layers share one array, and a layer's attachment b sits at offset
        // + b. With 3 behaviours in layer 0, attachment 1 of layer 1 is at index 4.
        const int32_t offset = static_cast<int32_t>(behaviours_.size());
        behaviourOffset_[l] = offset;
        for (const BehaviourAttachment& attachment : layer.behaviours) {
            behaviours_.push_back(attachment.clone(*attachment.prototype));
        }
        // A state's listeners: the behaviours of its machines, outermost first, then its own.
        auto& ranges = stateListeners_[l];
        ranges.resize(layer.states.size());
        int32_t chain[64];
        for (size_t s = 0; s < layer.states.size(); ++s) {
            ranges[s].begin = static_cast<int32_t>(listenerList_.size());
            int32_t depth = 0;
            // The walk goes from the innermost machine to the root, and the loop below reads it
            // backward. A state in machine 2, inside 1, inside 0, gives the chain 2, 1, 0 and
            // hears through 0, then 1, then 2. The depth limit is the size of chain.
            for (int32_t m = layer.states[s].machine; m >= 0 && depth < 64; m = layer.machines[m].parent) chain[depth++] = m;
            for (int32_t i = depth - 1; i >= 0; --i) {
                for (const int32_t b : layer.machines[chain[i]].behaviours) listenerList_.push_back(offset + b);
            }
            for (const int32_t b : layer.states[s].behaviours) listenerList_.push_back(offset + b);
            ranges[s].end = static_cast<int32_t>(listenerList_.size());
        }
        // The same lists less the behaviours whose update does nothing, in the same order.
        auto& updateRanges = stateUpdateListeners_[l];
        updateRanges.resize(layer.states.size());
        for (size_t s = 0; s < layer.states.size(); ++s) {
            updateRanges[s].begin = static_cast<int32_t>(updateListenerList_.size());
            for (int32_t i = ranges[s].begin; i < ranges[s].end; ++i) {
                const int32_t b = listenerList_[i];
                // Listener entries are indices into the shared array; taking the offset off again
                // gives the layer's own attachment index.
                if (layer.behaviours[static_cast<size_t>(b - offset)].hearsStateUpdate) updateListenerList_.push_back(b);
            }
            updateRanges[s].end = static_cast<int32_t>(updateListenerList_.size());
        }
    }
    for (LayerRuntime& runtime : layers_) runtime.listenedState = -1;
    for (size_t l = 0; l < layers.size(); ++l) {
        // The layers are added in rising order. RaiseIK counts on that when it goes on from layer
        // + 1 after a swap.
        if (layers[l].ikPass) ikLayers_.push_back(static_cast<int32_t>(l));
    }
    BuildStateInputs();
    // Runs once all clones and tables stand but, when called from SetController, before Rebind has
    // filled values_ and layers_: no parameter values or current states exist yet.
    for (const auto& behaviour : behaviours_) behaviour->OnEnable();
}

// Lists, for each state, the distinct parameters its transitions test, so StateStillQuiet can tell
// from their change stamps whether a new attempt is worth making. Conditions on parameters 3, 5
// and 3 are listed as 3, 5. A state without transitions gets an empty range, whose inputs can
// never change.
void Animator::BuildStateInputs() {
    const auto& layers = controller_->Layers();
    stateInputs_.assign(layers.size(), {});
    stateInputList_.clear();
    for (size_t l = 0; l < layers.size(); ++l) {
        const auto& states = layers[l].states;
        auto& ranges = stateInputs_[l];
        ranges.resize(states.size());
        for (size_t s = 0; s < states.size(); ++s) {
            const auto begin = static_cast<int32_t>(stateInputList_.size());
            bool direct = true;
            for (const AnimatorTransition& t : states[s].transitions) {
                direct = direct && t.destinationKind == TransitionDestination::State;
                for (const AnimatorCondition& c : t.conditions) {
                    // Taken anew for each condition, because push_back may move the list's
                    // storage.
                    const auto first = stateInputList_.begin() + begin;
                    if (std::find(first, stateInputList_.end(), c.parameter) == stateInputList_.end()) {
                        stateInputList_.push_back(c.parameter);
                    }
                }
            }
            // Inputs gathered so far for a state that is not direct are taken back. Its range of
            // -1 tells StateStillQuiet to watch the global counter instead.
            if (!direct) stateInputList_.resize(static_cast<size_t>(begin));
            ranges[s] = direct ? Range{begin, static_cast<int32_t>(stateInputList_.size())} : Range{-1, -1};
        }
    }
    // Room for one unmet condition per transition of the layer's busiest state.
    blockerOffset_.assign(layers.size(), 0);
    // A layer has one current state at a time, so its states can share one block, large enough for
    // the one with the most transitions. Layers whose busiest states have 4 and 2 transitions get
    // offsets 0 and 4, and 6 slots in all.
    size_t blockers = 0;
    for (size_t l = 0; l < layers.size(); ++l) {
        blockerOffset_[l] = static_cast<int32_t>(blockers);
        size_t most = 0;
        for (const AnimatorState& state : layers[l].states) most = std::max(most, state.transitions.size());
        blockers += most;
    }
    blockers_.assign(blockers, {});
}

// Puts parameters and layers back to their starting values and enters the default states again.
// The behaviours are kept, and the states left this way get no exit callback. The binding stays as
// it is, since parameter slots do not move while the controller is the same.
void Animator::Rebind() {
    if (!controller_) return;
    ++generation_;
    const auto& parameters = controller_->Parameters();
    values_.assign(parameters.size(), {});
    // The counter runs on rather than starting over, so any later write gets a higher stamp than
    // these.
    changedAt_.assign(parameters.size(), parameterInputs_);
    for (size_t i = 0; i < parameters.size(); ++i) {
        values_[i].floatValue = parameters[i].defaultFloat;
        values_[i].intValue = parameters[i].defaultInt;
        values_[i].boolValue = parameters[i].defaultBool;
    }
    layers_.assign(controller_->Layers().size(), {});
    for (size_t l = 0; l < layers_.size(); ++l) {
        // The base layer has full weight whatever default its definition carries.
        layers_[l].weight = l == 0 ? 1.0f : controller_->Layers()[l].defaultWeight;
        // Spares Advance and SampleRootMotion the way through the controller. The pointer holds as
        // long as controller_ keeps that controller alive.
        layers_[l].states = controller_->Layers()[l].states.data();
    }
    EnterDefaultStates();
}

void Animator::EnterDefaultStates() {
    for (int32_t l = 0; l < LayerCount(); ++l) {
        const int32_t state = controller_->ResolveEntry(l, 0, values_);
        LayerRuntime& runtime = layers_[l];
        runtime.current = {};
        runtime.current.state = state;
        // A layer whose entry leads to no state stays without one, and UpdateLayer passes over it.
        if (state < 0) continue;
        // Coming from state -1, there are no machines to exit, and those around the new state
        // below the root are entered.
        NotifyMachineMoves(l, -1, state);
        NotifyStateEnter(l, state);
    }
}

// [Parameters] -----------------------------------------------------------------------

void Animator::Warn(const int32_t id, const std::string_view problem) const {
    // Reports a hash once per animator, whatever the problem: one already reported as missing is
    // not reported again as being of another type.
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    Log::WarningFormat("Animator on '{0}': parameter with hash {1} {2}.",
                       GetGameObject() != nullptr ? GetGameObject()->Name() : std::string("(none)"), id, problem);
}

int32_t Animator::ParameterOf(const int32_t id, const AnimatorControllerParameterType type, const bool write) const {
    if (!controller_) return -1;
    const int32_t index = controller_->FindParameter(id);
    if (index < 0) {
        Warn(id, "does not exist");
        return -1;
    }
    const AnimatorControllerParameterType actual = controller_->Parameters()[index].type;
    const bool boolLike = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
    const bool actualBoolLike =
        actual == AnimatorControllerParameterType::Bool || actual == AnimatorControllerParameterType::Trigger;
    // Reads may mix the two boolean kinds, writes may not. GetBool on a trigger tells whether it
    // is pending, while SetBool on that trigger warns and gets -1.
    if (actual == type || (!write && boolLike && actualBoolLike)) return index;
    Warn(id, "is of another type");
    return -1;
}

uint64_t Animator::NewBinding() {
    // Shared by every animator of the process, so a parameter used on two animators never
    // mistakes one's slot for the other's. Only compared, never shown or ordered by.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

int32_t Animator::ResolveParameter(AnimatorParameter& parameter, const AnimatorControllerParameterType type,
                                   const bool write) const {
    // The looked-up index is good for one binding. A miss is remembered too, as index -1, so an
    // unknown parameter is not searched for here again until the controller changes.
    if (parameter.binding_ != binding_) {
        parameter.index_ = controller_ ? controller_->FindParameter(parameter.id_) : -1;
        if (parameter.index_ >= 0) parameter.type_ = controller_->Parameters()[parameter.index_].type;
        parameter.binding_ = binding_;
        parameter.key_ = parameter.index_ >= 0 ? KeyOf(binding_, parameter.type_) : 0;
    }
    if (parameter.index_ >= 0 && parameter.type_ == type) return parameter.index_;
    // Unknown, or read as a related type: the name path decides and warns.
    return ParameterOf(parameter.id_, type, write);
}

// Called by the setters when a value really differs, so writing the same value again wakes no
// layer. With the counter at 7, a change is stamped 8, and a layer that judged its transitions at
// 7 sees the higher number and looks again. The Any State counter moves only for parameters those
// transitions depend on.
void Animator::NoteChange(const int32_t parameter) {
    changedAt_[static_cast<size_t>(parameter)] = ++parameterInputs_;
    if (controller_->FeedsAnyState(parameter)) ++anyStateInputs_;
}

float Animator::GetFloat(const int32_t id) const {
    const int32_t i = ParameterOf(id, AnimatorControllerParameterType::Float, false);
    return i < 0 ? 0.0f : values_[i].floatValue;
}

void Animator::SetFloat(const int32_t id, const float value) {
    WriteFloat(ParameterOf(id, AnimatorControllerParameterType::Float, true), id, value);
}

int32_t Animator::GetInteger(const int32_t id) const {
    const int32_t i = ParameterOf(id, AnimatorControllerParameterType::Int, false);
    return i < 0 ? 0 : values_[i].intValue;
}

void Animator::SetInteger(const int32_t id, const int32_t value) {
    WriteInteger(ParameterOf(id, AnimatorControllerParameterType::Int, true), id, value);
}

void Animator::WriteInteger(const int32_t i, const int32_t id, const int32_t value) {
    // A negative index means the lookup failed and has had its chance to warn.
    if (i < 0) return;
    if (values_[i].intValue != value) NoteChange(i);
    values_[i].intValue = value;
    // The listener hears of each accepted write, after the value is stored, even when the value
    // did not change.
    if (writeListener_) writeListener_(id);
}

bool Animator::GetBool(const int32_t id) const {
    const int32_t i = ParameterOf(id, AnimatorControllerParameterType::Bool, false);
    return i >= 0 && values_[i].boolValue;
}

void Animator::SetBool(const int32_t id, const bool value) {
    WriteBool(ParameterOf(id, AnimatorControllerParameterType::Bool, true), id, value);
}

void Animator::SetTrigger(const int32_t id) {
    const int32_t i = ParameterOf(id, AnimatorControllerParameterType::Trigger, true);
    if (i < 0) return;
    // Setting a pending trigger again changes nothing: it is a flag, not a count. It stays set
    // until ResetTrigger, a transition that consumes it, or a rebind or playback overwrites the
    // values.
    if (!values_[i].boolValue) NoteChange(i);
    values_[i].boolValue = true;
    if (writeListener_) writeListener_(id);
}

void Animator::ResetTrigger(const int32_t id) {
    const int32_t i = ParameterOf(id, AnimatorControllerParameterType::Trigger, true);
    if (i < 0) return;
    if (values_[i].boolValue) NoteChange(i);
    values_[i].boolValue = false;
    if (writeListener_) writeListener_(id);
}

// A plain question: unlike the getters, it does not warn about an unknown hash.
bool Animator::HasParameter(const int32_t id) const { return controller_ && controller_->FindParameter(id) >= 0; }

// [States and layers] ----------------------------------------------------------------

std::string_view Animator::GetLayerName(const int32_t layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return LayerDefinition(layer).name;
}

int32_t Animator::GetLayerIndex(const std::string_view name) const {
    for (int32_t l = 0; l < LayerCount(); ++l) {
        if (LayerDefinition(l).name == name) return l;
    }
    return -1;
}

float Animator::GetLayerWeight(const int32_t layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].weight : 0.0f;
}

AnimatorStateInfo Animator::InfoOf(const int32_t layer, const Playback& playback) const {
    AnimatorStateInfo info;
    // Without a state there is nothing to index, and the caller gets a default info.
    if (playback.state < 0) return info;
    const AnimatorState& state = LayerDefinition(layer).states[playback.state];
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.nameHash;
    info.tagHash = state.tagHash;
    info.length = state.length;
    // Whole loops are counted in: 5 seconds into a looping clip of length 2 gives 2.5, halfway
    // through the third pass.
    info.normalizedTime = playback.time / state.length;
    info.speed = state.speed;
    info.speedMultiplier = state.speedParameter >= 0 ? values_[state.speedParameter].floatValue : 1.0f;
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(const int32_t layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return InfoOf(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(const int32_t layer) const {
    if (layer < 0 || layer >= LayerCount() || !layers_[layer].inTransition) return {};
    return InfoOf(layer, layers_[layer].next);
}

bool Animator::IsInTransition(const int32_t layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].inTransition;
}

std::string_view Animator::CurrentStatePath(const int32_t layer) const {
    if (layer < 0 || layer >= LayerCount() || layers_[layer].current.state < 0) return {};
    return LayerDefinition(layer).states[layers_[layer].current.state].path;
}

std::string_view Animator::ActiveStatePath(const int32_t layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRuntime& runtime = layers_[layer];
    // During a transition the destination counts as active, whereas CurrentStatePath still names
    // the state being left. Any State checks and update callbacks follow the same rule as this
    // one.
    const int32_t state = runtime.inTransition ? runtime.next.state : runtime.current.state;
    return state < 0 ? std::string_view() : std::string_view(LayerDefinition(layer).states[state].path);
}

bool Animator::Play(const std::string_view statePath, const int32_t layer, const float normalizedTime) {
    if (!controller_) return false;
    const int32_t state = controller_->FindState(layer, statePath);
    if (state < 0) return false;
    // With a duration of 0 the transition completes inside this call, so the enter and exit
    // callbacks have run when Play returns. Playing the current state again restarts it, with both
    // callbacks. The clamp makes 1.5 start at the clip's end rather than in a second loop.
    StartTransition(layer, state, 0.0f, std::clamp(normalizedTime, 0.0f, 1.0f));
    return true;
}

// Negative speeds are kept and play clips backward; infinite or NaN ones fall back to 1.
void Animator::SetSpeed(const float speed) { speed_ = std::isfinite(speed) ? speed : 1.0f; }

void Animator::SetLookAtWeight(const float weight) {
    // NaN is sorted out first because clamp compares, and comparisons with NaN are false, so it
    // would pass through.
    lookAtWeight_ = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

// [Update] ---------------------------------------------------------------------------

void Animator::Step(const float deltaTime) {
    // The updating_ test turns away a Step called from within a behaviour of this same animator. A
    // delta of 0 is accepted: it still tries transitions and can raise the events at a fresh
    // state's start.
    if (!controller_ || updating_ || !std::isfinite(deltaTime) || deltaTime < 0.0f) return;
    // Playback takes the place of the simulation: no transitions, events, behaviour callbacks or
    // root motion run while it lasts.
    if (recorderMode_ == AnimatorRecorderMode::Playback) {
        PoseFromRecording();
        return;
    }
    updating_ = true;
    const uint32_t generation = generation_;
    // The layers change only with the controller or a rebind, which bump the generation.
    const int32_t layerCount = LayerCount();
    for (int32_t l = 0; l < layerCount && generation == generation_; ++l) UpdateLayer(l, deltaTime);
    updating_ = false;
    // A rebind during the layers ends this update; root motion, the move and IK events and
    // recording wait for the next one.
    if (generation != generation_ || !controller_) return;
    // Runs before the move event, so its listeners read the deltas of this step.
    ApplyRoot(deltaTime);
    // A dispatch to nobody does nothing; most animators have no such listeners.
    if (OnAnimatorMove.HasListeners()) OnAnimatorMove.Invoke();
    if (!ikLayers_.empty() && OnAnimatorIK.HasListeners()) RaiseIK();
    // The mode is read after the listeners have run. If one of them swapped the controller, it is
    // Offline by now, and Record does not write into rings laid out for the old one.
    if (recorderMode_ == AnimatorRecorderMode::Record) {
        recordClock_ += deltaTime;
        Record();
    }
}

void Animator::RaiseIK() {
    const uint32_t generation = generation_;
    for (size_t i = 0; i < ikLayers_.size(); ++i) {
        const int32_t layer = ikLayers_[i];
        OnAnimatorIK.Invoke(layer);
        // After a swap ikLayers_ has been rebuilt and i no longer points at the same place, so the
        // rest goes by layer number. That loop reads the layer count and definition on each turn,
        // which lets it outlast another swap.
        if (generation == generation_) continue;
        // A listener swapped the controller: go on through the layers after this one as
        // they now stand.
        for (int32_t l = layer + 1; l < LayerCount(); ++l) {
            if (LayerDefinition(l).ikPass) OnAnimatorIK.Invoke(l);
        }
        return;
    }
}

inline bool Animator::StateStillQuiet(LayerRuntime& runtime) {
    // The remembered result belongs to one state: it says that an attempt there found nothing and
    // that no exit time was involved, so time alone cannot change the outcome.
    if (!runtime.stateQuiet || runtime.stateQuietState != runtime.current.state) return false;
    const uint32_t since = runtime.stateQuietInputs;
    const Range range = runtime.stateInputs;
    // Without the inputs listed (a destination found through other transitions reads more), any change counts.
    if (range.begin < 0) return parameterInputs_ == since || StillBlocked(runtime);
    // With the result noted at counter 12, stamps of 9 and 12 are old news and 13 is a change. A
    // change need not matter, so StillBlocked decides whether it could free a transition.
    for (int32_t i = range.begin; i < range.end; ++i) {
        if (changedAt_[static_cast<size_t>(stateInputList_[i])] > since) return StillBlocked(runtime);
    }
    return true;
}

bool Animator::StillBlocked(LayerRuntime& runtime) {
    if (!runtime.stateBlocked) return false;
    // A transition needs all its conditions, so one known to fail is enough to rule it out. If the
    // noted condition is Speed above 0.5, a change from 0.1 to 0.2 leaves it failing and the full
    // attempt is saved. As soon as one noted condition holds, the attempt must be made.
    for (int32_t i = runtime.blockers.begin; i < runtime.blockers.end; ++i) {
        const Blocker& blocker = blockers_[static_cast<size_t>(i)];
        if (ConditionHolds(blocker.condition, values_, [&] { return blocker.isFloat; })) return false;
    }
    // Quiet as of now: the next update need look no further while these inputs stay.
    runtime.stateQuietInputs = parameterInputs_;
    return true;
}

inline bool Animator::AnyStateStillQuiet(const LayerRuntime& runtime) const {
    // The result is tied to the active state as well as to the counter, because which Any State
    // transitions are allowed depends on that state.
    const int32_t active = runtime.inTransition ? runtime.next.state : runtime.current.state;
    return runtime.anyStateQuiet && runtime.quietState == active && runtime.quietInputs == anyStateInputs_;
}

inline void Animator::UpdateLayer(const int32_t layer, const float deltaTime) {
    LayerRuntime& runtime = layers_[layer];
    if (runtime.current.state < 0) return;
    if (runtime.inTransition || !AnyStateStillQuiet(runtime) || !StateStillQuiet(runtime)) {
        UpdateUnsettledLayer(layer, deltaTime);
        return;
    }
    // Settled, the usual case: no blend under way and no transition that could fire, so the
    // update only advances the state and tells its listeners.
    const uint32_t generation = generation_;
    // A layer above the base with weight 0 still moves its time along but raises no animation
    // events.
    Advance(layer, runtime.current, deltaTime, layer == 0 || runtime.weight > 0.0f);
    // runtime refers into layers_, which a rebind refills, so nothing after an event may go on
    // using it.
    if (generation != generation_) return;
    const int32_t active = runtime.current.state;
    if (active != runtime.listenedState || runtime.listeners.begin != runtime.listeners.end) NotifyStateUpdate(layer, active);
}

// Kept out of UpdateLayer, whose settled case then needs few registers.
[[gnu::noinline]] void Animator::UpdateUnsettledLayer(const int32_t layer, const float deltaTime) {
    LayerRuntime& runtime = layers_[layer];
    const uint32_t generation = generation_;
    // Any State comes first and may break into a running transition. The state's own transitions
    // are tried only when none fired and no blend is under way.
    const bool anyStateFired = !AnyStateStillQuiet(runtime) && TryAnyStateTransition(layer);
    if (!anyStateFired && !runtime.inTransition && !StateStillQuiet(runtime)) TryStateTransition(layer);
    if (generation != generation_) return;

    const bool fireEvents = layer == 0 || runtime.weight > 0.0f;
    Advance(layer, runtime.current, deltaTime, fireEvents);
    if (generation != generation_) return;
    // Asked again here because a transition of duration 0 has already completed; the new state is
    // then current and was advanced just above.
    if (runtime.inTransition) {
        Advance(layer, runtime.next, deltaTime, fireEvents);
        if (generation != generation_) return;
        // The step that starts a transition counts toward it: with a duration of 0.25 and steps of
        // 0.1 the elapsed time runs 0.1, 0.2, 0.3 and the transition completes on the third step.
        runtime.transitionElapsed += deltaTime;
        if (runtime.transitionElapsed >= runtime.transitionDuration) CompleteTransition(layer);
    }
    const int32_t active = runtime.inTransition ? runtime.next.state : runtime.current.state;
    // Most states have no listeners: skip the call while the same one stays active.
    if (active != runtime.listenedState || runtime.listeners.begin != runtime.listeners.end) NotifyStateUpdate(layer, active);
}

// [Transitions] ----------------------------------------------------------------------

bool Animator::TryAnyStateTransition(const int32_t layer) {
    const AnimatorControllerLayer& definition = LayerDefinition(layer);
    LayerRuntime& runtime = layers_[layer];
    const int32_t active = runtime.inTransition ? runtime.next.state : runtime.current.state;
    if (AnyStateStillQuiet(runtime)) return false;
    bool anyHeld = false;  // a destination was looked for: that reads other parameters
    // Most of them wait on an action index: only those that could hold with its value are checked.
    for (const int32_t i : controller_->AnyStateCandidates(layer, values_)) {
        if (!controller_->AnyStateTransitionAllowed(layer, active, i)) continue;
        const AnimatorTransition& t = definition.anyStateTransitions[i];
        if (!ConditionsHold(*controller_, t.conditions, values_)) continue;
        anyHeld = true;
        const int32_t destination = ResolveDestination(layer, active, t);
        // Conditions held but led to no state, so the next candidate gets its turn and no trigger
        // is spent.
        if (destination < 0) continue;
        // Spent before the callbacks run, so a trigger set again in OnStateEnter survives for a
        // later transition.
        ConsumeTriggers(t);
        StartTransition(layer, destination, t.duration, t.offset);
        return true;
    }
    // If a transition held without finding a destination, parameters outside the Any State counter
    // may still open the way, so the layer is not marked quiet and the next update looks again.
    runtime.anyStateQuiet = !anyHeld;
    runtime.quietState = active;
    runtime.quietInputs = anyStateInputs_;
    return false;
}

bool Animator::TryStateTransition(const int32_t layer) {
    LayerRuntime& runtime = layers_[layer];
    const int32_t current = runtime.current.state;
    const auto& transitions = LayerDefinition(layer).states[current].transitions;
    bool timed = false;  // an exit time was checked: the outcome may change with time alone
    bool blocked = true;  // each transition has a condition found unmet, noted in blockers
    const int32_t offset = blockerOffset_[layer];
    Blocker* const blockers = blockers_.data() + offset;
    runtime.stateBlocked = false;  // the blockers are being rewritten
    // Order decides: the first transition whose conditions hold and whose destination resolves is
    // taken.
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (t.hasExitTime) {
            timed = true;
            // The slot in blockers is left unwritten here. That does no harm, because timed keeps
            // stateQuiet false and StateStillQuiet then returns before the blockers are read.
            if (!ExitTimeReached(layer, runtime.current, t)) continue;
        }
        const int32_t unmet = FirstUnmetCondition(*controller_, t.conditions, values_);
        if (unmet >= 0) {
            const AnimatorCondition& condition = t.conditions[static_cast<size_t>(unmet)];
            // Slot i exists because the layer's block is sized for its busiest state. Keeping the
            // type with the condition spares StillBlocked a lookup.
            blockers[i] = {condition, controller_->Parameters()[condition.parameter].type == AnimatorControllerParameterType::Float};
            continue;
        }
        blocked = false;
        const int32_t destination = ResolveDestination(layer, current, t);
        if (destination < 0) continue;
        ConsumeTriggers(t);
        StartTransition(layer, destination, t.duration, t.offset);
        return true;
    }
    runtime.stateQuiet = !timed;
    runtime.stateBlocked = blocked;
    // The range indexes the shared blockers_ array, hence the layer's offset in both ends.
    runtime.blockers = {offset, offset + static_cast<int32_t>(transitions.size())};
    runtime.stateQuietState = current;
    runtime.stateQuietInputs = parameterInputs_;
    runtime.stateInputs = stateInputs_[layer][current];
    return false;
}

bool Animator::ExitTimeReached(const int32_t layer, const Playback& playback, const AnimatorTransition& transition) const {
    const AnimatorState& state = LayerDefinition(layer).states[playback.state];
    const float exitTime = transition.exitTime;
    // Time is measured in clip lengths and includes completed loops.
    const float now = playback.time / state.length;
    // Here the total time counts, so an exit time of 2.5 on a looping state is met after two and a
    // half passes and stays met while the clip plays forward.
    if (!state.loop || exitTime >= 1.0f) return now >= exitTime;
    // A looping state passes its exit time once per cycle.
    const float before = playback.previousTime / state.length;
    // True in the step that crosses the mark. With an exit time of 0.75, going from 0.7 to 0.8
    // compares floor(0.05) = 0 with floor(-0.05) = -1 and holds; from 0.8 to 0.9 both are 0. If
    // the conditions fail in that step, the next chance comes a cycle later.
    return std::floor(now - exitTime) > std::floor(before - exitTime);
}

int32_t Animator::ResolveDestination(const int32_t layer, const int32_t fromState,
                                     const AnimatorTransition& transition) const {
    switch (transition.destinationKind) {
        case TransitionDestination::State: return transition.destination;
        case TransitionDestination::StateMachine: return controller_->ResolveEntry(layer, transition.destination, values_);
        case TransitionDestination::Exit: break;
    }
    // Leaving the state's machine: its own transitions first, else the enclosing
    // machine's entry; a machine transition may exit further out.
    const AnimatorControllerLayer& definition = LayerDefinition(layer);
    int32_t machine = definition.states[fromState].machine;
    // Machine 0 is the root, with nothing around it to exit to, so reaching it ends the walk and
    // the root's entry is resolved again.
    while (machine > 0) {
        const AnimatorStateMachine& m = definition.machines[machine];
        const AnimatorTransition* chosen = nullptr;
        for (const AnimatorTransition& t : m.exitTransitions) {
            if (ConditionsHold(*controller_, t.conditions, values_)) {
                chosen = &t;
                break;
            }
        }
        if (chosen == nullptr) return controller_->ResolveEntry(layer, m.parent, values_);
        if (chosen->destinationKind == TransitionDestination::State) return chosen->destination;
        if (chosen->destinationKind == TransitionDestination::StateMachine) {
            return controller_->ResolveEntry(layer, chosen->destination, values_);
        }
        // The chosen transition is itself an exit, so the search goes on with the parent's exit
        // transitions.
        machine = m.parent;
    }
    return controller_->ResolveEntry(layer, 0, values_);
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    // Only triggers named by the transition taken are cleared; others stay pending. The change is
    // noted because a cleared trigger can alter what other layers and Any State would decide. A
    // trigger named twice is noted once.
    for (const AnimatorCondition& c : transition.conditions) {
        if (controller_->Parameters()[c.parameter].type == AnimatorControllerParameterType::Trigger) {
            if (values_[c.parameter].boolValue) NoteChange(c.parameter);
            values_[c.parameter].boolValue = false;
        }
    }
}

void Animator::StartTransition(const int32_t layer, const int32_t state, const float duration, const float offset) {
    LayerRuntime& runtime = layers_[layer];
    // An interrupted blend is finished first. If C is chosen while A blends into B, B becomes
    // current, A gets its exit callback, and the new transition runs from B to C. That is why from
    // is read after this line.
    if (runtime.inTransition) CompleteTransition(layer);
    const int32_t from = runtime.current.state;
    const AnimatorState& destination = LayerDefinition(layer).states[state];
    runtime.next = {};
    runtime.next.state = state;
    // The offset is a fraction of the destination clip: 0.25 of a 2-second clip starts at 0.5.
    // previousTime starts at the same place, so the skipped part does not count as passed.
    runtime.next.time = offset * destination.length;
    runtime.next.previousTime = runtime.next.time;
    runtime.inTransition = true;
    runtime.transitionElapsed = 0.0f;
    runtime.transitionDuration = duration;
    // The transition is fully set up before the first callback, because NotifyStateEnter reads
    // next and callbacks may query the animator.
    const uint32_t generation = generation_;
    NotifyMachineMoves(layer, from, state);
    if (generation != generation_) return;
    NotifyStateEnter(layer, state);
    if (generation != generation_) return;
    // Even without a blend the new state's enter callback comes before the old state's exit
    // callback, which CompleteTransition raises.
    if (duration <= 0.0f) CompleteTransition(layer);
}

void Animator::CompleteTransition(const int32_t layer) {
    LayerRuntime& runtime = layers_[layer];
    if (!runtime.inTransition) return;
    // Copied because current is overwritten next, while the exit callback has to report the old
    // state with its last time.
    const Playback leaving = runtime.current;
    runtime.current = runtime.next;
    runtime.next = {};
    runtime.inTransition = false;
    // Comes last, so a callback that queries the animator already finds the new state current and
    // no transition running.
    if (leaving.state >= 0) NotifyStateExit(layer, leaving);
}

// [Time and events] ------------------------------------------------------------------

inline float Animator::EffectiveSpeed(const AnimatorState& s) const {
    const float multiplier = s.speedParameter >= 0 ? values_[s.speedParameter].floatValue : 1.0f;
    // A multiplier that is not a number plays the clip at its own speed rather than
    // freezing it (or finishing it in no time).
    const float speed = s.speed * (std::isfinite(multiplier) ? multiplier : 1.0f) * speed_;
    // Finite factors can still overflow: 1e30 times 1e30 is infinite in float. The clip then
    // stands still instead of its time becoming infinite.
    return std::isfinite(speed) ? speed : 0.0f;
}

inline void Animator::Advance(const int32_t layer, Playback& playback, const float deltaTime, const bool fireEvents) {
    if (playback.state < 0) return;
    const AnimatorState& state = layers_[static_cast<size_t>(layer)].states[playback.state];
    const float from = playback.time;
    float to = from + deltaTime * EffectiveSpeed(state);
    // Backward play stops at the start of a clip that does not loop. The far end is left open, so
    // time runs past the length and exit times above 1 can be reached.
    if (!state.loop) to = std::max(to, 0.0f);
    const bool fresh = playback.fresh;
    // Kept for ExitTimeReached, which needs both ends of the step to see a looping state cross its
    // mark.
    playback.previousTime = from;
    // The new time is stored before any event fires, so receivers read the position already
    // reached, and nothing is written back after one of them rebinds.
    playback.time = to;
    playback.fresh = false;
    // On a fresh playback even a step of 0 is looked at, so an event at the very start is not
    // lost.
    if (fireEvents && !state.events.empty() && (to != from || fresh)) {
        FireEventsBetween(layer, playback.state, from, to, fresh);
    }
}

void Animator::FireEventsBetween(const int32_t layer, const int32_t state, const float from, const float to,
                                 const bool includeFrom) {
    const AnimatorState& s = LayerDefinition(layer).states[state];
    const uint32_t generation = generation_;
    // Forward play raises events in (from, to]; backward play in [to, from), latest first.
    const bool forward = to >= from;
    const float lo = forward ? from : to;
    const float hi = forward ? to : from;
    const auto passed = [&](const float t) {
        // Leaving one end open makes an event on the border of two steps fire once: with one at
        // 0.5, the step 0 to 0.5 raises it and the step 0.5 to 1 does not. includeFrom closes that
        // end for a fresh playback, which has no step before it.
        if (forward) return (t > lo || (includeFrom && t == lo)) && t <= hi;
        return t >= lo && (t < hi || (includeFrom && t == hi));
    };
    if (!s.loop) {
        if (forward) {
            for (const AnimationEvent& e : s.events) {
                if (passed(e.time)) DispatchEvent(layer, state, e);
                if (generation != generation_) return;
            }
        } else {
            // Walking in reverse gives latest first only if the events are stored in time order;
            // nothing here sorts them.
            for (auto it = s.events.rbegin(); it != s.events.rend(); ++it) {
                if (passed(it->time)) DispatchEvent(layer, state, *it);
                if (generation != generation_) return;
            }
        }
        return;
    }
    // Looping: the event times repeat every cycle.
    const double length = s.length;
    // In a clip of length 1, a step from 0.9 to 1.2 touches cycles 0 and 1. An event at 0.1 is
    // tried as 0.1, which lies outside the step, and as 1.1, which fires. Below zero the cycles
    // are negative.
    const int64_t firstCycle = static_cast<int64_t>(std::floor(lo / length));
    const int64_t lastCycle = static_cast<int64_t>(std::floor(hi / length));
    // A step spanning many cycles raises the events of the last few only.
    constexpr int64_t kMostCycles = 64;
    // A step over 100 cycles starts at i = 36 and handles the 64 nearest its end, whichever way
    // the clip plays. Shorter steps start at 0.
    for (int64_t i = std::max<int64_t>(0, lastCycle - firstCycle + 1 - kMostCycles); i <= lastCycle - firstCycle; ++i) {
        const int64_t cycle = forward ? firstCycle + i : lastCycle - i;
        const auto fire = [&](const AnimationEvent& e) {
            const float t = static_cast<float>(static_cast<double>(cycle) * length + e.time);
            if (passed(t)) DispatchEvent(layer, state, e);
        };
        if (forward) {
            for (const AnimationEvent& e : s.events) {
                fire(e);
                if (generation != generation_) return;
            }
        } else {
            for (auto it = s.events.rbegin(); it != s.events.rend(); ++it) {
                fire(*it);
                if (generation != generation_) return;
            }
        }
    }
}

void Animator::DispatchEvent(const int32_t layer, const int32_t state, const AnimationEvent& event) {
    GameObject* const object = GetGameObject();
    bool received = false;
    if (object != nullptr) {
        // Index-based and re-reading the count: a receiver may add components.
        for (int i = 0; i < object->ComponentCount(); ++i) {
            Component* const component = object->GetComponentAt(i);
            // A component may still be listed when it is no longer alive; such a one gets no
            // event.
            if (component == nullptr || !component->IsAlive()) continue;
            if (auto* const receiver = dynamic_cast<IAnimationEventReceiver*>(component)) {
                // The call stands to the left of the ||, so a component is offered the event even
                // when an earlier one has taken it.
                received = receiver->OnAnimationEvent(event) || received;
            }
        }
    }
    // Warns once per function name hash for this animator, not once per state or per firing.
    if (received || std::find(eventsWithoutReceiver_.begin(), eventsWithoutReceiver_.end(), event.functionHash) !=
                        eventsWithoutReceiver_.end()) {
        return;
    }
    eventsWithoutReceiver_.push_back(event.functionHash);
    Log::WarningFormat("AnimationEvent '{0}' of state '{1}' has no receiver on '{2}'.", event.functionName,
                       LayerDefinition(layer).states[state].path, object != nullptr ? object->Name() : std::string());
}

// [Behaviour callbacks] --------------------------------------------------------------

void Animator::NotifyStateEnter(const int32_t layer, const int32_t state) {
    const Range range = stateListeners_[layer][state];
    // A state entered by a transition is still in next at this point, while a default state was
    // put straight into current.
    const AnimatorStateInfo info = InfoOf(layer, layers_[layer].inTransition ? layers_[layer].next : layers_[layer].current);
    const uint32_t generation = generation_;
    // The generation is tested before each call: after a rebind or swap the remaining indices may
    // no longer fit behaviours_ and listenerList_.
    for (int32_t i = range.begin; i < range.end && generation == generation_; ++i) {
        behaviours_[listenerList_[i]]->OnStateEnter(*this, info, layer);
    }
}

void Animator::NotifyStateUpdate(const int32_t layer, const int32_t state) {
    if (state < 0) return;
    LayerRuntime& runtime = layers_[layer];
    // The listener range is looked up once per change of active state. UpdateLayer then sees from
    // the stored range alone that a state has no update listeners and skips the call.
    if (runtime.listenedState != state) {
        runtime.listeners = stateUpdateListeners_[layer][state];
        runtime.listenedState = state;
    }
    const Range range = runtime.listeners;
    if (range.begin == range.end) return;
    const AnimatorStateInfo info = InfoOf(layer, runtime.inTransition ? runtime.next : runtime.current);
    const uint32_t generation = generation_;
    for (int32_t i = range.begin; i < range.end && generation == generation_; ++i) {
        behaviours_[updateListenerList_[i]]->OnStateUpdate(*this, info, layer);
    }
}

void Animator::NotifyStateExit(const int32_t layer, const Playback& leaving) {
    const Range range = stateListeners_[layer][leaving.state];
    // Built from the copy passed in, as the layer's own playback already belongs to the new state.
    const AnimatorStateInfo info = InfoOf(layer, leaving);
    const uint32_t generation = generation_;
    for (int32_t i = range.begin; i < range.end && generation == generation_; ++i) {
        behaviours_[listenerList_[i]]->OnStateExit(*this, info, layer);
    }
}

void Animator::NotifyMachineMoves(const int32_t layer, const int32_t fromState, const int32_t toState) {
    const AnimatorControllerLayer& definition = LayerDefinition(layer);
    const int32_t offset = behaviourOffset_[layer];
    const uint32_t generation = generation_;
    const auto inside = [&](const int32_t state, const int32_t machine) {
        return state >= 0 && controller_->IsStateInMachine(layer, state, machine);
    };
    // Exits, innermost first: walk up from the old state's machine.
    if (fromState >= 0) {
        // Stopping above 0 leaves out the root machine: its behaviours hear state callbacks, but
        // no machine enter or exit.
        for (int32_t m = definition.states[fromState].machine; m > 0; m = definition.machines[m].parent) {
            // A machine that also holds the new state is not left, and neither are those around
            // it. Going from a state in machine 2, inside 1, to one directly in 1 exits machine 2
            // alone.
            if (inside(toState, m)) break;
            for (const int32_t b : definition.machines[m].behaviours) {
                behaviours_[offset + b]->OnStateMachineExit(*this, definition.machines[m].pathHash);
                if (generation != generation_) return;
            }
        }
    }
    // Enters, outermost first.
    if (toState < 0) return;
    int32_t chain[64];
    int32_t depth = 0;
    for (int32_t m = definition.states[toState].machine; m > 0 && depth < 64; m = definition.machines[m].parent) {
        // The mirror of the exit walk: machines that already held the old state are not entered
        // again. With no old state nothing matches, so the whole chain below the root is entered.
        if (inside(fromState, m)) break;
        chain[depth++] = m;
    }
    for (int32_t i = depth - 1; i >= 0; --i) {
        for (const int32_t b : definition.machines[chain[i]].behaviours) {
            behaviours_[offset + b]->OnStateMachineEnter(*this, definition.machines[chain[i]].pathHash);
            if (generation != generation_) return;
        }
    }
}

// [Root motion] ----------------------------------------------------------------------

// Inline: ApplyRoot runs it every update.
[[gnu::always_inline]] inline RootMotionSample Animator::SampleRootMotion(const Playback& playback) const {
    const AnimatorState& state = layers_[0].states[playback.state];
    const RootMotion& motion = state.rootMotion;
    // Keyless motion samples zero anywhere in the clip: no need to find the place.
    RootMotionSample sample;
    if (!motion.keys.empty()) {
        // Keys are sampled at a place within one pass: a looping clip of length 2 at time 2.5 is
        // sampled at 0.25. A clip that does not loop holds its last sample after the end.
        const float normalized = state.loop ? Wrapped(playback.time, state.length) / state.length
                                            : std::clamp(playback.time / state.length, 0.0f, 1.0f);
        sample = motion.SampleKeys(normalized);
    }
    // Clip motion plays with the clip's speed; parameter-driven motion is the parameter.
    const float speed = EffectiveSpeed(state);
    sample.velocityX *= speed;
    sample.velocityZ *= speed;
    sample.turn *= speed;
    // Velocity X, velocity Z and turn are overridden one by one, so a clip can take its turn from
    // a parameter and its forward motion from keys.
    if (motion.velocityXParameter >= 0) sample.velocityX = values_[motion.velocityXParameter].floatValue;
    if (motion.velocityZParameter >= 0) sample.velocityZ = values_[motion.velocityZParameter].floatValue;
    if (motion.turnParameter >= 0) sample.turn = values_[motion.turnParameter].floatValue;
    return sample;
}

void Animator::ApplyRoot(const float deltaTime) {
    if (layers_.empty() || layers_[0].current.state < 0) {
        // Without a state the deltas are zeroed, so that move listeners do not read those of an
        // earlier step again.
        deltaPosition_ = Vector3::zero;
        deltaRotation_ = Quaternion::identity;
        deltaYaw_ = 0.0f;
        return;
    }
    // Root motion comes from the base layer alone; higher layers do not move the object.
    const LayerRuntime& base = layers_[0];
    RootMotionSample sample = SampleRootMotion(base.current);
    if (base.inTransition) {
        const RootMotionSample next = SampleRootMotion(base.next);
        // The blend weight is linear in elapsed time: 0.1 of 0.4 gives 0.25, which takes a
        // velocity from 2 toward 4 to 2.5. A duration of 0 counts as fully blended and avoids the
        // division.
        const float w = base.transitionDuration > 0.0f ? std::clamp(base.transitionElapsed / base.transitionDuration, 0.0f, 1.0f) : 1.0f;
        sample.velocityX += (next.velocityX - sample.velocityX) * w;
        sample.velocityZ += (next.velocityZ - sample.velocityZ) * w;
        sample.turn += (next.turn - sample.turn) * w;
    }
    Transform* const transform = GetTransform();
    const Quaternion rotation = transform != nullptr ? transform->Rotation() : Quaternion::identity;
    // The step is in the object's own frame; multiplying by the rotation turns it into the world
    // displacement.
    const Vector3 step(sample.velocityX * deltaTime, 0.0f, sample.velocityZ * deltaTime);
    deltaYaw_ = sample.turn * deltaTime;
    // No turn, the usual case: Euler of a +0 angle is exactly identity (a -0 one is not).
    deltaRotation_ = std::bit_cast<uint32_t>(deltaYaw_) == 0u ? Quaternion::identity : Quaternion::Euler(0.0f, deltaYaw_, 0.0f);
    // Standing still or running straight asks the same products frame after frame.
    const bool sameRotation = rootProducts_.valid && Detail::SameBits(rootProducts_.rotation, rotation);
    if (!sameRotation) {
        rootProducts_.rotation = rotation;
        rootProducts_.valid = true;
    }
    // A product is reused only when both its factors are the same bit for bit. A new rotation
    // therefore renews both products, a new step or turn just its own.
    if (!sameRotation || !Detail::SameBits(rootProducts_.step, step)) {
        rootProducts_.step = step;
        rootProducts_.displacement = rotation * step;
    }
    if (!sameRotation || !Detail::SameBits(rootProducts_.deltaRotation, deltaRotation_)) {
        rootProducts_.deltaRotation = deltaRotation_;
        rootProducts_.turned = rotation * deltaRotation_;
    }
    deltaPosition_ = rootProducts_.displacement;
    // The deltas above are set even when root motion is off, so a move listener can apply them
    // itself. The displacement was made with the rotation before this step's turn.
    if (applyRootMotion_ && transform != nullptr) {
        transform->SetPosition(transform->Position() + deltaPosition_);
        transform->SetRotation(rootProducts_.turned);
    }
}

// [Recording] ------------------------------------------------------------------------

void Animator::StartRecording(const int32_t frameCount) {
    // Without a controller or with no frames to hold, nothing is recorded, and a recording or
    // playback under way ends as well.
    recorderMode_ = frameCount > 0 && controller_ ? AnimatorRecorderMode::Record : AnimatorRecorderMode::Offline;
    recordCapacity_ = std::max(frameCount, 0);
    recordHead_ = 0;
    recordCount_ = 0;
    recordClock_ = 0.0f;
    if (recorderMode_ != AnimatorRecorderMode::Record) return;
    // Sized, not cleared: only the recorded frames (recordCount_ of them) are ever read, and
    // each is written whole before that. A restart of the same length reuses the rings as
    // they stand.
    recordedFrames_.resize(recordCapacity_);
    // One flat array per kind, cut into equal blocks by slot: with 4 parameters, slot 3 holds
    // values 12 to 15.
    recordedValues_.resize(static_cast<size_t>(recordCapacity_) * values_.size());
    recordedPlaybacks_.resize(static_cast<size_t>(recordCapacity_) * layers_.size());
    recordedWeights_.resize(static_cast<size_t>(recordCapacity_) * layers_.size());
    // The bones are gathered before the next line, which sizes the pose ring by their number.
    GatherRecordedBones();
    recordedBonePoses_.resize(static_cast<size_t>(recordCapacity_) * recordedBones_.size());
    Record();  // the starting pose, at time 0
}

void Animator::StopRecording() {
    // The frames stay, so StartPlayback can still use them afterwards.
    if (recorderMode_ == AnimatorRecorderMode::Record) recorderMode_ = AnimatorRecorderMode::Offline;
}

void Animator::StartPlayback() {
    // With nothing recorded, the animator stays in the mode it was in.
    if (recordCount_ == 0) return;
    recorderMode_ = AnimatorRecorderMode::Playback;
    playbackTime_ = RecorderStartTime();
    PoseFromRecording();
}

void Animator::StopPlayback() {
    // Nothing is restored: the animator carries on from the states, parameters and pose that
    // playback showed last.
    if (recorderMode_ == AnimatorRecorderMode::Playback) recorderMode_ = AnimatorRecorderMode::Offline;
}

float Animator::RecorderStartTime() const {
    if (recordCount_ == 0) return 0.0f;
    // recordHead_ is the slot written next. With capacity 5, head 1 and 3 frames, the oldest is (1
    // - 3 + 5) % 5 = slot 3. Adding the capacity keeps the left side of % from going negative.
    const int32_t oldest = (recordHead_ - recordCount_ + recordCapacity_) % recordCapacity_;
    return recordedFrames_[oldest].time;
}

float Animator::RecorderStopTime() const {
    if (recordCount_ == 0) return 0.0f;
    return recordedFrames_[(recordHead_ - 1 + recordCapacity_) % recordCapacity_].time;
}

void Animator::SetPlaybackTime(const float time) {
    // With no frames both bounds are 0, and so is the result.
    playbackTime_ = std::clamp(time, RecorderStartTime(), RecorderStopTime());
    if (recorderMode_ == AnimatorRecorderMode::Playback) PoseFromRecording();
}

void Animator::Record() {
    const auto slot = static_cast<size_t>(recordHead_);
    RecordedFrame& frame = recordedFrames_[slot];
    frame.time = recordClock_;
    const Transform* const transform = GetTransform();
    frame.position = transform != nullptr ? transform->LocalPosition() : Vector3::zero;
    frame.rotation = transform != nullptr ? transform->LocalRotation() : Quaternion::identity;
    std::copy(values_.begin(), values_.end(), recordedValues_.begin() + static_cast<ptrdiff_t>(slot * values_.size()));
    const size_t layerCount = layers_.size();
    Playback* const playbacks = recordedPlaybacks_.data() + slot * layerCount;
    float* const weights = recordedWeights_.data() + slot * layerCount;
    for (size_t l = 0; l < layerCount; ++l) {
        const LayerRuntime& runtime = layers_[l];
        // During a transition just the destination is kept, so a played-back frame shows one state
        // per layer and no blend.
        playbacks[l] = runtime.inTransition ? runtime.next : runtime.current;
        weights[l] = runtime.weight;
    }
    const size_t boneCount = recordedBones_.size();
    BonePose* const bones = recordedBonePoses_.data() + slot * boneCount;
    for (size_t b = 0; b < boneCount; ++b) {
        // A bone whose handle gives null is passed over and its entry keeps whatever was there;
        // PoseFromRecording passes over null bones as well.
        if (const Transform* const bone = recordedBones_[b].Get()) bones[b] = {bone->LocalPosition(), bone->LocalRotation()};
    }
    // Once the ring is full, the head stands on the oldest frame, and the next recording
    // overwrites it.
    recordHead_ = recordHead_ + 1 == recordCapacity_ ? 0 : recordHead_ + 1;
    if (recordCount_ < recordCapacity_) ++recordCount_;
}

void Animator::GatherRecordedBones() {
    // Reuses the list's storage: a recording restarted after every state change allocates
    // only when the skeleton grows.
    recordedBones_.clear();
    const Transform* const root = GetTransform();
    if (root == nullptr) return;
    // Depth first, parents before their children, so a playback poses each bone after its parent.
    const auto gather = [this](const auto& self, const Transform& parent) -> void {
        for (int c = 0; c < parent.ChildCount(); ++c) {
            Transform* const child = parent.GetChild(c);
            recordedBones_.emplace_back(child);
            // The lambda is handed itself as a parameter because it cannot name itself.
            self(self, *child);
        }
    };
    // The root is not in the list; its pose is kept in RecordedFrame.
    gather(gather, *root);
}

int32_t Animator::FrameAtPlaybackTime() const {
    const float start = RecorderStartTime();
    const float span = RecorderStopTime() - start;
    const int32_t last = recordCount_ - 1;
    // A first guess as if frames were evenly spaced: 11 frames over 1 second at 0.42 give index 4.
    // Steps vary in length, so the loops below shift it to the last frame not later than the
    // playback time. Of frames with equal times the latest wins.
    int32_t i = span > 0.0f ? static_cast<int32_t>(std::clamp((playbackTime_ - start) / span, 0.0f, 1.0f) *
                                                   static_cast<float>(last))
                            : 0;
    i = std::clamp(i, 0, last);
    while (i > 0 && playbackTime_ < recordedFrames_[RecordSlot(i)].time) --i;
    while (i < last && recordedFrames_[RecordSlot(i + 1)].time <= playbackTime_) ++i;
    return i;
}

void Animator::PoseFromRecording() {
    if (recordCount_ == 0) return;
    const int32_t frame = FrameAtPlaybackTime();
    // Frame numbers count from the oldest; RecordSlot turns them into places in the ring.
    const auto chosen = static_cast<size_t>(RecordSlot(frame));
    // At the newest frame both slots are the same, which makes f 0.
    const auto next = static_cast<size_t>(RecordSlot(std::min(frame + 1, recordCount_ - 1)));
    const RecordedFrame& a = recordedFrames_[chosen];
    const RecordedFrame& b = recordedFrames_[next];
    // 0 on a recorded time exactly, so that frame comes back bit for bit.
    const float f = b.time > a.time ? std::clamp((playbackTime_ - a.time) / (b.time - a.time), 0.0f, 1.0f) : 0.0f;
    if (Transform* const transform = GetTransform()) {
        transform->SetLocalPosition(f > 0.0f ? Vector3::LerpUnclamped(a.position, b.position, f) : a.position);
        transform->SetLocalRotation(f > 0.0f ? Quaternion::Slerp(a.rotation, b.rotation, f) : a.rotation);
    }
    const size_t boneCount = recordedBones_.size();
    const BonePose* const posesA = recordedBonePoses_.data() + chosen * boneCount;
    const BonePose* const posesB = recordedBonePoses_.data() + next * boneCount;
    for (size_t i = 0; i < boneCount; ++i) {
        Transform* const bone = recordedBones_[i].Get();
        if (bone == nullptr) continue;
        if (f > 0.0f) {
            bone->SetLocalPosition(Vector3::LerpUnclamped(posesA[i].position, posesB[i].position, f));
            bone->SetLocalRotation(Quaternion::Slerp(posesA[i].rotation, posesB[i].rotation, f));
        } else {
            bone->SetLocalPosition(posesA[i].position);
            bone->SetLocalRotation(posesA[i].rotation);
        }
    }
    // Parameters are taken from the earlier frame without blending. The block size still fits,
    // since a new controller drops the recording and a rebind keeps the counts.
    std::copy_n(recordedValues_.begin() + static_cast<ptrdiff_t>(chosen * values_.size()), values_.size(), values_.begin());
    // The values were replaced without NoteChange, so all stamps are raised together. Otherwise
    // layers marked quiet before playback would go on skipping transitions judged on the old
    // values.
    std::fill(changedAt_.begin(), changedAt_.end(), ++parameterInputs_);
    ++anyStateInputs_;
    const size_t layerCount = layers_.size();
    for (size_t l = 0; l < layerCount; ++l) {
        const Playback& from = recordedPlaybacks_[chosen * layerCount + l];
        const Playback& to = recordedPlaybacks_[next * layerCount + l];
        LayerRuntime& runtime = layers_[l];
        // The state is set directly, without enter or exit callbacks.
        runtime.current = from;
        // The clip time runs on between two frames of the same state.
        if (f > 0.0f && to.state == from.state) runtime.current.time = from.time + (to.time - from.time) * f;
        runtime.inTransition = false;
        const float weightA = recordedWeights_[chosen * layerCount + l];
        // Weights are blended even where the two frames are in different states: 0.2 and 0.6 at f
        // = 0.5 give 0.4.
        runtime.weight = weightA + (recordedWeights_[next * layerCount + l] - weightA) * f;
    }
}

}  // namespace Engine::Animation
