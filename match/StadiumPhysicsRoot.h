#pragma once
// StadiumPhysicsRoot: the component at the single root object of every stadium scene. It
// finds the stadium's pitch, holds the director built in the stadium, and scales the
// stadium's physics space (and the global gravity with it) while it is active.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace Engine {
class Transform;
}

namespace RugbyBase {

class Director;
class Pitch;

class StadiumPhysicsRoot : public Engine::Component {
public:
    // Fields, in declaration order.
    float PhysicsScale = 1.0f;
    Engine::Ref<RugbyBase::Pitch> Pitch;
    Engine::Ref<RugbyBase::Director> Director;

    // The last enabled root; absent once its stadium is unloaded.
    static StadiumPhysicsRoot* Instance() { return _instance->Get(); }
    static Engine::Transform* InstanceTransform();
    // Where this world keeps its last enabled root. The place lasts as long as the world (a
    // reset or a root enabled later writes into it), so a reader of one world may keep it.
    static const Engine::Ref<StadiumPhysicsRoot>& InstanceSlot() { return *_instance; }
    // The last enabled root's scale; 1 without one (the ball keeps InstanceSlot instead).
    static float InstancePhysicsScale() {
        const StadiumPhysicsRoot* const root = Instance();
        return root ? root->PhysicsScale : 1.0f;
    }

    bool IsActive() const { return _active; }
    // Marks the root active (the stadium loader calls it once the scene is loaded) and
    // applies the physics scale when the root is enabled.
    void Activate();
    // The scale and gravity change is applied exactly once per enable and undone on
    // disable, so gravity is back at its start value after every match.
    bool ScaleApplied() const { return _scaleApplied; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyScale();
    void UndoScale();

    bool _active = false;
    bool _scaleApplied = false;
    static inline Engine::WorldLocal<Engine::Ref<StadiumPhysicsRoot>> _instance;
};

}  // namespace RugbyBase
