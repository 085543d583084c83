#pragma once
// Engine::GameObject: a scene object with a name, tag, layer, active flag, a Transform
// (parent and children) and typed components.
//
//   GameObject* ball = GameObject::Create("Ball");               // in the active scene
//   GameObject* spot = GameObject::Create("Spot", ball);         // a child of ball
//   auto* body = ball->AddComponent<Rigidbody>();
//   ball->SetActive(false);                                      // OnDisable, routines stop
//   Engine::Destroy(ball);                                       // end of frame, children too
//
// Ownership: a scene owns its root objects, an object owns its components and children.
// Keep references in Engine::Ref<T>; raw pointers only for the moment.
//
// Activation (SetActive, instantiation, scene load). When objects become active in the
// hierarchy, the engine walks the affected tree depth first, parent before children,
// children in sibling order, components in the order they were added, in two passes:
//   1. Awake of every component not yet awoken (enabled or not);
//   2. OnEnable of every enabled component.
// Start follows at the next update (or fixed) phase, before the component's first call.
// Deactivation walks the same order and calls OnDisable on every component that was
// active and enabled, then stops the routines owned by components of the tree.
// An object created or parented under an inactive parent runs no hooks until it becomes
// active in the hierarchy. A component added to an inactive object is not awoken until then.
//
// Destruction: Destroy() takes effect at the end of the frame (the end of the next frame
// when called between frames); DestroyImmediate() at once. The tree is walked as above:
// OnDisable where due, then OnDestroy on every component that was awoken; then every
// Ref to the object, its components and its children reads absent. Destroying something
// already destroyed (or already marked) does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ExecutionOrder.h"
#include "engine/Ref.h"

namespace Engine {

class Scene;

// Which per-frame hooks a component type overrides (the low bits), and which of those it
// has marked idle (SetHookIdle): an idle hook stays in its list, so the order never
// changes; while the component is enabled, its entry in the list knows whether it is due.
enum ComponentHook : uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
    kHookStart = 8,
    kIdleFixedUpdate = 16,
    kIdleUpdate = 32,
    kIdleLateUpdate = 64,
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object with a Transform. With a parent it becomes its last child
    // (local pose identity); otherwise a root of the scene objects are created in
    // (the active scene, or the scene being built by a load or a template).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string_view tag) const { return tag_ == tag; }
    // 0..31; other values are refused with an error.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    GameObject* Parent() const;
    Scene GetScene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* const raw = component.get();
        Attach(std::move(component), HooksOf<T>(), ExecutionOrder::Of<T>());
        return raw;
    }

    // The first component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->destroyed_) continue;
            if (T* const t = dynamic_cast<T*>(component.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (component->destroyed_) continue;
            if (T* const t = dynamic_cast<T*>(component.get())) found.push_back(t);
        }
        return found;
    }
    // This object first, then its descendants depth first; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(const bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
        return found;
    }
    // Every T under this object (itself included), depth first; active ones only unless asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(const bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(includeInactive, [&](Component* c) {
            if (T* const t = dynamic_cast<T*>(c)) found.push_back(t);
            return false;
        });
        return found;
    }
    // This object first, then its parents upwards; inactive ones only on request.
    template <class T>
    T* GetComponentInParent(const bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* const t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Every component on this object, in the order added.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const { return components_[static_cast<std::size_t>(index)].get(); }

    // An active object by name, or by slash path from a root ("Stadium/Pitch/Posts"),
    // in every loaded scene; null when none.
    static GameObject* Find(std::string_view nameOrPath);
    // The first active object with the tag, or null; every active object with it.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Visits the components of this tree depth first (this object first) until `visit`
    // returns true; inactive objects only when asked. Components being destroyed are skipped.
    template <class F>
    void VisitTree(const bool includeInactive, F&& visit) const {
        auto thunk = [](void* context, Component* c) { return (*static_cast<std::remove_reference_t<F>*>(context))(c); };
        VisitTreeImpl(includeInactive, thunk, &visit);
    }

private:
    friend struct ObjectAccess;
    friend class Component;
    friend class Transform;
    GameObject(std::string name);

    template <class T>
    static uint8_t HooksOf() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) hooks |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) hooks |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) hooks |= kHookStart;
        return hooks;
    }
    void Attach(std::unique_ptr<Component> component, uint8_t hooks, int executionOrder);
    bool VisitTreeImpl(bool includeInactive, bool (*visit)(void*, Component*), void* context) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool staged_ = false;  // built by a template or scene load whose hooks have not run yet
    int sceneId_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at the end of the frame (deferred), after `delaySeconds` of game time when given.
void Destroy(Object* object, float delaySeconds = 0.0f);
template <class T>
void Destroy(const Ref<T>& object, const float delaySeconds = 0.0f) { Destroy(static_cast<Object*>(object.Get()), delaySeconds); }
// Destroys at once. Not for an object whose own hook is running further up the stack.
void DestroyImmediate(Object* object);
template <class T>
void DestroyImmediate(const Ref<T>& object) { DestroyImmediate(static_cast<Object*>(object.Get())); }
// Keeps a root object (or the root of the given object's tree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

namespace Detail {
// Visits every root object of every loaded scene, scenes in load order.
bool VisitRoots(bool (*visit)(void*, GameObject*), void* context);
}  // namespace Detail

// The first component of type T on any object in the loaded scenes (depth first, scenes
// in load order); inactive objects only when asked.
template <class T>
T* FindObjectOfType(const bool includeInactive = false) {
    struct Search { bool includeInactive; T* found = nullptr; } search{includeInactive};
    Detail::VisitRoots([](void* context, GameObject* root) {
        auto& s = *static_cast<Search*>(context);
        s.found = root->GetComponentInChildren<T>(s.includeInactive);
        return s.found != nullptr;
    }, &search);
    return search.found;
}
template <class T>
std::vector<T*> FindObjectsOfType(const bool includeInactive = false) {
    struct Search { bool includeInactive; std::vector<T*> found; } search{includeInactive, {}};
    Detail::VisitRoots([](void* context, GameObject* root) {
        auto& s = *static_cast<Search*>(context);
        for (T* const t : root->GetComponentsInChildren<T>(s.includeInactive)) s.found.push_back(t);
        return false;
    }, &search);
    return search.found;
}

// ---- [Component look-ups, declared in Component.h]
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(const bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(const bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
// Inline: the hot paths ask it many times a frame.
inline Transform* Component::GetTransform() const { return gameObject_->GetTransform(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(const bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine

#include "engine/Scene.h"
#include "engine/Transform.h"
