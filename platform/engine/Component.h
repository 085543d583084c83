#pragma once
// Engine::Component: the base of every behaviour attached to a GameObject.
//
// Derive, override the hooks you need, attach with GameObject::AddComponent<T>(args...):
//
//   class Spinner : public Engine::Component {
//   public:
//       void Update() override { GetTransform()->Rotate(0, 90 * Engine::Time::DeltaTime(), 0); }
//   };
//   Spinner* spinner = Engine::GameObject::Create("Wheel")->AddComponent<Spinner>();
//
// Hooks (called by the engine only):
//   Awake      once, when the component first exists on an object active in the hierarchy
//              (deferred while the object is inactive, or while a template is being built)
//   OnEnable   each time it becomes active and enabled (right after Awake the first time)
//   Start      once, before its first Update/FixedUpdate, at the next update (or fixed) phase
//   FixedUpdate, Update, LateUpdate   while active and enabled and started, in the order of the
//              execution-order table (ExecutionOrder.h), ties in creation order
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  when destroyed, if it was ever awoken
// Only overridden per-frame hooks cost anything: AddComponent records which ones a type has.
//
// Routines started on a component run until they end, are stopped, or the component's
// object is deactivated or destroyed; disabling the component alone does not stop them.
//
// "Active and enabled" = the object is active in the hierarchy and the component enabled.
// A constructor runs before the component is attached: leave the object alone until Awake.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    // Defined with GameObject (inline).
    inline Transform* GetTransform() const;

    // The object's name and tag.
    const std::string& Name() const;
    void SetName(std::string name);
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Look-ups from this component's object (see GameObject for the rules).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Step routines. The first step runs inside StartRoutine; a routine that ends without
    // yielding returns a handle that is already finished. Starting on an object that is not
    // active in the hierarchy logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Hooks, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend struct ObjectAccess;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    int executionOrder_ = 0;
    uint8_t hooks_ = 0;         // ComponentHook bits: the hooks the type overrides, and which are idle
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledNow_ = false;   // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;    // OnDestroy ran or is running
    int32_t routineCount_ = 0;  // routines owned, so deactivation skips owners without any
};

}  // namespace Engine

// The look-up templates above are defined with GameObject.
#include "engine/GameObject.h"
