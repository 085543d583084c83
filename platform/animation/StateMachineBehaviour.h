#pragma once
// State-machine behaviours: script objects attached to the states and sub-state
// machines of an animator controller. The controller asset names each attachment's
// class and authored fields; the loader makes one configured prototype per attachment
// through the BehaviourRegistry, and every animator playing the controller clones its
// own instances from those prototypes (one instance per attachment per animator).
//
// A behaviour on a state hears that state's enter, update and exit. A behaviour on a
// sub-state machine hears the enter, update and exit of every state inside it (at any
// depth) and the machine's own enter and exit, which fire whenever the current state
// moves from outside the machine to inside it or back, whatever the route.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine::Animation {

class Animator;
class AnimatorController;
struct AnimatorStateInfo;

// Where a behaviour is attached, and the controller it belongs to. Handed to
// Configure while the controller loads, so a behaviour can bake data from the
// states it covers (for instance the times of their animation events).
struct BehaviourConfig {
    const nlohmann::json& fields;       // the attachment's authored object
    const AnimatorController& controller;
    int32_t layer = 0;
    bool onStateMachine = false;       // attached to a sub-state machine, else to a state
    int32_t index = 0;                  // the state or state machine within the layer
    std::string_view where;             // "asset: path" for error messages
    std::vector<std::string>* consumedKeys = nullptr;  // keys read so far (BehaviourFields fills it)
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex);
    // Once per animator update while the state plays (also while it blends out).
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex);
    virtual void OnStateMachineEnter(Animator& animator, int32_t stateMachinePathHash);
    virtual void OnStateMachineExit(Animator& animator, int32_t stateMachinePathHash);

    // Reads the authored fields. Unknown or mistyped fields are errors: write a clear
    // message naming config.where and the field, and return false.
    virtual bool Configure(const BehaviourConfig& config, std::string& error);
    // Called on each animator's instance once all of that animator's behaviours exist.
    virtual void OnEnable();

protected:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
};

// Class name -> factory. Register every behaviour class before loading a controller
// that names it; a controller naming an unregistered class fails to load.
class BehaviourRegistry {
public:
    using Create = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    using Clone = std::unique_ptr<StateMachineBehaviour> (*)(const StateMachineBehaviour&);

    struct Entry {
        std::string name;
        Create create;
        Clone clone = nullptr;
        // False when the class keeps the base's empty OnStateUpdate: animators then skip its
        // per-update call.
        bool hearsStateUpdate = true;
    };

    // Whether T (or a class between it and StateMachineBehaviour) declares its own
    // OnStateUpdate: the member pointer names the class that declares the function.
    template <class T>
    static constexpr bool HearsStateUpdate() {
        return !std::is_same_v<decltype(&T::OnStateUpdate), decltype(&StateMachineBehaviour::OnStateUpdate)>;
    }

    // The registry the game's loaders use, one per world.
    static BehaviourRegistry& Global();

    template <class T>
    void Register(const std::string_view name) {
        Add(Entry{std::string(name), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); },
                  [](const StateMachineBehaviour& prototype) {
                      return std::unique_ptr<StateMachineBehaviour>(new T(static_cast<const T&>(prototype)));
                  },
                  HearsStateUpdate<T>()});
    }

    // Registering a name again replaces its entry.
    void Add(Entry entry);
    const Entry* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::vector<Entry> entries_;
};

}  // namespace Engine::Animation
