// Scene objects and their lifecycle: creation, activation, the per-frame hook lists,
// look-ups, and destruction (deferred and immediate).
//
// Sections: [Object] [HookList] [GameObject] [Activation] [Staging] [Destruction]
//           [Per-frame] [Find]
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/WorldState.h"

namespace Engine {

// ---- [Object]

void Detail::FreeLife(Life* const life) { delete life; }

// The Life record is a separate allocation that can outlast the object, and the 1 is the object's
// own hold on it. Instance ids come from one rising counter, so they also give creation order,
// which the hook lists use to break ties.
Object::Object() : life_(new Detail::Life{this, 1}), instanceId_(Detail::World().nextInstanceId++) {}

// The pointer is cleared before the hold is given up, because a Ref may still share the record and
// must read the object as absent from here on.
Object::~Object() {
    life_->object = nullptr;
    Detail::Release(life_);
}

// ---- [HookList]

namespace Detail {

namespace {
// Lower order runs first and equal orders go by sequence: order 0 with sequence 9 comes before
// order 5 with sequence 2, but after order 0 with sequence 2.
bool Before(const int orderA, const int32_t seqA, const int orderB, const int32_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}
}  // namespace

// Keeps entries_ sorted by order and sequence, which the binary search in Find depends on. A new
// entry goes after those of equal key, so a tombstone left by the same component stays in front of
// it.
void HookList::Insert(const Entry& entry) {
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return Before(a.order, a.sequence, b.order, b.sequence);
    });
    entries_.insert(at, entry);
}

void HookList::Add(Component* const component, const int order, const int32_t sequence, const bool due) {
    const Entry entry{order, sequence, component, due ? component : nullptr};
    // Inserting during a pass would shift or reallocate the entries being walked, so the newcomer
    // waits in pending_ until Settle merges it.
    if (running_ > 0) {
        pending_.push_back(entry);
    } else {
        Insert(entry);
    }
}

HookList::Entry* HookList::Find(const Component* const component, const int order, const int32_t sequence) {
    // Pending entries stand in order of arrival, so they are searched one by one. They come first
    // because a component disabled and enabled again during a pass has its live entry here, while
    // the old one in entries_ is a tombstone. The returned pointer holds good just until either
    // vector next changes.
    for (Entry& entry : pending_) {
        if (entry.component == component) return &entry;
    }
    // A component disabled and enabled again between passes leaves a tombstone of the same key.
    const Entry key{order, sequence, nullptr, nullptr};
    const auto [first, last] = std::equal_range(entries_.begin(), entries_.end(), key, [](const Entry& a, const Entry& b) {
        return Before(a.order, a.sequence, b.order, b.sequence);
    });
    for (auto it = first; it != last; ++it) {
        if (it->component == component) return &*it;
    }
    return nullptr;
}

void HookList::Remove(const Component* const component, const int order, const int32_t sequence) {
    Entry* const entry = Find(component, order, sequence);
    if (entry == nullptr) return;
    // Find can return a pointer into either vector, and this range test tells which. A pending
    // entry can be erased on the spot, since passes do not walk pending_.
    if (entry >= pending_.data() && entry < pending_.data() + pending_.size()) {
        pending_.erase(pending_.begin() + (entry - pending_.data()));
        return;
    }
    // Order and sequence stay in place, so the list remains sorted, and no entry moves under a
    // pass that is running.
    entry->component = entry->due = nullptr;  // swept before the next pass
    ++tombstones_;
}

// A component without an entry is left alone, so a call after its removal does no harm. Turning a
// hook off keeps its place in the order for when it becomes due again.
void HookList::SetDue(const Component* const component, const int order, const int32_t sequence, const bool due) {
    if (Entry* const entry = Find(component, order, sequence)) entry->due = due ? entry->component : nullptr;
}

void HookList::Settle() {
    // A pass is still walking the entries, so the sweep and the merge must wait for a call made
    // after it ends.
    if (running_ > 0) return;
    if (tombstones_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        tombstones_ = 0;
    }
    for (const Entry& entry : pending_) Insert(entry);
    pending_.clear();
}

void HookList::Clear() {
    entries_.clear();
    pending_.clear();
    tombstones_ = 0;
}

}  // namespace Detail

