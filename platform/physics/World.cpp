// The physics world on Bullet.
//
// Sections:
//   [SLOTS]     our record of every registered collider and body
//   [BOXES]     Bullet's world, less the per-step box work of static objects that stand still
//               and the islands and solver of a step in which nothing moves under forces
//   [BUILD]     Bullet shapes and objects made from the slots, rebuilt on structural change
//   [FILTER]    the layer matrix and the pair rules (no static pairs, no solid pairs without
//               a dynamic body, never a body against its own colliders)
//   [STEP]      pushing transforms, velocities and forces in; integrating; writing back
//   [CONTACTS]  enter / stay / exit from the step's manifolds, delivered after the step
//   [QUERIES]   ray casts
//
// Conventions kept here rather than left to Bullet: Bullet's damping stays off (angular
// drag is ours, linear drag is the game's own air model); friction and restitution of a
// contact are the averages of the two sides; positions and vectors map 1:1 onto Bullet's
// (the cross products and rotations have the same component formulas in either
// handedness). A steady step allocates nothing: pair lists and event lists are reused.
#include "physics/World.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PoseChanges.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "physics/BroadphaseBox.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"

namespace Engine::Physics {

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

bool SamePose(const Vector3& a, const Vector3& b) { return a.Equals(b); }
bool SamePose(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// A solid contact counts while its nearest points are within this distance.
constexpr float kTouchDistance = 0.01f;
// A kinematic body moving further than this in one step was placed, not moved.
constexpr float kTeleportDistance = 1.0f;
// The most pairs whose room is made as the world is built: a world of many bodies grows its
// lists beyond this in play instead of reserving for every conceivable pair.
constexpr std::size_t kMostReservedPairs = 1024;

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// ---- [trigger overlap geometry: shapes as a core (point, segment or box) and a radius]

struct Core {
    bool box = false;
    btVector3 a;          // segment ends in world space (a == b for a point)
    btVector3 b;
    btTransform boxInverse;  // box: the inverse of its world pose
    btVector3 half;       // box: half-extents
    btScalar radius = 0;
};

btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    if (length2 <= btScalar(1e-12)) return a;
    const btScalar t = std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1));
    return a + ab * t;
}

btScalar SegmentSegmentDistance(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= btScalar(1e-12) && e <= btScalar(1e-12)) return r.length();
    if (a <= btScalar(1e-12)) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= btScalar(1e-12)) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            s = denominator > btScalar(1e-12) ? std::clamp((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length();
}

// Distance from a segment to a box, by alternating projections between the two convex sets.
btScalar SegmentBoxDistance(const btVector3& a, const btVector3& b, const btTransform& inverse, const btVector3& half) {
    const btVector3 la = inverse * a;
    const auto clampToBox = [&](const btVector3& p) {
        return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                         std::clamp(p.z(), -half.z(), half.z()));
    };
    // A point (a sphere's core): the projections below start and stay at it, so the distance
    // is the point's from its clamp, as they would find it.
    if (a == b) return (la - clampToBox(la)).length();
    const btVector3 lb = inverse * b;
    btVector3 q = clampToBox((la + lb) * btScalar(0.5));
    btVector3 p = ClosestOnSegment(la, lb, q);
    for (int i = 0; i < 8; ++i) {
        q = clampToBox(p);
        const btVector3 next = ClosestOnSegment(la, lb, q);
        if ((next - p).length2() < btScalar(1e-10)) break;
        p = next;
    }
    return (p - clampToBox(p)).length();
}

}  // namespace

// ---- [SLOTS]

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    Ref<Collider> handle;
    int32_t id = 0;
    BodySlot* body = nullptr;  // the body it moves with, or null when static
    bool isBodyShape = false;
    bool trigger = false;
    int layer = 0;
    uint32_t revision = 0;
    Vector3 scale = Vector3::one;
    Vector3 lastPosition;
    Quaternion lastRotation;
    // A mesh shape's triangles as Bullet reads them (kept while the shape lives).
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> compound;  // when the collider has a centre offset
    std::unique_ptr<btCollisionObject> object;  // standalone object (null for a body shape)
    // A static standalone object whose broadphase box Bullet has worked out since it was
    // last placed (or added), with this contact threshold: see StepWorld.
    bool boxSettled = false;
    btScalar settledThreshold = 0;
    // A static standalone object's trigger core as last worked out, while it stays where it was.
    Core core;
    bool coreKnown = false;
    // The only standalone object on its transform, so the one to ask whether the transform has
    // moved (see TakeWorldPoseChange); others compare the pose every step.
    bool watchesPose = false;

    btCollisionShape* RootShape() const { return compound ? compound.get() : shape.get(); }
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> handle;
    ColliderSlot* shapeSlot = nullptr;
    std::unique_ptr<btRigidBody> body;  // null while the body has no solid collider
    int layer = 0;
    uint32_t revision = 0;
    bool kinematic = false;
    Vector3 preStepVelocity;  // the velocity the step began with, for telling contacts apart
    Vector3 lastPosition;
    Quaternion lastRotation;
};

struct PairState {
    int32_t idA = 0;
    int32_t idB = 0;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    bool trigger = false;
    Vector3 point;
    Vector3 normalOnB;  // from b toward a

    bool operator<(const PairState& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool SameKey(const PairState& o) const { return idA == o.idA && idB == o.idB; }
};

enum class EventKind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };

struct Delivery {
    EventKind kind = EventKind::CollisionEnter;
    Ref<Collider> receiver;
    Ref<GameObject> receiverBodyObject;  // the receiver's body object when it is another object
    Collision info;
};

// ---- [BOXES]

