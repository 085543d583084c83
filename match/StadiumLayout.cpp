/*
 * Turns a stadium asset into a checked StadiumLayout, and that layout into live game objects. Load
 * hands the parsing to ReadLayout, which fills the struct field by field and returns it only if
 * the reader ends without an error. BuildStadium then sets the layer matrix and creates the pitch,
 * its markers and the volumes. It makes no ball, so a caller passes the layout's Ball member to
 * BuildBall separately. Both builders keep an object with game components inactive while it is
 * being put together.
 */
#include "match/StadiumLayout.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/BallFluidForce.h"
#include "match/BallGoalScoreCollisionDetection.h"
#include "match/Layers.h"
#include "match/Pitch.h"
#include "match/PitchAreaTriggers.h"
#include "match/Statistics.h"
#include "match/Tags.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace RugbyBase {

using Engine::AssetReader;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Takes a node that is itself the array, as each element of a marker list is; the overload below
// finds the array by field name. After a wrong count the default vector only lets parsing go on.
Vector3 ReadVector(const AssetReader& node) {
    const std::vector<AssetReader> values = node.Elements();
    if (values.size() != 3) {
        node.Fail("", "must hold three numbers");
        return {};
    }
    return {values[0].AsFloat(), values[1].AsFloat(), values[2].AsFloat()};
}

Vector3 ReadVector(const AssetReader& reader, const std::string_view field) {
    const std::vector<AssetReader> values = reader.Array(field);
    if (values.size() != 3) {
        reader.Fail(field, "must hold three numbers");
        return {};
    }
    return {values[0].AsFloat(), values[1].AsFloat(), values[2].AsFloat()};
}

std::vector<Vector3> ReadVectors(const AssetReader& reader, const std::string_view field) {
    std::vector<Vector3> result;
    for (const AssetReader& element : reader.Array(field)) result.push_back(ReadVector(element));
    return result;
}

// A failed check does not stop the parse. A layer of -1 in Ignores, for instance, is reported and
// still pushed, so the layout can hold bad values until the Ok check before the return turns it
// down.
std::optional<StadiumLayout> ReadLayout(AssetReader& r) {
    StadiumLayout layout;
    for (const AssetReader& entry : r.OptionalArray("LayerCollisions")) {
        LayerCollision collision;
        collision.Layer = entry.IntInRange("Layer", 0, Engine::Physics::kLayerCount - 1);
        for (const AssetReader& ignored : entry.Array("Ignores")) {
            const int layer = ignored.AsInt();
            if (layer < 0 || layer >= Engine::Physics::kLayerCount) ignored.Fail("", "must be a layer from 0 to 31");
            collision.Ignores.push_back(layer);
        }
        layout.LayerCollisions.push_back(std::move(collision));
    }
    const AssetReader pitch = r.Object("Pitch");
    layout.TouchLineMarkers = ReadVectors(pitch, "TouchLineMarkers");
    layout.TryLineMarkers = ReadVectors(pitch, "TryLineMarkers");
    layout.DeadLineMarkers = ReadVectors(pitch, "DeadLineMarkers");
    layout.GoalPostMarkers = ReadVectors(pitch, "GoalPostMarkers");
    // Without this field the optional stays empty, and BuildStadium then creates no substitution
    // marker.
    if (pitch.Has("SubstitutionMarker")) layout.SubstitutionMarker = ReadVector(pitch, "SubstitutionMarker");
    for (const AssetReader& entry : r.Array("Volumes")) {
        StadiumVolume volume;
        volume.Name = entry.String("Name");
        volume.Tag = entry.String("Tag");
        volume.Layer = entry.IntInRange("Layer", 0, Engine::Physics::kLayerCount - 1);
        volume.IsTrigger = entry.Bool("IsTrigger", true);
        volume.Center = ReadVector(entry, "Center");
        volume.Size = ReadVector(entry, "Size");
        volume.Friction = entry.Float("Friction", 0.6f);
        volume.Restitution = entry.Float("Restitution", 0.0f);
        // Zero passes, so a volume may be flat along an axis: (10, 0, 5) is accepted and (10, -1,
        // 5) is not.
        if (volume.Size.x < 0.0f || volume.Size.y < 0.0f || volume.Size.z < 0.0f) entry.Fail("Size", "must not be negative");
        layout.Volumes.push_back(std::move(volume));
    }
    const AssetReader ball = r.Object("Ball");
    layout.Ball.Mass = ball.Float("Mass");
    layout.Ball.Radius = ball.Float("Radius");
    // The fallbacks are the defaults already in the struct, such as 0.5 for Friction. Mass and
    // Radius are read without one.
    layout.Ball.Friction = ball.Float("Friction", layout.Ball.Friction);
    layout.Ball.Restitution = ball.Float("Restitution", layout.Ball.Restitution);
    layout.Ball.MaxAngularVelocity = ball.Float("MaxAngularVelocity", layout.Ball.MaxAngularVelocity);
    // The negated test also catches NaN, which a check for Mass <= 0 would let through.
    if (!(layout.Ball.Mass > 0.0f)) ball.Fail("Mass", "must be positive");
    if (!(layout.Ball.Radius > 0.0f)) ball.Fail("Radius", "must be positive");
    if (!r.Ok()) return std::nullopt;
    return layout;
}