// ---- [GameObject]

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then the components (members) go.
    if (transform_ != nullptr) {
        // The list is moved out first, so whatever the deletions do to children_ cannot disturb
        // the loop. Deleting a child runs this same destructor, which takes the rest of the branch
        // with it.
        const std::vector<Transform*> children = std::move(transform_->children_);
        for (Transform* const child : children) delete child->GetGameObject();
    }
}

// Builds an object with a Transform and links it under the parent or as a scene root. The caller
// gets a plain pointer and does not own it: the tree frees it, through DestroyTree or the parent's
// destructor. The active flag is set directly, without ActivateTree, because there is no component
// yet whose hooks would have to run.
GameObject* GameObject::Create(std::string name, GameObject* const parent) {
    auto& world = Detail::World();
    auto* const object = new GameObject(std::move(name));
    object->Attach(std::make_unique<Transform>(), 0, 0);  // not active yet: no hooks
    // The Transform has just been attached as the first component, so front() is known to be one
    // and the static cast holds.
    object->transform_ = static_cast<Transform*>(object->components_.front().get());
    // A staged object counts as held, so components attached to it get no Awake until EndStaging
    // releases it.
    if (world.stagingDepth > 0) {
        object->staged_ = true;
        world.staged.emplace_back(object);
    }
    // A parent that is being torn down takes no new children. Its object list is already gathered,
    // so the newcomer becomes a root instead.
    if (parent != nullptr && !ObjectAccess::TearingDown(*parent)) {
        parent->transform_->children_.push_back(object->transform_);
        object->transform_->parent_ = parent->transform_;
        object->sceneId_ = parent->sceneId_;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        // The scene under construction goes first; if its id matches none, the active scene is
        // used.
        Detail::SceneData* scene = Detail::FindScene(world.buildingSceneId);
        if (scene == nullptr) scene = &Detail::ActiveScene();
        ObjectAccess::AttachAsRoot(object, *scene);
        object->activeInHierarchy_ = true;
    }
    return object;
}

void GameObject::SetLayer(const int layer) {
    if (layer < 0 || layer > 31) {
        Log::ErrorFormat("Layer {0} is out of range: layers are 0 to 31.", layer);
        return;
    }
    layer_ = layer;
}

GameObject* GameObject::Parent() const {
    return transform_->parent_ != nullptr ? transform_->parent_->GetGameObject() : nullptr;
}

Scene GameObject::GetScene() const { return ObjectAccess::MakeScene(sceneId_); }

// Sets the object's own flag, then works out the effect on the hierarchy. Under an inactive parent
// the own flag changes, but activeInHierarchy_ stays false and no hook runs.
void GameObject::SetActive(const bool active) {
    if (activeSelf_ == active || ObjectAccess::TearingDown(*this)) return;
    activeSelf_ = active;
    const GameObject* const parent = Parent();
    ObjectAccess::SetActiveInHierarchy(this, parent == nullptr || parent->activeInHierarchy_);
}

// Takes ownership of the component and, on an active object that is not held, runs Awake and
// OnEnable before returning. Otherwise ActivateTree wakes it later.
void GameObject::Attach(std::unique_ptr<Component> component, const uint8_t hooks, const int executionOrder) {
    Component* const raw = component.get();
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    raw->executionOrder_ = executionOrder;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_ || ObjectAccess::IsHeld(this) || ObjectAccess::TearingDown(*this)) return;
    // Awake may destroy the component or its whole object, so raw must not be touched afterwards
    // until this handle says that it still exists.
    const Ref<Component> alive(raw);
    // Set before the call, so an ActivateTree triggered from inside Awake does not wake the
    // component a second time. Such a nested call may also enable it, which is why enabledNow_ is
    // tested below.
    raw->awoken_ = true;
    raw->Awake();
    if (alive && raw->enabled_ && !raw->enabledNow_ && activeInHierarchy_) ObjectAccess::EnableComponent(raw);
}

// Goes depth first, an object's own components before its children, and stops at the first visit
// that returns true. When inactive objects are excluded, an inactive one cuts off its whole
// branch.
bool GameObject::VisitTreeImpl(const bool includeInactive, bool (*visit)(void*, Component*), void* context) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    for (const auto& component : components_) {
        if (!component->destroyed_ && visit(context, component.get())) return true;
    }
    for (const Transform* const child : transform_->children_) {
        if (child->GetGameObject()->VisitTreeImpl(includeInactive, visit, context)) return true;
    }
    return false;
}