// Bullet refreshes the box of every object each step, static ones included, from its shape
// and pose. A static object whose box Bullet has worked out since it was last placed hands
// the broadphase that same box again instead, in the same order, without the shape's work
// or the broadphase's tests of a box that cannot have moved (RefreshUnchangedBox).
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    StepWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), broadphase_(*broadphase) {}

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* const object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            auto* const slot = static_cast<ColliderSlot*>(object->getUserPointer());
            if (slot != nullptr && slot->boxSettled && slot->settledThreshold == gContactBreakingThreshold) {
                Detail::RefreshUnchangedBox(broadphase_, *static_cast<btDbvtProxy*>(object->getBroadphaseHandle()),
                                            m_dispatcher1);
                continue;
            }
            updateSingleAabb(object);
            if (slot != nullptr) SettleBox(*slot, *object);
        }
    }

    // While no object of the world moves under forces, the step's islands hold nothing, its
    // solver has no body to move and its motion, contact prediction and integration pass over
    // every body; and a kinematic body's velocity, worked out for the solver and for putting
    // bodies to sleep, is read by nobody while no body may sleep. Such a step leaves Bullet's
    // state as its own would, without that work; a kinematic body's velocity is worked out
    // again from its last pose in any step that has a body to meet it. An object that is no
    // rigid body is static or kinematic (AddStandalone), and a body has its kind before it
    // joins the world, so the list of the bodies that are not static holds every object that
    // may move and every kinematic body; each body's update stands alone, so their order is free.
    void saveKinematicState(const btScalar timeStep) override {
        stillStep_ = m_constraints.size() == 0;
        for (int i = 0; i < m_nonStaticRigidBodies.size() && stillStep_; ++i) {
            const btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (!body.isKinematicObject() || body.getActivationState() != DISABLE_DEACTIVATION) stillStep_ = false;
        }
        if (!stillStep_) {
            btDiscreteDynamicsWorld::saveKinematicState(timeStep);
            return;
        }
        if (timeStep == btScalar(0)) return;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* const body = m_nonStaticRigidBodies[i];
            if (body->getMotionState() != nullptr) {
                body->saveKinematicState(timeStep);
            } else {
                body->setInterpolationWorldTransform(body->getWorldTransform());
            }
        }
    }

    // Bullet's step in its order. In a step of the kind above, what remains of the passes over
    // the bodies is the release of last step's predicted contacts and the hit fractions, which
    // the islands set with every object's tag as Bullet's leave them (in none, no companion);
    // the solver is not called, and no body's sleep changes (none may sleep).
    void internalSingleStepSimulation(const btScalar timeStep) override {
        if (!stillStep_) {
            btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
            return;
        }
        if (m_internalPreTickCallback != nullptr) (*m_internalPreTickCallback)(this, timeStep);
        btDispatcherInfo& dispatchInfo = getDispatchInfo();
        dispatchInfo.m_timeStep = timeStep;
        dispatchInfo.m_stepCount = 0;
        dispatchInfo.m_debugDraw = getDebugDrawer();
        if (m_predictiveManifolds.size() != 0) releasePredictiveContacts();
        performDiscreteCollisionDetection();
        m_islandManager->initUnionFind(0);
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* const object = m_collisionObjects[i];
            object->setHitFraction(btScalar(1));
            object->setIslandTag(-1);
            object->setCompanionId(-2);
        }
        getSolverInfo().m_timeStep = timeStep;
        if (m_actions.size() != 0) updateActions(timeStep);
        if (m_internalTickCallback != nullptr) (*m_internalTickCallback)(this, timeStep);
    }

private:
    // After Bullet's own update of the object's box: remembers that a static standalone
    // object's box is known, and held by its leaf (see RefreshUnchangedBox).
    static void SettleBox(ColliderSlot& slot, const btCollisionObject& object) {
        if (slot.object.get() != &object || !object.isStaticObject()) return;
        if (!Detail::LeafHoldsBox(*static_cast<const btDbvtProxy*>(object.getBroadphaseHandle()))) return;
        slot.boxSettled = true;
        slot.settledThreshold = gContactBreakingThreshold;
    }

    btDbvtBroadphase& broadphase_;
    bool stillStep_ = false;  // this step's: see saveKinematicState, which the step calls first
};

// ---- [FILTER]

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* a = static_cast<const ColliderSlot*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const ColliderSlot*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (a == nullptr || b == nullptr) return false;
        if (a->body == nullptr && b->body == nullptr) return false;
        if (a->body != nullptr && a->body == b->body) return false;
        if (a->trigger || b->trigger) return true;
        const bool aDynamic = a->body != nullptr && !a->body->kinematic;
        const bool bDynamic = b->body != nullptr && !b->body->kinematic;
        return aDynamic || bDynamic;
    }
};

