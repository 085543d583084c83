#pragma once
// BT::BehaviorTree: the component that runs one tree on a scene object.
//
//   auto* tree = object->AddComponent<BT::BehaviorTree>();
//   tree->SetEnabled(false);                                   // off until the match is ready
//   tree->SetExternalBehavior(BT::TreePool::Instance().Get("PlayerLogic"));
//   tree->SetVariable("Player", Engine::Ref<Player>(player));
//   tree->SetEnabled(true);                                    // starts the tree
//
// Enabling starts the tree (or resumes it where it stopped: disabling only pauses it, so
// switching a tree off and on carries on instead of beginning again; a tree whose root
// has ended starts afresh). Every enabled tree ticks once per frame in its Update, at the
// execution-order entry of BT::BehaviorTree (ties in creation order), with the frame's
// scaled time; its tasks' fixed-step hooks run in its FixedUpdate. When the root ends,
// the tree restarts at the next tick with RestartWhenComplete, otherwise it raises
// OnTreeEnd with the root's result and stays finished. Its tasks' step routines run on
// this component. Without a tree, everything reads unbound and nothing ticks.
// A steady frame allocates nothing.
#include <memory>
#include <string>
#include <string_view>

#include "behavior/ExternalBehaviorTree.h"
#include "behavior/Tree.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace BT {

class BehaviorTree : public Engine::Component, public TreeHost {
public:
    BehaviorTree() = default;
    ~BehaviorTree() override;

    // Replaces the tree by a new instance of the asset (the old one is stopped first).
    // A null or bad asset leaves the component without a tree. Asked for by a task of the
    // tree itself, the replacement waits until the tick is over.
    void SetExternalBehavior(std::shared_ptr<ExternalBehaviorTree> asset);
    const std::shared_ptr<ExternalBehaviorTree>& ExternalBehavior() const { return asset_; }
    // The running instance, or null.
    Tree* GetTree() const { return tree_.get(); }

    bool RestartWhenComplete() const { return restartWhenComplete_; }
    void SetRestartWhenComplete(bool restart);
    // Stops every running task and, when enabled, runs the root from its start at the next
    // tick (asked for during the tree's own tick, once that tick is over).
    void Restart();
    // The root's status (Inactive without a tree).
    TaskStatus Status() const { return tree_ ? tree_->RootStatus() : TaskStatus::Inactive; }
    std::string RunningPath() const { return tree_ ? tree_->RunningPath() : std::string(); }

    // Raised once each time the root ends without a restart, with its result.
    Engine::Event<TaskStatus> OnTreeEnd;

    // ---- [Variables by name (unbound without a tree or when the tree does not define them)]
    std::shared_ptr<Variable> GetVariable(std::string_view name) const {
        return tree_ ? tree_->GetVariable(name) : nullptr;
    }
    template <class T>
    SharedVariable<T> GetVariable(std::string_view name) const {
        return tree_ ? tree_->GetVariable<T>(name) : SharedVariable<T>();
    }
    template <class T>
    bool SetVariable(std::string_view name, const T& value) {
        return tree_ && tree_->SetVariable(name, value);
    }
    // An object or component is stored as the weak handle the variable holds.
    template <class T>
        requires std::is_base_of_v<Engine::Object, T>
    bool SetVariable(std::string_view name, T* object) {
        return SetVariable(name, Engine::Ref<T>(object));
    }
    bool SetVariable(std::string_view name, const char* value) { return SetVariable(name, std::string(value)); }
    template <class T>
    T GetVariableValue(std::string_view name) const {
        return GetVariable<T>(name).Value();
    }

    // ---- [Engine hooks]
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ---- [TreeHost]
    Engine::RoutineHandle StartTreeRoutine(Engine::Routine routine) override;
    void StopTreeRoutine(Engine::RoutineHandle handle) override;
    Engine::GameObject* TreeObject() const override { return GetGameObject(); }

private:
    void StartOrResume();
    void Replace(std::shared_ptr<ExternalBehaviorTree> asset);
    void ApplyPending();
    // The end of a tick whose root ended or during which a replacement or restart was asked for.
    [[gnu::noinline]] void EndTick(TaskStatus status);

    std::shared_ptr<ExternalBehaviorTree> asset_;
    std::unique_ptr<Tree> tree_;
    bool restartWhenComplete_ = false;
    bool ticking_ = false;
    bool replacementPending_ = false;
    bool restartPending_ = false;
    std::shared_ptr<ExternalBehaviorTree> pendingAsset_;
};

}  // namespace BT