// ---- [Activation]

namespace {

// Lists parents before their children, which gives the hooks run from these lists the same order.
void CollectObjects(GameObject* const root, const bool activeOnly, std::vector<GameObject*>& out) {
    if (activeOnly && !root->ActiveInHierarchy()) return;
    out.push_back(root);
    const Transform* const t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) CollectObjects(t->GetChild(i)->GetGameObject(), activeOnly, out);
}

// Returns handles because the hooks run over the list may destroy components further along. It is
// a snapshot: a component added meanwhile is not in it, and Attach sees to that one.
std::vector<Ref<Component>> CollectComponents(GameObject* const root, const bool activeOnly) {
    std::vector<GameObject*> objects;
    CollectObjects(root, activeOnly, objects);
    std::vector<Ref<Component>> components;
    for (const GameObject* const object : objects) {
        for (int i = 0; i < object->ComponentCount(); ++i) components.emplace_back(object->GetComponentAt(i));
    }
    return components;
}

void SetFlags(GameObject* const root, const bool parentActive, std::vector<GameObject*>& changed);

}  // namespace

// Enters the component in its hook lists before OnEnable, so that if OnEnable leads to
// DisableComponent, the entries are there to be removed. Until the component has started they are
// added as not due.
void ObjectAccess::EnableComponent(Component* const c) {
    auto& world = Detail::World();
    c->enabledNow_ = true;
    // Together with executionOrder_ this is the key of the list entries. Removal and SetDue search
    // by the same key, so executionOrder_ must not change while the component is enabled.
    const int32_t seq = c->GetInstanceID();
    // Its hooks are due once it has started (FlushStarts tells the lists), unless idle.
    const bool started = c->started_;
    if (c->hooks_ & kHookUpdate) world.updates.Add(c, c->executionOrder_, seq, started && !(c->hooks_ & kIdleUpdate));
    if (c->hooks_ & kHookLateUpdate) {
        world.lateUpdates.Add(c, c->executionOrder_, seq, started && !(c->hooks_ & kIdleLateUpdate));
    }
    if (c->hooks_ & kHookFixedUpdate) {
        world.fixedUpdates.Add(c, c->executionOrder_, seq, started && !(c->hooks_ & kIdleFixedUpdate));
    }
    if (!c->started_) {
        if (c->hooks_ == 0) {
            c->started_ = true;  // nothing to start and nothing per frame
        } else if (!c->startQueued_) {
            // The flag prevents a second queue entry when the component is disabled and enabled
            // again before the queue is flushed.
            c->startQueued_ = true;
            world.startQueue.emplace_back(c);
        }
    }
    c->OnEnable();
}

// Leaves the hook lists before OnDisable runs. A waiting entry in the start queue stays there, and
// FlushStarts passes over it if the component is still disabled by then.
void ObjectAccess::DisableComponent(Component* const c) {
    auto& world = Detail::World();
    c->enabledNow_ = false;
    const int32_t seq = c->GetInstanceID();
    if (c->hooks_ & kHookUpdate) world.updates.Remove(c, c->executionOrder_, seq);
    if (c->hooks_ & kHookLateUpdate) world.lateUpdates.Remove(c, c->executionOrder_, seq);
    if (c->hooks_ & kHookFixedUpdate) world.fixedUpdates.Remove(c, c->executionOrder_, seq);
    c->OnDisable();
}