struct World::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    // The slots with a standalone object, in registration order: a step places only these,
    // and most colliders are a body's shapes.
    std::vector<ColliderSlot*> standalone;
    std::array<uint32_t, kLayerCount> layerMasks{};
    Vector3 gravity = kDefaultGravity;
    bool structureDirty = false;
    int32_t lastColliderId = 0;  // colliders are numbered in the order they first register
    bool inStep = false;

    std::vector<PairState> previousPairs;
    std::vector<PairState> currentPairs;
    std::vector<PairState> triggerPairs;  // found by our own overlap test during the step
    std::vector<Delivery> deliveries;
    std::vector<Delivery> removalExits;  // exits caused by a collider leaving the world

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        world.setGravity(ToBt(gravity));
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        gCalculateCombinedFrictionCallback = &AverageFriction;
        layerMasks.fill(0xFFFFFFFFu);
    }

    ~Impl() { TearDown(); }

    ColliderSlot* Find(const Collider& c) {
        for (auto& slot : colliders) {
            if (slot->collider == &c) return slot.get();
        }
        return nullptr;
    }
    BodySlot* Find(const Rigidbody& r) {
        for (auto& slot : bodies) {
            if (slot->rigidbody == &r) return slot.get();
        }
        return nullptr;
    }
    BodySlot* BodyFor(const Collider& c) {
        Rigidbody* const attached = c.AttachedRigidbody();
        return attached != nullptr ? Find(*attached) : nullptr;
    }

    // ---- [BUILD]

    void TearDown() {
        for (auto& slot : colliders) {
            if (slot->object) world.removeCollisionObject(slot->object.get());
            slot->object.reset();
            slot->compound.reset();
            slot->shape.reset();
            slot->body = nullptr;
            slot->isBodyShape = false;
        }
        standalone.clear();
        for (auto& slot : bodies) {
            if (slot->body) world.removeRigidBody(slot->body.get());
            slot->body.reset();
            slot->shapeSlot = nullptr;
        }
    }

    static std::unique_ptr<btCollisionShape> MakeShape(const ShapeDescription& d, const Vector3& scale) {
        const Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
        switch (d.Kind) {
            case ShapeKind::Sphere:
                return std::make_unique<btSphereShape>(std::max(d.Radius * MaxAbs(s), 1e-4f));
            case ShapeKind::Box: {
                const btVector3 half(std::max(d.Size.x * s.x * 0.5f, 1e-4f), std::max(d.Size.y * s.y * 0.5f, 1e-4f),
                                     std::max(d.Size.z * s.z * 0.5f, 1e-4f));
                auto box = std::make_unique<btBoxShape>(half);
                box->setMargin(std::min(btScalar(0.04), half.minAxis() == 0 ? btScalar(0.04) : half[half.minAxis()] * btScalar(0.2)));
                return box;
            }
            case ShapeKind::Capsule:
            case ShapeKind::Cylinder: {
                const int axis = std::clamp(d.Direction, 0, 2);
                const float axial = s[axis];
                const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                const float radius = std::max(d.Radius * radial, 1e-4f);
                const float height = std::max(d.Height * axial, 2.0f * radius);
                if (d.Kind == ShapeKind::Capsule) {
                    const float cylinder = height - 2.0f * radius;
                    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
                    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
                    return std::make_unique<btCapsuleShape>(radius, cylinder);
                }
                btVector3 half(radius, radius, radius);
                half[axis] = height * 0.5f;
                if (axis == 0) return std::make_unique<btCylinderShapeX>(half);
                if (axis == 2) return std::make_unique<btCylinderShapeZ>(half);
                return std::make_unique<btCylinderShape>(half);
            }
            case ShapeKind::Mesh:
                break;  // MakeMeshShape
        }
        return std::make_unique<btSphereShape>(0.5f);
    }

    // Bullet's triangle mesh over a copy of the collider's triangles; none without triangles.
    static std::unique_ptr<btCollisionShape> MakeMeshShape(ColliderSlot& slot, const ShapeDescription& d, const Vector3& scale) {
        slot.shape.reset();
        slot.meshArray.reset();
        slot.meshVertices.clear();
        slot.meshIndices.clear();
        if (!d.Mesh || d.Mesh->Indices.empty()) return std::make_unique<btEmptyShape>();
        for (const Vector3& v : d.Mesh->Vertices) slot.meshVertices.insert(slot.meshVertices.end(), {v.x, v.y, v.z});
        slot.meshIndices.assign(d.Mesh->Indices.begin(), d.Mesh->Indices.end());
        slot.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(slot.meshIndices.size() / 3), slot.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(d.Mesh->Vertices.size()), slot.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        auto mesh = std::make_unique<btBvhTriangleMeshShape>(slot.meshArray.get(), true);
        mesh->setLocalScaling(btVector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)));
        return mesh;
    }

    void BuildShape(ColliderSlot& slot) {
        const Collider& c = *slot.collider;
        slot.scale = c.GetTransform()->LossyScale();
        slot.shape = c.Shape().Kind == ShapeKind::Mesh ? MakeMeshShape(slot, c.Shape(), slot.scale) : MakeShape(c.Shape(), slot.scale);
        slot.compound.reset();
        const Vector3 offset = Vector3::Scale(c.Center(), slot.scale);
        if (!offset.Equals(Vector3::zero)) {
            slot.compound = std::make_unique<btCompoundShape>(false, 1);
            btTransform local;
            local.setIdentity();
            local.setOrigin(ToBt(offset));
            slot.compound->addChildShape(local, slot.shape.get());
        }
        slot.revision = c.Revision();
        slot.trigger = c.IsTrigger();
    }

    int GroupOf(const int layer) const { return static_cast<int>(1u << layer); }
    int MaskOf(const int layer) const { return static_cast<int>(layerMasks[static_cast<std::size_t>(layer)]); }

    static btTransform PoseOf(const Transform& t) {
        btTransform pose;
        pose.setOrigin(ToBt(t.Position()));
        pose.setRotation(ToBt(t.Rotation()));
        return pose;
    }

    static void ApplyMaterial(btCollisionObject& object, const Collider& c) {
        object.setFriction(c.Friction());
        object.setRestitution(c.Restitution());
    }

    void AddStandalone(ColliderSlot& slot) {
        const Collider& c = *slot.collider;
        slot.object = std::make_unique<btCollisionObject>();
        slot.object->setCollisionShape(slot.RootShape());
        slot.object->setUserPointer(&slot);
        ApplyMaterial(*slot.object, c);
        int flags = slot.object->getCollisionFlags();
        if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= slot.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        slot.object->setCollisionFlags(flags);
        slot.object->setActivationState(slot.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        const Transform& t = *c.GetTransform();
        slot.object->setWorldTransform(PoseOf(t));
        slot.lastPosition = t.Position();
        slot.lastRotation = t.Rotation();
        slot.layer = c.GetGameObject()->Layer();
        slot.boxSettled = false;  // the new proxy's box lacks the contact threshold until the first step
        slot.coreKnown = false;
        world.addCollisionObject(slot.object.get(), GroupOf(slot.layer), MaskOf(slot.layer));
        standalone.push_back(&slot);
    }

    void ConfigureBody(BodySlot& slot) {
        Rigidbody& r = *slot.rigidbody;
        btRigidBody& body = *slot.body;
        slot.kinematic = r.IsKinematic();
        slot.revision = r.revision_;
        btVector3 inertia(0, 0, 0);
        if (slot.kinematic) {
            body.setMassProps(0, inertia);
        // Bullet has no inertia for triangle meshes: a mesh on a moving body does not turn.
        } else if (slot.shapeSlot == nullptr || slot.shapeSlot->collider->Shape().Kind != ShapeKind::Mesh) {
            slot.body->getCollisionShape()->calculateLocalInertia(r.Mass(), inertia);
            body.setMassProps(r.Mass(), inertia);
        } else {
            body.setMassProps(r.Mass(), inertia);
        }
        // After the mass: a zero mass marks a body static, which a kinematic one is not.
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (slot.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        body.setDamping(0, 0);
        body.setActivationState(DISABLE_DEACTIVATION);
        btVector3 low;
        btVector3 high;
        btTransform identity;
        identity.setIdentity();
        body.getCollisionShape()->getAabb(identity, low, high);
        const btVector3 size = high - low;
        const float radius = static_cast<float>(size[size.minAxis()]) * 0.5f;
        if (r.GetCollisionDetectionMode() == CollisionDetectionMode::Continuous) {
            body.setCcdMotionThreshold(radius * 0.5f);
            body.setCcdSweptSphereRadius(radius * 0.5f);
        } else {
            body.setCcdMotionThreshold(0);
        }
        r.localInverseInertia_ = slot.kinematic ? Vector3::zero : FromBt(body.getInvInertiaDiagLocal());
    }

    void AddBody(BodySlot& slot, ColliderSlot& shapeSlot) {
        slot.shapeSlot = &shapeSlot;
        shapeSlot.isBodyShape = true;
        btRigidBody::btRigidBodyConstructionInfo info(slot.rigidbody->Mass(), nullptr, shapeSlot.RootShape());
        slot.body = std::make_unique<btRigidBody>(info);
        slot.body->setUserPointer(&shapeSlot);
        ApplyMaterial(*slot.body, *shapeSlot.collider);
        ConfigureBody(slot);
        const Transform& t = *slot.rigidbody->GetTransform();
        const btTransform pose = PoseOf(t);
        slot.body->setWorldTransform(pose);
        slot.body->setInterpolationWorldTransform(pose);
        slot.lastPosition = t.Position();
        slot.lastRotation = t.Rotation();
        slot.layer = slot.rigidbody->GetGameObject()->Layer();
        shapeSlot.layer = slot.layer;
        world.addRigidBody(slot.body.get(), GroupOf(slot.layer), MaskOf(slot.layer));
        slot.body->setGravity(slot.rigidbody->UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    }

    // Rebuilds every Bullet object from the slots, in registration order.
    void Rebuild() {
        TearDown();
        for (auto& slot : colliders) {
            slot->body = BodyFor(*slot->collider);
            BuildShape(*slot);
        }
        for (auto& body : bodies) {
            for (auto& slot : colliders) {
                if (slot->body == body.get() && !slot->trigger &&
                    slot->collider->GetGameObject() == body->rigidbody->GetGameObject()) {
                    AddBody(*body, *slot);
                    break;
                }
            }
            if (!body->body) body->rigidbody->localInverseInertia_ = Vector3::zero;
        }
        for (auto& slot : colliders) {
            if (!slot->isBodyShape) AddStandalone(*slot);
        }
        for (ColliderSlot* const slot : standalone) {
            const Transform* const t = slot->collider->GetTransform();
            slot->watchesPose = std::count_if(standalone.begin(), standalone.end(), [t](const ColliderSlot* other) {
                                    return other->collider->GetTransform() == t;
                                }) == 1;
        }
        ReservePairs();
        structureDirty = false;
    }

    // Room in the pair lists for every pair the pair rules allow (each has a collider that moves
    // with a body) and in the event list for all their events, made as the world is built so
    // that no step grows them however many overlaps begin at once.
    void ReservePairs() {
        std::size_t moving = 0;
        for (const auto& slot : colliders) {
            if (slot->body != nullptr) ++moving;
        }
        const std::size_t pairs = std::min(moving * colliders.size(), kMostReservedPairs);
        previousPairs.reserve(pairs);
        currentPairs.reserve(pairs);
        triggerPairs.reserve(pairs);
        deliveries.reserve(4 * pairs);  // a pair ending and beginning again tells both sides twice
    }

    void ResolveStructure() {
        if (!structureDirty) {
            for (const auto& slot : colliders) {
                const Collider& c = *slot->collider;
                if (slot->revision != c.Revision() || !c.GetTransform()->LossyScale().Equals(slot->scale)) {
                    structureDirty = true;
                    break;
                }
            }
        }
        if (structureDirty) Rebuild();
    }

    // Moves a Bullet object to new filter bits after its layer changed.
    void Refilter(btCollisionObject& object, const int layer, btRigidBody* body) {
        if (body != nullptr) {
            world.removeRigidBody(body);
            world.addRigidBody(body, GroupOf(layer), MaskOf(layer));
        } else {
            world.removeCollisionObject(&object);
            world.addCollisionObject(&object, GroupOf(layer), MaskOf(layer));
        }
    }

    // ---- [STEP]

    void PushBodies(const float step) {
        for (auto& slotPtr : bodies) {
            BodySlot& slot = *slotPtr;
            Rigidbody& r = *slot.rigidbody;
            const Transform& t = *r.GetTransform();
            const Vector3 position = t.Position();
            const Quaternion rotation = t.Rotation();
            if (!slot.body) {
                continue;
            }
            btRigidBody& body = *slot.body;
            const int layer = r.GetGameObject()->Layer();
            if (slot.revision != r.revision_) {
                world.removeRigidBody(&body);
                ConfigureBody(slot);
                world.addRigidBody(&body, GroupOf(layer), MaskOf(layer));
                slot.layer = layer;
            } else if (layer != slot.layer) {
                Refilter(body, layer, &body);
                slot.layer = layer;
            }
            slot.shapeSlot->layer = layer;
            const bool moved = !SamePose(position, slot.lastPosition) || !SamePose(rotation, slot.lastRotation);
            if (slot.kinematic) {
                btTransform pose;
                pose.setOrigin(ToBt(position));
                pose.setRotation(ToBt(rotation));
                if (moved && Vector3::Distance(position, slot.lastPosition) > kTeleportDistance) {
                    body.setInterpolationWorldTransform(pose);
                }
                body.setWorldTransform(pose);
                slot.preStepVelocity = Vector3::zero;
                slot.lastPosition = position;
                slot.lastRotation = rotation;
                continue;
            }
            if (moved) {
                btTransform pose;
                pose.setOrigin(ToBt(position));
                pose.setRotation(ToBt(rotation));
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
            }
            const float damping = std::max(0.0f, 1.0f - step * r.AngularDrag());
            r.angularVelocity_ *= damping;
            slot.preStepVelocity = r.velocity_;
            body.setLinearVelocity(ToBt(r.velocity_));
            body.setAngularVelocity(ToBt(r.angularVelocity_));
            body.setGravity(r.UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
            body.clearForces();
            body.applyCentralForce(ToBt(r.force_));
            body.applyTorque(ToBt(r.torque_));
            r.force_ = Vector3::zero;
            r.torque_ = Vector3::zero;
        }
    }

    // Bodies without a solid collider are integrated here, in the same way.
    void IntegrateShapeless(const float step) {
        for (auto& slot : bodies) {
            if (slot->body) continue;
            Rigidbody& r = *slot->rigidbody;
            if (r.IsKinematic()) continue;
            r.velocity_ += (r.force_ / r.Mass() + (r.UseGravity() ? gravity : Vector3::zero)) * step;
            r.force_ = Vector3::zero;
            r.torque_ = Vector3::zero;
            r.angularVelocity_ *= std::max(0.0f, 1.0f - step * r.AngularDrag());
            Transform& t = *r.GetTransform();
            t.SetPosition(t.Position() + r.velocity_ * step);
        }
    }

    void PushStandalone() {
        for (ColliderSlot* const slotPtr : standalone) {
            ColliderSlot& slot = *slotPtr;
            const Collider& c = *slot.collider;
            const int layer = c.GetGameObject()->Layer();
            if (layer != slot.layer) {
                Refilter(*slot.object, layer, nullptr);
                slot.layer = layer;
                slot.boxSettled = false;  // re-added: a fresh proxy
            }
            const Transform& t = *c.GetTransform();
            // Unmoved since the step that last read it: the pose is the one placed then.
            if (slot.watchesPose && !TakeWorldPoseChange(t)) continue;
            const Vector3 position = t.Position();
            const Quaternion rotation = t.Rotation();
            if (SamePose(position, slot.lastPosition) && SamePose(rotation, slot.lastRotation)) continue;
            btTransform pose;
            pose.setOrigin(ToBt(position));
            pose.setRotation(ToBt(rotation));
            slot.object->setWorldTransform(pose);
            slot.lastPosition = position;
            slot.lastRotation = rotation;
            slot.boxSettled = false;
            slot.coreKnown = false;
            world.updateSingleAabb(slot.object.get());
        }
    }

    void PullBodies() {
        for (auto& slot : bodies) {
            if (!slot->body || slot->kinematic) continue;
            Rigidbody& r = *slot->rigidbody;
            btRigidBody& body = *slot->body;
            r.velocity_ = FromBt(body.getLinearVelocity());
            r.angularVelocity_ = Vector3::ClampMagnitude(FromBt(body.getAngularVelocity()), r.MaxAngularVelocity());
            const btTransform& pose = body.getWorldTransform();
            Transform& t = *r.GetTransform();
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            slot->lastPosition = t.Position();
            slot->lastRotation = t.Rotation();
        }
    }

    // ---- [CONTACTS]

    // The world whose step runs on this thread, for the near callback (Bullet calls it
    // inside the step, on the stepping thread).
    static thread_local Impl* stepping;

    // The slot's shape as a core and a radius in world space; false for shapes left to
    // Bullet (cylinders).
    static bool CoreOf(const ColliderSlot& slot, const btCollisionObject& object, Core& core) {
        const ShapeDescription& d = slot.collider->Shape();
        const Vector3 s(std::fabs(slot.scale.x), std::fabs(slot.scale.y), std::fabs(slot.scale.z));
        btTransform pose = object.getWorldTransform();
        pose.setOrigin(pose * ToBt(Vector3::Scale(d.Center, slot.scale)));
        switch (d.Kind) {
            case ShapeKind::Sphere:
                core.a = core.b = pose.getOrigin();
                core.radius = d.Radius * MaxAbs(s);
                return true;
            case ShapeKind::Capsule: {
                const int axis = std::clamp(d.Direction, 0, 2);
                core.radius = d.Radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                const float half = std::max(d.Height * s[axis] * 0.5f - core.radius, 0.0f);
                btVector3 along(0, 0, 0);
                along[axis] = half;
                core.a = pose * along;
                core.b = pose * -along;
                return true;
            }
            case ShapeKind::Box:
                core.box = true;
                core.boxInverse = pose.inverse();
                core.half = btVector3(d.Size.x * s.x, d.Size.y * s.y, d.Size.z * s.z) * btScalar(0.5);
                return true;
            case ShapeKind::Cylinder:
            case ShapeKind::Mesh:
                return false;
        }
        return false;
    }

    // The slot's core: a static object's is kept from its first test until it is placed again
    // (its shape and scale are the object's own, made anew with it), others' are worked out in
    // `scratch`; null for shapes left to Bullet.
    static const Core* CoreFor(ColliderSlot& slot, const btCollisionObject& object, Core& scratch) {
        const bool keeps = slot.object.get() == &object && object.isStaticObject();
        if (keeps && slot.coreKnown) return &slot.core;
        if (!CoreOf(slot, object, scratch)) return nullptr;
        if (!keeps) return &scratch;
        slot.core = scratch;
        slot.coreKnown = true;
        return &slot.core;
    }

    // Whether two cores overlap; false in `handled` when neither is a point or segment pair
    // this test knows (box against box).
    static bool CoresOverlap(const Core& x, const Core& y, bool& handled) {
        handled = true;
        if (!x.box && !y.box) return SegmentSegmentDistance(x.a, x.b, y.a, y.b) < x.radius + y.radius;
        if (x.box && !y.box) return SegmentBoxDistance(y.a, y.b, x.boxInverse, x.half) < y.radius;
        if (!x.box && y.box) return SegmentBoxDistance(x.a, x.b, y.boxInverse, y.half) < x.radius;
        handled = false;
        return false;
    }

    // Trigger pairs skip Bullet's contact generation (deep penetration tests are costly and
    // nobody reads their contact points); everything else goes the usual way.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* const objectA = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* const objectB = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        auto* const a = static_cast<ColliderSlot*>(objectA->getUserPointer());
        auto* const b = static_cast<ColliderSlot*>(objectB->getUserPointer());
        if (stepping != nullptr && a != nullptr && b != nullptr && (a->trigger || b->trigger)) {
            Core scratchA;
            Core scratchB;
            const Core* const x = CoreFor(*a, *objectA, scratchA);
            const Core* const y = x != nullptr ? CoreFor(*b, *objectB, scratchB) : nullptr;
            if (y != nullptr) {
                bool handled = false;
                const bool overlap = CoresOverlap(*x, *y, handled);
                if (handled) {
                    if (overlap) stepping->AddTriggerPair(*a, *b);
                    return;
                }
            }
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    void AddTriggerPair(ColliderSlot& a, ColliderSlot& b) {
        PairState pair;
        pair.a = a.id < b.id ? &a : &b;
        pair.b = a.id < b.id ? &b : &a;
        pair.idA = pair.a->id;
        pair.idB = pair.b->id;
        pair.trigger = true;
        triggerPairs.push_back(pair);
    }

    static Vector3 PreStepVelocityOf(const ColliderSlot& slot) {
        return slot.body != nullptr ? slot.body->preStepVelocity : Vector3::zero;
    }

    // Contacts are found before the bodies move; a solid contact that the step's own
    // velocities carry apart at once (a ball kicked off the ground) is none.
    void GatherPairs(const float step) {
        currentPairs.clear();
        currentPairs.insert(currentPairs.end(), triggerPairs.begin(), triggerPairs.end());
        triggerPairs.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* const m = dispatcher.getManifoldByIndexInternal(i);
            const int contacts = m->getNumContacts();
            if (contacts == 0) continue;
            auto* a = static_cast<ColliderSlot*>(m->getBody0()->getUserPointer());
            auto* b = static_cast<ColliderSlot*>(m->getBody1()->getUserPointer());
            if (a == nullptr || b == nullptr) continue;
            const bool trigger = a->trigger || b->trigger;
            int deepest = 0;
            for (int k = 1; k < contacts; ++k) {
                if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
            }
            const float distance = m->getContactPoint(deepest).getDistance();
            const btManifoldPoint& p = m->getContactPoint(deepest);
            if (trigger) {
                if (!(distance < 0.0f)) continue;
            } else {
                const Vector3 closing = PreStepVelocityOf(*a) - PreStepVelocityOf(*b);
                const float predicted = distance + Vector3::Dot(closing, FromBt(p.m_normalWorldOnB)) * step;
                if (!(distance <= kTouchDistance) || !(predicted <= kTouchDistance)) continue;
            }
            PairState pair;
            pair.a = a;
            pair.b = b;
            pair.trigger = trigger;
            pair.point = FromBt(p.getPositionWorldOnB());
            pair.normalOnB = FromBt(p.m_normalWorldOnB);
            if (a->id > b->id) {
                std::swap(pair.a, pair.b);
                pair.normalOnB = -pair.normalOnB;
                pair.point = FromBt(p.getPositionWorldOnA());
            }
            pair.idA = pair.a->id;
            pair.idB = pair.b->id;
            currentPairs.push_back(pair);
        }
        std::sort(currentPairs.begin(), currentPairs.end());
        // One pair may hold several manifolds (compound shapes): keep the first.
        currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(),
                                       [](const PairState& x, const PairState& y) { return x.SameKey(y); }),
                           currentPairs.end());
    }

    static Vector3 VelocityOf(const ColliderSlot& slot) {
        return slot.body != nullptr ? slot.body->rigidbody->Velocity() : Vector3::zero;
    }

    // The record `receiver` gets about `other`.
    static Collision Describe(const ColliderSlot& receiver, const ColliderSlot& other, const Vector3& point,
                              const Vector3& normalTowardReceiver) {
        Collision c;
        c.Collider = other.handle;
        GameObject* const object = other.collider->GetGameObject();
        c.GameObject = object;
        c.Tag = object->Tag();
        c.Layer = object->Layer();
        c.Point = point;
        c.Normal = normalTowardReceiver;
        c.RelativeVelocity = VelocityOf(receiver) - VelocityOf(other);
        return c;
    }

    void Queue(const EventKind kind, const ColliderSlot& receiver, Collision info) {
        Delivery d;
        d.kind = kind;
        d.receiver = receiver.handle;
        if (receiver.body != nullptr && receiver.body->rigidbody->GetGameObject() != receiver.collider->GetGameObject()) {
            d.receiverBodyObject = receiver.body->rigidbody->GetGameObject();
        }
        d.info = std::move(info);
        deliveries.push_back(std::move(d));
    }

    void QueuePair(const PairState& pair, const bool entering, const bool ending) {
        EventKind kind;
        if (pair.trigger) {
            kind = ending ? EventKind::TriggerExit : EventKind::TriggerEnter;
        } else {
            kind = ending ? EventKind::CollisionExit : (entering ? EventKind::CollisionEnter : EventKind::CollisionStay);
        }
        const Vector3 point = pair.trigger ? Vector3::zero : pair.point;
        const Vector3 normalOnB = pair.trigger ? Vector3::zero : pair.normalOnB;
        Queue(kind, *pair.a, Describe(*pair.a, *pair.b, point, normalOnB));
        Queue(kind, *pair.b, Describe(*pair.b, *pair.a, point, -normalOnB));
    }

    void DiffPairs() {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < previousPairs.size() || j < currentPairs.size()) {
            if (j == currentPairs.size() || (i < previousPairs.size() && previousPairs[i] < currentPairs[j])) {
                QueuePair(previousPairs[i++], false, true);
            } else if (i == previousPairs.size() || currentPairs[j] < previousPairs[i]) {
                QueuePair(currentPairs[j++], true, false);
            } else {
                // Continuing: a trigger says nothing; a solid contact reports stay. A pair
                // that turned from solid to trigger (or back) ends and begins again.
                if (previousPairs[i].trigger != currentPairs[j].trigger) {
                    QueuePair(previousPairs[i], false, true);
                    QueuePair(currentPairs[j], true, false);
                } else if (!currentPairs[j].trigger) {
                    QueuePair(currentPairs[j], false, false);
                }
                ++i;
                ++j;
            }
        }
        std::swap(previousPairs, currentPairs);
    }

    static void Call(CollisionHandler& h, const EventKind kind, const Collision& c) {
        switch (kind) {
            case EventKind::CollisionEnter: h.OnCollisionEnter(c); break;
            case EventKind::CollisionStay: h.OnCollisionStay(c); break;
            case EventKind::CollisionExit: h.OnCollisionExit(c); break;
            case EventKind::TriggerEnter: h.OnTriggerEnter(c); break;
            case EventKind::TriggerExit: h.OnTriggerExit(c); break;
        }
    }

    static void DeliverToObject(GameObject* object, const EventKind kind, const Collision& c) {
        if (object == nullptr || !object->IsAlive()) return;
        for (int i = 0; i < object->ComponentCount(); ++i) {
            Component* const component = object->GetComponentAt(i);
            if (component == nullptr || !component->IsAlive() || !component->IsActiveAndEnabled()) continue;
            if (auto* const handler = dynamic_cast<CollisionHandler*>(component)) Call(*handler, kind, c);
        }
    }

    void Deliver() {
        // Handlers may register, unregister or destroy; the lists they touch are others.
        for (std::size_t k = 0; k < deliveries.size(); ++k) {
            const Delivery& d = deliveries[k];
            Collider* const receiver = d.receiver.Get();
            if (receiver == nullptr) continue;
            DeliverToObject(receiver->GetGameObject(), d.kind, d.info);
            if (d.receiverBodyObject) DeliverToObject(d.receiverBodyObject.Get(), d.kind, d.info);
        }
        deliveries.clear();
    }

    // Ends every contact of a slot that leaves the world: the other side hears the exit.
    void EndPairsOf(const ColliderSlot& slot) {
        for (auto it = previousPairs.begin(); it != previousPairs.end();) {
            if (it->a != &slot && it->b != &slot) {
                ++it;
                continue;
            }
            const ColliderSlot& other = it->a == &slot ? *it->b : *it->a;
            const Vector3 towardOther = it->a == &slot ? -it->normalOnB : it->normalOnB;
            Delivery d;
            d.kind = it->trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
            d.receiver = other.handle;
            d.info = Describe(other, slot, it->trigger ? Vector3::zero : it->point,
                              it->trigger ? Vector3::zero : towardOther);
            removalExits.push_back(std::move(d));
            it = previousPairs.erase(it);
        }
    }

    void Simulate(const float step) {
        if (!(step > 0.0f) || !std::isfinite(step)) return;
        inStep = true;
        ResolveStructure();
        PushBodies(step);
        PushStandalone();
        triggerPairs.clear();
        stepping = this;
        world.stepSimulation(step, 0, step);
        stepping = nullptr;
        IntegrateShapeless(step);
        PullBodies();
        GatherPairs(step);
        deliveries.insert(deliveries.begin(), removalExits.begin(), removalExits.end());
        removalExits.clear();
        DiffPairs();
        inStep = false;
        Deliver();
    }

    // ---- [QUERIES]

    struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
        RayCallback(const btVector3& from, const btVector3& to, const LayerMask mask, const bool triggers)
            : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
            if (slot == nullptr || !mask_.Contains(slot->layer)) return false;
            return triggers_ || !slot->trigger;
        }
        LayerMask mask_;
        bool triggers_;
    };

    // Whether a ray from `from` to `to` could meet an object the callback above would take.
    // Bullet walks its whole tree for a ray and tests an object only when the ray meets its
    // leaf's box; a leaf that lies clear of the ray's own box, by more than the rounding of
    // that test, is one it never tests. So a ray with no object of its layers near it finds
    // nothing, and costs only this look over the objects (a box with a NaN counts as near).
    bool MayMeet(const btVector3& from, const btVector3& to, const LayerMask mask, const bool triggers) const {
        const btVector3 span = to - from;
        const btScalar slack = btScalar(0.01) + btScalar(1e-5) * (btFabs(span.x()) + btFabs(span.y()) + btFabs(span.z()));
        btVector3 low = from;
        low.setMin(to);
        low -= btVector3(slack, slack, slack);
        btVector3 high = from;
        high.setMax(to);
        high += btVector3(slack, slack, slack);
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* const object = objects[i];
            const auto* const slot = static_cast<const ColliderSlot*>(object->getUserPointer());
            if (slot == nullptr || !mask.Contains(slot->layer) || (!triggers && slot->trigger)) continue;
            const auto* const proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
            if (proxy == nullptr || proxy->leaf == nullptr) return true;
            const btVector3& mins = proxy->leaf->volume.Mins();
            const btVector3& maxs = proxy->leaf->volume.Maxs();
            const bool clear = maxs.x() < low.x() || mins.x() > high.x() || maxs.y() < low.y() || mins.y() > high.y() ||
                               maxs.z() < low.z() || mins.z() > high.z();
            if (!clear) return true;
        }
        return false;
    }

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, const float maxDistance,
                 const LayerMask mask, const QueryTriggerInteraction triggers) {
        const Vector3 unit = direction.Normalized();
        if (unit.Equals(Vector3::zero) || !(maxDistance > 0.0f) || !std::isfinite(origin.x + origin.y + origin.z)) {
            return false;
        }
        const float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
        if (!inStep) ResolveStructure();
        const btVector3 from = ToBt(origin);
        const btVector3 to = ToBt(origin + unit * length);
        if (!MayMeet(from, to, mask, triggers == QueryTriggerInteraction::Collide)) return false;
        RayCallback callback(from, to, mask, triggers == QueryTriggerInteraction::Collide);
        world.rayTest(from, to, callback);
        if (!callback.hasHit()) return false;
        const auto* slot = static_cast<const ColliderSlot*>(callback.m_collisionObject->getUserPointer());
        hit.Collider = slot->handle;
        hit.Point = FromBt(callback.m_hitPointWorld);
        hit.Normal = FromBt(callback.m_hitNormalWorld);
        hit.Distance = callback.m_closestHitFraction * length;
        hit.Layer = slot->layer;
        return true;
    }
};

