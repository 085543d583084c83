#pragma once
// ObjectPool<T>: the base of pooled-object components. It keeps no pool: every
// TakeObject makes a new copy of ObjectToInstance and ReturnObject does nothing, so
// derived pools behave exactly as if each object were made afresh.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace RugbyBase {

template <class T>
class ObjectPool : public Engine::Component {
public:
    Engine::ObjectTemplate<T> ObjectToInstance;
    int PoolSize = 2;
    bool SetupPoolOnAwake = true;

    void Awake() override {
        if (SetupPoolOnAwake && !_availableObjects) InitialisePool();
    }

    // A new copy of ObjectToInstance (null when the template is empty).
    T* TakeObject() { return ObjectToInstance.Instantiate(); }
    void ReturnObject(T* /*obj*/) {}

    void InitialisePool() {}
    void PopulatePool() {}

protected:
    virtual void OnObjectInstantiated(T* /*obj*/) {}
    virtual void OnObjectTaken(T* /*obj*/) {}
    virtual void OnObjectReturned(T* /*obj*/) {}

    // Never created: the pool stores nothing.
    std::unique_ptr<std::vector<Engine::Ref<T>>> _availableObjects;
};

}  // namespace RugbyBase