// Two passes, so the components gathered here have had their Awake before the first OnEnable of
// this call, and an OnEnable can rely on its neighbours being set up. Awake runs once in a
// component's life; on later activations just the second pass has work to do.
void ObjectAccess::ActivateTree(GameObject* const root) {
    if (IsHeld(root) || !root->activeInHierarchy_) return;
    const std::vector<Ref<Component>> components = CollectComponents(root, true);
    for (const Ref<Component>& ref : components) {  // pass 1: Awake
        Component* const c = ref.Get();
        // The state is read again for each component, because an Awake earlier in the loop may
        // have destroyed it or deactivated its object.
        if (c == nullptr || c->awoken_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (const Ref<Component>& ref : components) {  // pass 2: OnEnable
        Component* const c = ref.Get();
        if (c == nullptr || !c->awoken_ || c->destroyed_ || !c->enabled_ || c->enabledNow_) continue;
        if (!c->gameObject_->activeInHierarchy_ || TearingDown(*c)) continue;
        EnableComponent(c);
    }
}

void ObjectAccess::DeactivateTree(GameObject* const root) {
    // Inactive objects are included because SetFlags has already cleared the flags; an active-only
    // walk would stop at the root and find nothing.
    const std::vector<Ref<Component>> components = CollectComponents(root, false);
    for (const Ref<Component>& ref : components) {
        Component* const c = ref.Get();
        // An earlier OnDisable may have switched the object back on, in which case the component
        // stays enabled.
        if (c != nullptr && c->enabledNow_ && !c->gameObject_->activeInHierarchy_) DisableComponent(c);
    }
    // Runs after all the OnDisable calls, so routines begun in one of them are stopped as well.
    for (const Ref<Component>& ref : components) {
        Component* const c = ref.Get();
        if (c != nullptr && !c->gameObject_->activeInHierarchy_) StopRoutinesOf(c);
    }
}

namespace {
void SetFlags(GameObject* const root, const bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && root->ActiveSelf();
    // An unchanged object ends the descent, since nothing below it can change either. Take a child
    // switched off by itself: when its parent comes on, the child was false and remains false, and
    // its branch is skipped.
    if (now == root->ActiveInHierarchy()) return;
    changed.push_back(root);
    ObjectAccess::SetActiveFlag(root, now);
    const Transform* const t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) SetFlags(t->GetChild(i)->GetGameObject(), now, changed);
}
}  // namespace

void ObjectAccess::SetActiveFlag(GameObject* const object, const bool active) { object->activeInHierarchy_ = active; }

// The flags of the whole tree are settled before any hook runs, so hooks see the final state and
// not one that is half updated.
void ObjectAccess::SetActiveInHierarchy(GameObject* const root, const bool parentActive) {
    std::vector<GameObject*> changed;
    SetFlags(root, parentActive, changed);
    if (changed.empty()) return;
    if (root->activeInHierarchy_) {
        ActivateTree(root);
    } else {
        DeactivateTree(root);
    }
}

// ---- [Staging]

bool ObjectAccess::IsHeld(const GameObject* object) {
    // A staged ancestor holds the whole branch, so the walk goes up from the object itself to its
    // root.
    for (; object != nullptr; object = object->Parent()) {
        if (object->staged_) return true;
    }
    return false;
}

void ObjectAccess::BeginStaging() { ++Detail::World().stagingDepth; }

// Stagings nest, and just the outermost end releases the objects. They then wake from the top
// down, as if the finished tree had been switched on in one step.
void ObjectAccess::EndStaging() {
    auto& world = Detail::World();
    if (--world.stagingDepth > 0) return;
    // The list is taken over first, so hooks that begin a staging of their own fill a new one and
    // do not touch this loop.
    const std::vector<Ref<GameObject>> staged = std::move(world.staged);
    world.staged.clear();
    std::vector<Ref<GameObject>> tops;
    for (const Ref<GameObject>& ref : staged) {
        const GameObject* const object = ref.Get();
        if (object == nullptr) continue;
        const GameObject* const parent = object->Parent();
        // Picks the objects whose activation covers the rest: with A staged and B staged beneath
        // it, A alone is a top and ActivateTree reaches B through it. The test reads staged_ on
        // the parent, so it must come before the loop that clears those flags.
        if (parent == nullptr || !parent->staged_) tops.push_back(ref);
    }
    for (const Ref<GameObject>& ref : staged) {
        if (GameObject* const object = ref.Get()) object->staged_ = false;
    }
    for (const Ref<GameObject>& ref : tops) {
        if (GameObject* const top = ref.Get()) ActivateTree(top);
    }
}

// ---- [Destruction]

void Destroy(Object* const object, const float delaySeconds) {
    // A repeated call for an object that is already queued ends here, so it enters destroyQueue
    // once.
    if (object == nullptr || !object->IsAlive() || object->IsDestroying() || ObjectAccess::TearingDown(*object)) return;
    auto& world = Detail::World();
    if (delaySeconds > 0.0f) {
        // The object is not marked as destroying yet, so it can still be destroyed sooner; its
        // handle here then reads empty and the entry is dropped. At time 10 with a delay of 2.5 it
        // falls due at 12.5.
        world.delayedDestroys.push_back({Ref<Object>(object), world.time.time + delaySeconds});
        return;
    }
    ObjectAccess::MarkDestroying(*object);
    world.destroyQueue.emplace_back(object);
}

// Accepts an object that Destroy has already queued. The handle left in the queue then reads empty
// and is passed over.
void DestroyImmediate(Object* const object) {
    if (object == nullptr || !object->IsAlive() || ObjectAccess::TearingDown(*object)) return;
    ObjectAccess::DestroyNow(object);
}

void ObjectAccess::MarkDestroying(Object& object) { object.destroying_ = true; }

void ObjectAccess::DestroyNow(Object* const object) {
    if (auto* const go = dynamic_cast<GameObject*>(object)) {
        DestroyTree(go);
    } else if (auto* const c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    }
}

// Ends a whole branch in fixed steps: mark, disable, stop routines, OnDestroy, unlink, clear the
// handles, free. The objects stay in memory through all the hooks, so an OnDisable or OnDestroy
// can still reach its neighbours.
void ObjectAccess::DestroyTree(GameObject* const root) {
    if (TearingDown(*root) || !root->IsAlive()) return;
    std::vector<GameObject*> objects;
    CollectObjects(root, false, objects);
    for (GameObject* const o : objects) {
        // The marks go on the whole branch before any hook runs. Destroy, DestroyImmediate and
        // SetActive ignore marked objects, so hooks cannot use them to free or reactivate anything
        // that the raw pointers in this list refer to.
        o->tearingDown_ = true;
        for (const auto& c : o->components_) c->tearingDown_ = true;
    }
    const std::vector<Ref<Component>> components = CollectComponents(root, false);
    for (const Ref<Component>& ref : components) {
        if (Component* const c = ref.Get(); c != nullptr && c->enabledNow_) DisableComponent(c);
    }
    for (const Ref<Component>& ref : components) {
        if (Component* const c = ref.Get()) StopRoutinesOf(c);
    }
    for (const Ref<Component>& ref : components) {
        Component* const c = ref.Get();
        // A component that never had its Awake gets no OnDestroy either.
        if (c == nullptr || !c->awoken_ || c->destroyed_) continue;
        c->destroyed_ = true;
        c->OnDestroy();
    }
    // Removes the last link from the living tree, so neither the parent's children nor the scene's
    // roots keep a pointer to freed memory.
    DetachFromParentOrScene(root);
    // Every handle to the tree reads absent at once, then the memory goes.
    for (GameObject* const o : objects) {
        for (const auto& c : o->components_) c->life_->object = nullptr;
        o->life_->object = nullptr;
    }
    // Frees the descendants too, through the destructor's loop over the children.
    delete root;
}

// Follows the order of DestroyTree for a single component, while its object lives on.
void ObjectAccess::DestroyComponent(Component* const c) {
    if (TearingDown(*c) || !c->IsAlive()) return;
    if (dynamic_cast<Transform*>(c) != nullptr) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object instead.");
        return;
    }
    c->tearingDown_ = true;
    if (c->enabledNow_) DisableComponent(c);
    StopRoutinesOf(c);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    // Handles must read absent before the erase below, which frees the component through its
    // unique_ptr. After that, c must not be used.
    c->life_->object = nullptr;
    auto& list = c->gameObject_->components_;
    const auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void ObjectAccess::ProcessDestroyQueue() {
    auto& world = Detail::World();
    // Walks by index because an OnDestroy may call Destroy and lengthen the queue; objects added
    // that way are handled in this same loop.
    for (std::size_t i = 0; i < world.destroyQueue.size(); ++i) {
        // A copy, since growth of the queue during DestroyNow could move the stored handle.
        const Ref<Object> ref = world.destroyQueue[i];
        if (Object* const object = ref.Get()) DestroyNow(object);
    }
    world.destroyQueue.clear();
    if (world.delayedDestroys.empty()) return;
    // Due objects are gathered first and destroyed after the erase, because their hooks may add
    // new delayed entries, which must not happen while erase_if is walking the vector.
    std::vector<Ref<Object>> due;
    std::erase_if(world.delayedDestroys, [&](const Detail::DelayedDestroy& d) {
        if (!d.object) return true;
        // The small margin absorbs rounding in the time sum: an entry due at 12.5 goes when the
        // clock reads 12.49999995, not one call later.
        if (d.at > world.time.time + 1e-7) return false;
        due.push_back(d.object);
        return true;
    });
    for (const Ref<Object>& ref : due) {
        if (Object* const object = ref.Get()) DestroyNow(object);
    }
}

// An object is linked either in its parent's children or in its scene's roots, never in both by
// this code. Afterwards it is in neither, so the caller must attach it again or delete it.
// sceneId_ keeps its old value until then.
void ObjectAccess::DetachFromParentOrScene(GameObject* const object) {
    Transform* const t = object->transform_;
    t->MarkWorldStale();  // its world pose no longer follows the old parent
    if (t->parent_ != nullptr) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    } else if (Detail::SceneData* const scene = Detail::FindScene(object->sceneId_)) {
        std::erase(scene->roots, object);
    }
}

