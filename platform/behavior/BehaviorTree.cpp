// The tree component.
#include "behavior/BehaviorTree.h"

#include <utility>

#include "engine/IdleHooks.h"
#include "engine/Time.h"

namespace BT {

BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::SetExternalBehavior(std::shared_ptr<ExternalBehaviorTree> asset) {
    if (ticking_) {
        // Deleting the tree under its own running task would leave that task dangling.
        replacementPending_ = true;
        // A second request in the same tick overwrites the first, so the last asset wins.
        pendingAsset_ = std::move(asset);
        return;
    }
    Replace(std::move(asset));
}

void BehaviorTree::Replace(std::shared_ptr<ExternalBehaviorTree> asset) {
    if (tree_) tree_->Stop();
    tree_.reset();
    asset_ = std::move(asset);
    if (asset_) tree_ = asset_->Instantiate();
    // Most trees have no fixed-step task, and their fixed steps are skipped.
    Engine::SetHookIdle(*this, Engine::PerFrameHook::FixedUpdate, !tree_ || !tree_->HasFixedSteps());
    if (!tree_) return;
    tree_->SetHost(this);
    tree_->SetRestartWhenComplete(restartWhenComplete_);
    // On a disabled component the new tree waits unstarted until OnEnable.
    if (IsActiveAndEnabled()) tree_->Start();
}

void BehaviorTree::SetRestartWhenComplete(const bool restart) {
    restartWhenComplete_ = restart;
    if (tree_) tree_->SetRestartWhenComplete(restart);
}

void BehaviorTree::Restart() {
    if (ticking_) {
        restartPending_ = true;
        return;
    }
    if (!tree_) return;
    tree_->Stop();
    if (IsActiveAndEnabled()) tree_->Start();
}

void BehaviorTree::StartOrResume() {
    if (!tree_) return;
    // Resuming comes first; the check after it then starts a tree that was never started or has
    // finished.
    if (tree_->IsPaused()) tree_->Resume();
    if (!tree_->IsActive()) tree_->Start();
}

void BehaviorTree::OnEnable() { StartOrResume(); }

void BehaviorTree::OnDisable() {
    if (tree_) tree_->Pause();
}

void BehaviorTree::Update() {
    if (!tree_ || !tree_->IsActive()) return;
    // Raised only around Tick, so tasks that ask for a replacement or restart have it deferred
    // until their tree is off the call stack.
    ticking_ = true;
    const TaskStatus status = tree_->Tick(Engine::Time::DeltaTime());
    ticking_ = false;
    // Most ticks neither end the root nor leave a request waiting: what those do is out of line.
    if (tree_->IsFinished() || replacementPending_ || restartPending_) EndTick(status);
}

void BehaviorTree::EndTick(const TaskStatus status) {
    // Read before ApplyPending, which may restart the tree or replace it, even with none.
    const bool finished = tree_->IsFinished();
    if (replacementPending_ || restartPending_) ApplyPending();
    // Raised last, with ticking_ already down, so a handler may swap or restart the tree at once.
    // The status is that of the tree that ticked.
    if (finished) OnTreeEnd.Invoke(status);
}

void BehaviorTree::ApplyPending() {
    if (replacementPending_) {
        replacementPending_ = false;
        // A replacement drops a pending restart, since the new instance begins from its root
        // anyway.
        restartPending_ = false;
        Replace(std::move(pendingAsset_));
        pendingAsset_.reset();
    }
    if (restartPending_) {
        restartPending_ = false;
        // Runs at once instead of deferring again, because Update lowered ticking_ before EndTick.
        Restart();
    }
}

void BehaviorTree::FixedUpdate() {
    if (tree_) tree_->FixedTick();
}

void BehaviorTree::OnDestroy() {
    if (tree_) tree_->Stop();
}

Engine::RoutineHandle BehaviorTree::StartTreeRoutine(Engine::Routine routine) { return StartRoutine(std::move(routine)); }

void BehaviorTree::StopTreeRoutine(const Engine::RoutineHandle handle) { StopRoutine(handle); }

}  // namespace BT