thread_local World::Impl* World::Impl::stepping = nullptr;

// ---- [World]

namespace {
// The physics world of an engine world, made on first use.
struct PhysicsWorld {
    std::unique_ptr<World> world;
    bool gone = false;
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() {
        gone = true;
        world.reset();
    }
};

WorldLocal<PhysicsWorld> physicsWorld;
}  // namespace

World& World::Instance() {
    PhysicsWorld& slot = *physicsWorld;
    if (!slot.world) slot.world.reset(new World());
    return *slot.world;
}

bool World::Exists() { return !physicsWorld->gone; }

World::World() : impl_(std::make_unique<Impl>()) {
    Loop::AddHook(FramePhase::Physics, [] { World::Instance().Simulate(Time::FixedDeltaTime()); });
}

World::~World() = default;

void World::Register(Collider& collider) {
    if (impl_->Find(collider) != nullptr) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->handle = &collider;
    slot->id = ++impl_->lastColliderId;
    impl_->colliders.push_back(std::move(slot));
    impl_->structureDirty = true;
}

void World::Unregister(Collider& collider) {
    auto& list = impl_->colliders;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->collider == &collider; });
    if (it == list.end()) return;
    impl_->EndPairsOf(**it);
    impl_->TearDown();
    list.erase(it);
    impl_->structureDirty = true;
}