void ObjectAccess::AttachAsRoot(GameObject* const object, Detail::SceneData& scene) {
    scene.roots.push_back(object);
    SetSceneOfTree(object, scene.id);
}

// The objects store the scene id separately, so a move has to rewrite it down the whole branch.
void ObjectAccess::SetSceneOfTree(GameObject* const root, const int sceneId) {
    root->sceneId_ = sceneId;
    for (const Transform* const child : root->transform_->children_) SetSceneOfTree(child->GetGameObject(), sceneId);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    while (object->Parent() != nullptr) object = object->Parent();
    // The loop above has climbed to the root, so the whole tree moves and not just the object
    // passed in. A child cannot be in another scene than its parent.
    Detail::SceneData& persistent = Detail::PersistentScene();
    if (object->GetScene().Handle() == persistent.id) return;
    ObjectAccess::DetachFromParentOrScene(object);
    ObjectAccess::AttachAsRoot(object, persistent);
}

// ---- [Per-frame]

void ObjectAccess::FlushStarts() {
    auto& queue = Detail::World().startQueue;
    // Walks by index because a Start may enable further components, which join the end of the
    // queue and start in this same flush.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Component* const c = queue[i].Get();
        if (c == nullptr) continue;
        // Cleared even when the component is skipped: one that was disabled before its turn must
        // be able to queue again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledNow_) continue;
        c->started_ = true;
        // Enabled, so in the lists of its hooks: they are due from now on, unless idle.
        auto& world = Detail::World();
        const int32_t seq = c->GetInstanceID();
        if (c->hooks_ & kHookUpdate) world.updates.SetDue(c, c->executionOrder_, seq, !(c->hooks_ & kIdleUpdate));
        if (c->hooks_ & kHookLateUpdate) {
            world.lateUpdates.SetDue(c, c->executionOrder_, seq, !(c->hooks_ & kIdleLateUpdate));
        }
        if (c->hooks_ & kHookFixedUpdate) {
            world.fixedUpdates.SetDue(c, c->executionOrder_, seq, !(c->hooks_ & kIdleFixedUpdate));
        }
        // Comes last because Start may destroy the component, and nothing here may touch c after
        // that.
        c->Start();
    }
    queue.clear();
}