// Positions are local to the pitch object. The list order carries over into `into`, which is
// appended to and not cleared.
void AddMarkers(GameObject& pitch, const char* name, const std::vector<Vector3>& positions,
                std::vector<Engine::Ref<Engine::Transform>>& into) {
    for (const Vector3& position : positions) {
        GameObject* const marker = GameObject::Create(name, &pitch);
        marker->GetTransform()->SetLocalPosition(position);
        into.emplace_back(marker->GetTransform());
    }
}

}  // namespace

Engine::AssetResult<StadiumLayout> StadiumLayout::Load(const std::string_view name) {
    // The loader has to be in place before the Load call below; the HasLoader test makes later
    // calls skip the registration. A name of "north" asks for "stadiums/north".
    if (!Engine::Resources::HasLoader<StadiumLayout>()) Engine::Resources::RegisterLoader<StadiumLayout>(&ReadLayout);
    return Engine::Resources::Load<StadiumLayout>(std::string("stadiums/") + std::string(name));
}

void ApplyLayerCollisions(const StadiumLayout& layout) {
    // Starting from a reset matrix keeps pairs ignored by an earlier layout from carrying over. An
    // entry with Layer 8 and Ignores 9 and 10 then switches off the pairs 8-9 and 8-10.
    Engine::Physics::ResetLayerCollisions();
    for (const LayerCollision& collision : layout.LayerCollisions) {
        for (const int other : collision.Ignores) Engine::Physics::IgnoreLayerCollision(collision.Layer, other);
    }
}

GameObject* BuildStadium(const StadiumLayout& layout) {
    ApplyLayerCollisions(layout);
    GameObject* const root = GameObject::Create("Stadium");
    // Hooks held back until the markers are in place, so the pitch derives its offsets from them.
    GameObject* const pitchObject = GameObject::Create("Pitch", root);
    pitchObject->SetActive(false);
    Pitch* const pitch = pitchObject->AddComponent<Pitch>();
    AddMarkers(*pitchObject, "TouchLine", layout.TouchLineMarkers, pitch->TouchLineTransforms);
    AddMarkers(*pitchObject, "TryLine", layout.TryLineMarkers, pitch->TryLineTransforms);
    AddMarkers(*pitchObject, "DeadLine", layout.DeadLineMarkers, pitch->DeadLineTransforms);
    AddMarkers(*pitchObject, "GoalPost", layout.GoalPostMarkers, pitch->GoalPostTransforms);
    if (layout.SubstitutionMarker) {
        GameObject* const marker = GameObject::Create("Substitution", pitchObject);
        marker->GetTransform()->SetLocalPosition(*layout.SubstitutionMarker);
        pitch->SubstitutionTransform = marker->GetTransform();
    }
    for (const StadiumVolume& volume : layout.Volumes) {
        GameObject* const object = GameObject::Create(volume.Name, root);
        object->SetTag(volume.Tag);
        object->SetLayer(volume.Layer);
        // The centre is relative to the root, not the pitch, and is carried by the object's
        // position; the box itself is given only a size.
        object->GetTransform()->SetLocalPosition(volume.Center);
        auto* const box = object->AddComponent<Engine::Physics::BoxCollider>();
        box->SetSize(volume.Size);
        box->SetIsTrigger(volume.IsTrigger);
        box->SetFriction(volume.Friction);
        box->SetRestitution(volume.Restitution);
    }
    // Comes after the volume loop, so the whole stadium exists by the time the pitch becomes
    // active.
    pitchObject->SetActive(true);
    return root;
}

Ball* BuildBall(const BallLayout& layout, GameObject* const parent) {
    GameObject* const object = GameObject::Create("Ball", parent);
    const bool wasActive = object->ActiveSelf();
    // Switched off so that no component starts before its siblings and the physics settings are
    // there. The saved state is put back once Ball, the last one, has been added.
    object->SetActive(false);
    object->SetTag(Tags::kBall);
    object->SetLayer(Layers::kBall);
    auto* const sphere = object->AddComponent<Engine::Physics::SphereCollider>();
    sphere->SetRadius(layout.Radius);
    sphere->SetFriction(layout.Friction);
    sphere->SetRestitution(layout.Restitution);
    auto* const body = object->AddComponent<Engine::Physics::Rigidbody>();
    body->SetMass(layout.Mass);
    body->SetMaxAngularVelocity(layout.MaxAngularVelocity);
    body->SetAngularDrag(0.0f);
    // Guards against a fast ball passing through thin colliders between steps. At 30 m/s and a
    // 0.02 s step it moves 0.6 m, three times the 0.2 m width of a ball with the default radius.
    body->SetCollisionDetectionMode(Engine::Physics::CollisionDetectionMode::Continuous);
    object->AddComponent<BallStats>();
    object->AddComponent<PitchAreaTriggers>();
    object->AddComponent<BallFluidForce>();
    object->AddComponent<BallGoalScoreCollisionDetection>();
    Ball* const ball = object->AddComponent<Ball>();
    object->SetActive(wasActive);
    return ball;
}

}  // namespace RugbyBase