void World::Register(Rigidbody& body) {
    if (impl_->Find(body) != nullptr) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &body;
    slot->handle = &body;
    impl_->bodies.push_back(std::move(slot));
    impl_->structureDirty = true;
}

void World::Unregister(Rigidbody& body) {
    auto& list = impl_->bodies;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->rigidbody == &body; });
    if (it == list.end()) return;
    impl_->TearDown();
    list.erase(it);
    impl_->structureDirty = true;
}

void World::ColliderChanged(const Collider& collider) {
    if (impl_->Find(collider) != nullptr) impl_->structureDirty = true;
}

void World::Simulate(const float step) { impl_->Simulate(step); }

bool World::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, const float maxDistance,
                    const LayerMask mask, const QueryTriggerInteraction triggers) {
    return impl_->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

Vector3 World::Gravity() const { return impl_->gravity; }

void World::SetGravity(const Vector3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("Physics gravity must be finite; the change was refused.");
        return;
    }
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
}

void World::IgnoreLayerCollision(const int layerA, const int layerB, const bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::Error("Physics layers are 0 to 31; the layer collision change was refused.");
        return;
    }
    auto& masks = impl_->layerMasks;
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (ignore) {
        masks[a] &= ~(1u << layerB);
        masks[b] &= ~(1u << layerA);
    } else {
        masks[a] |= 1u << layerB;
        masks[b] |= 1u << layerA;
    }
    impl_->structureDirty = true;
}