// The lists step over hooks not yet started or idle themselves (HookList).
void ObjectAccess::RunFixedUpdates() {
    Detail::World().fixedUpdates.Run([](Component* const c) { c->FixedUpdate(); });
}

void ObjectAccess::RunUpdates() {
    Detail::World().updates.Run([](Component* const c) { c->Update(); });
}

void ObjectAccess::RunLateUpdates() {
    Detail::World().lateUpdates.Run([](Component* const c) { c->LateUpdate(); });
}

// The component keeps the flag, for the entry it is given when it is next enabled; while it
// is enabled, its entry in the hook's list is told at once.
void ObjectAccess::SetHookIdle(Component& component, const PerFrameHook hook, const bool idle) {
    const bool fixed = hook == PerFrameHook::FixedUpdate;
    const bool update = hook == PerFrameHook::Update;
    const uint8_t has = fixed ? kHookFixedUpdate : update ? kHookUpdate : kHookLateUpdate;
    if (!(component.hooks_ & has)) return;  // not in that list: nothing to skip
    const uint8_t flag = fixed ? kIdleFixedUpdate : update ? kIdleUpdate : kIdleLateUpdate;
    component.hooks_ = static_cast<uint8_t>(idle ? component.hooks_ | flag : component.hooks_ & ~flag);
    if (!component.enabledNow_) return;
    auto& world = Detail::World();
    Detail::HookList& list = fixed ? world.fixedUpdates : update ? world.updates : world.lateUpdates;
    // A component that has not started stays not due even when idle is lifted; FlushStarts makes
    // it due later from the flag stored above.
    list.SetDue(&component, component.executionOrder_, component.GetInstanceID(), component.started_ && !idle);
}

void SetHookIdle(Component& component, const PerFrameHook hook, const bool idle) {
    ObjectAccess::SetHookIdle(component, hook, idle);
}

// ---- [Find]

namespace Detail {

// Visits the loaded scenes in order and the persistent scene last, and returns true as soon as a
// visit does. The callback is a plain function pointer, so callers pass their state through
// context.
bool VisitRoots(bool (*visit)(void*, GameObject*), void* const context) {
    auto& world = World();
    for (std::size_t s = 0; s < world.scenes.size(); ++s) {
        const auto& roots = world.scenes[s]->roots;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (visit(context, roots[i])) return true;
        }
    }
    if (world.persistentScene) {
        for (GameObject* const root : world.persistentScene->roots) {
            if (visit(context, root)) return true;
        }
    }
    return false;
}

}  // namespace Detail

namespace {

// Returns the first match in depth-first order, the object before its children. An inactive object
// hides its whole branch, even children whose own flag is on.
template <class F>
GameObject* FindActive(GameObject* const object, const F& match) {
    if (!object->ActiveInHierarchy()) return nullptr;
    if (match(object)) return object;
    const Transform* const t = object->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (GameObject* const found = FindActive(t->GetChild(i)->GetGameObject(), match)) return found;
    }
    return nullptr;
}

template <class F>
GameObject* FindInScenes(const F& match) {
    // The lambda must capture nothing to convert to a function pointer, so the predicate goes in
    // and the result comes out through this struct.
    struct Search { const F* match; GameObject* found = nullptr; } search{&match};
    Detail::VisitRoots([](void* context, GameObject* root) {
        auto& s = *static_cast<Search*>(context);
        s.found = FindActive(root, *s.match);
        return s.found != nullptr;
    }, &search);
    return search.found;
}

}  // namespace

// A plain name is looked for at any depth, while a text with a slash is a path that starts at a
// root. For /Stadium/Pitch/Ball the root name is Stadium and the rest is Pitch/Ball; for /Stadium
// the rest is empty and the root itself is the answer.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) {
        return FindInScenes([nameOrPath](const GameObject* o) { return o->Name() == nameOrPath; });
    }
    while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    struct Search { std::string_view rootName, rest; GameObject* found = nullptr; } search{rootName, rest};
    Detail::VisitRoots([](void* context, GameObject* root) {
        auto& s = *static_cast<Search*>(context);
        if (root->Name() != s.rootName) return false;
        const Transform* const t = s.rest.empty() ? root->GetTransform() : root->GetTransform()->Find(s.rest);
        // Roots may share a name, so a root without this path, or with an inactive object at its
        // end, does not end the search.
        if (t == nullptr || !t->GetGameObject()->ActiveInHierarchy()) return false;
        s.found = t->GetGameObject();
        return true;
    }, &search);
    return search.found;
}

GameObject* GameObject::FindWithTag(const std::string_view tag) {
    return FindInScenes([tag](const GameObject* o) { return o->CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string_view tag) {
    std::vector<GameObject*> found;
    // The predicate always returns false, so the walk never stops early and goes through all the
    // active objects, collecting on the way.
    FindInScenes([&](GameObject* const o) {
        if (o->CompareTag(tag)) found.push_back(o);
        return false;
    });
    return found;
}

}  // namespace Engine