bool World::GetIgnoreLayerCollision(const int layerA, const int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (impl_->layerMasks[static_cast<std::size_t>(layerA)] & (1u << layerB)) == 0;
}

void World::ResetSettings() {
    SetGravity(kDefaultGravity);
    impl_->layerMasks.fill(0xFFFFFFFFu);
    impl_->structureDirty = true;
}

int World::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }

Vector3 World::LocalInverseInertia(const Rigidbody& body) {
    impl_->ResolveStructure();
    return body.localInverseInertia_;
}

// ---- [Physics.h]

Vector3 Gravity() { return World::Instance().Gravity(); }
void SetGravity(const Vector3& gravity) { World::Instance().SetGravity(gravity); }
void IgnoreLayerCollision(const int a, const int b, const bool ignore) { World::Instance().IgnoreLayerCollision(a, b, ignore); }
bool GetIgnoreLayerCollision(const int a, const int b) { return World::Instance().GetIgnoreLayerCollision(a, b); }
void ResetLayerCollisions() {
    for (int a = 0; a < kLayerCount; ++a) {
        for (int b = a; b < kLayerCount; ++b) World::Instance().IgnoreLayerCollision(a, b, false);
    }
}
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, const float maxDistance,
             const LayerMask mask, const QueryTriggerInteraction triggers) {
    return World::Instance().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}
void Simulate(const float step) { World::Instance().Simulate(step); }
void ResetSettings() { World::Instance().ResetSettings(); }
int ColliderCount() { return World::Instance().ColliderCount(); }

}  // namespace Engine::Physics
