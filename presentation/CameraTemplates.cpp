/*
 * Turns the JSON camera set into object templates, in two stages. Loading runs ReadSet, which
 * checks every entry and stores its settings as values and closures, so nothing of the JSON is
 * needed later; one failed check rejects the whole set. BuildTemplates then wraps each slot in a
 * template that, when instantiated, creates the camera component, runs the stored closure to add
 * and set up the slot's own component, and builds the drone's movements and paths. Paths are read
 * before cameras, because drone movements refer to them by name.
 */
#include "presentation/CameraTemplates.h"

#include <array>
#include <optional>
#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/GameplayCameras.h"
#include "presentation/ReplayCameras.h"
#include "render/Camera.h"

namespace RugbyBase {

namespace {

using Engine::AssetReader;
using Engine::GameObject;

// The order must match CameraType: ReadSet casts a name's index in this table to the enum, and
// BuildTemplates uses the enum value to index back into it. A name out of place would put a camera
// in the wrong slot without an error.
constexpr std::string_view kSlotNames[kCameraTypeCount] = {
    "MainScene",        "GameplayFollowBehind", "GameplayFollowSideOn", "Tunnel",           "SideLineLeft",
    "SideLineRight",    "GoalFixedLeft",        "GoalFixedRight",       "SideLineMiddleLeft", "SideLineMiddleRight",
    "CornerLeftBack",   "CornerRightBack",      "CornerLeftFront",      "CornerRightFront", "TrylineLeftBack",
    "TrylineRightBack", "TrylineLeftFront",     "TrylineRightFront",    "Wire",             "DroneCamera",
    "Conversion"};

// The index of a name here is cast to DroneEaseType in ReadMovement, so the order must follow that
// enum.
constexpr std::string_view kEaseNames[] = {"Linear", "Quadratic", "Cubic", "AnimationCurve"};

// Leaves out untouched when the field is absent or does not have three elements, so the caller's
// default survives. Absence is not a failure; a wrong count is. Callers in this code ignore the
// result and rely on the reader's Ok() instead.
bool ReadVector3(const AssetReader& r, const std::string_view field, Engine::Vector3& out) {
    if (!r.Has(field)) return false;
    const std::vector<AssetReader> values = r.Array(field);
    if (!r.Ok()) return false;
    if (values.size() != 3) {
        r.Fail(field, "must be three numbers [x, y, z]");
        return false;
    }
    out = {values[0].AsFloat(), values[1].AsFloat(), values[2].AsFloat()};
    return r.Ok();
}

// Every key of the object must be one the entry's kind reads: a misspelt setting fails the load.
void CheckKeys(const AssetReader& r, const std::vector<std::string_view>& known) {
    for (const auto& item : r.Json().items()) {
        // A "comment" key is accepted in any object checked here, which lets authors annotate the
        // JSON.
        if (item.key() == "comment") continue;
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) r.Fail(item.key(), "is not a setting of this camera");
    }
}

// Ties a JSON key to one member of C. One of the two pointers is set and the other stays null, so
// a bool setting is written with nullptr in the float place, as in {"LockToFloor", nullptr,
// &CameraFollow::LockToFloor}.
template <class C>
struct Setting {
    std::string_view Name;
    float C::*Float = nullptr;
    bool C::*Bool = nullptr;
};

// Reads the listed settings present in the entry into a configuration of component C.
template <class C>
std::function<void(C&)> ReadSettings(const AssetReader& r, const std::vector<Setting<C>>& settings,
                                     std::vector<std::string_view>& known) {
    // The values are read now, while the reader is at hand, and kept beside their member pointers.
    // A setting missing from the entry gets no pair, so the component keeps its own initial value
    // for it.
    std::vector<std::pair<float C::*, float>> floats;
    std::vector<std::pair<bool C::*, bool>> bools;
    for (const Setting<C>& s : settings) {
        known.push_back(s.Name);
        if (!r.Has(s.Name)) continue;
        if (s.Float) floats.emplace_back(s.Float, r.Float(s.Name));
        if (s.Bool) bools.emplace_back(s.Bool, r.Bool(s.Name));
    }
    // The closure owns both lists by value, so it can run long after loading and more than once.
    return [floats = std::move(floats), bools = std::move(bools)](C& c) {
        for (const auto& [member, value] : floats) c.*member = value;
        for (const auto& [member, value] : bools) c.*member = value;
    };
}

// Reads the settings at once but adds the component only when the returned function runs, so each
// instantiated object gets a component of its own. The extra step runs after the plain settings
// and may be empty; it carries values that are neither float nor bool, such as the height set-ups
// or the wire's offset.
template <class C>
std::function<void(GameObject&)> Configurer(const AssetReader& r, const std::vector<Setting<C>>& settings,
                                            std::vector<std::string_view>& known,
                                            std::function<void(C&)> extra = {}) {
    auto apply = ReadSettings(r, settings, known);
    return [apply = std::move(apply), extra = std::move(extra)](GameObject& object) {
        C* const c = object.AddComponent<C>();
        apply(*c);
        if (extra) extra(*c);
    };
}

// Returns an empty function on failure, which Configurer tests for before calling. The set-ups are
// indexed in file order: 0 is Low, 1 Medium and 2 High.
std::function<void(CameraFollow&)> ReadHeightSetups(const AssetReader& r) {
    const std::vector<AssetReader> entries = r.Array("HeightSetups");
    if (!r.Ok()) return {};
    // The count has to be settled before the loop below, which reads entries 0 to 2 without a
    // bounds check.
    if (entries.size() != 3) {
        r.Fail("HeightSetups", "must hold three set-ups: Low, Medium and High");
        return {};
    }
    std::array<CameraFollow::CameraHeightSetup, 3> setups{};
    for (size_t i = 0; i < 3; ++i) {
        const AssetReader& e = entries[i];
        CheckKeys(e, {"PositionOffset", "PositionOffsetDefending", "LookAtOffset", "TouchLineClampOffset",
                      "DefensiveDeadLineClampOffset", "OffensiveDeadLineClampOffset"});
        CameraFollow::CameraHeightSetup& s = setups[i];
        ReadVector3(e, "PositionOffset", s.PositionOffset);
        ReadVector3(e, "PositionOffsetDefending", s.PositionOffsetDefending);
        ReadVector3(e, "LookAtOffset", s.LookAtOffset);
        s.TouchLineClampOffset = e.Float("TouchLineClampOffset", 0.0f);
        s.DefensiveDeadLineClampOffset = e.Float("DefensiveDeadLineClampOffset", 0.0f);
        s.OffensiveDeadLineClampOffset = e.Float("OffensiveDeadLineClampOffset", 0.0f);
    }
    return [setups](CameraFollow& follow) { follow.HeightSetups = setups; };
}

// Reads one drone movement but keeps its path as a name only. ReadSet checks that name against the
// set, and BuildTemplates turns it into scene objects for each new camera.
CameraMovementSetup ReadMovement(const AssetReader& r) {
    CheckKeys(r, {"MovementName", "StartPosition", "EndingPosition", "Path", "PositionEase", "StartRotation",
                  "EndingRotation", "RotationEase", "ApplyHandheldSway", "MovementTime"});
    CameraMovementSetup setup;
    CameraMovementData& m = setup.Movement;
    m.MovementName = r.String("MovementName");
    ReadVector3(r, "StartPosition", m.StartPosition);
    ReadVector3(r, "EndingPosition", m.EndingPosition);
    setup.Path = r.String("Path", "");
    const std::vector<std::string_view> eases(std::begin(kEaseNames), std::end(kEaseNames));
    // Without the key the movement keeps the ease type it was constructed with; OneOf is asked
    // only when there is a name to look up.
    if (r.Has("PositionEase")) m.PositionEase = static_cast<DroneEaseType>(r.OneOf("PositionEase", eases));
    ReadVector3(r, "StartRotation", m.StartRotation);
    ReadVector3(r, "EndingRotation", m.EndingRotation);
    if (r.Has("RotationEase")) m.RotationEase = static_cast<DroneEaseType>(r.OneOf("RotationEase", eases));
    m.ApplyHandheldSway = r.Bool("ApplyHandheldSway", false);
    m.MovementTime = r.Float("MovementTime", 5.0f);
    // The negated comparison turns away zero, negative values and NaN alike. The default of 5
    // seconds passes.
    if (r.Ok() && !(m.MovementTime > 0.0f)) r.Fail("MovementTime", "must be above 0 seconds");
    return setup;
}

// The settings each camera kind reads beyond the common ones.
std::function<void(GameObject&)> ReadKind(const AssetReader& r, const std::string& kind, std::vector<std::string_view>& known) {
    if (kind == "CameraFollow") {
        known.push_back("HeightSetups");
        return Configurer<CameraFollow>(r,
                                        {{"FOV", &CameraFollow::FOV},
                                         {"TranslateRigidity", &CameraFollow::TranslateRigidity},
                                         {"RotationRigidity", &CameraFollow::RotationRigidity},
                                         {"LockToFloor", nullptr, &CameraFollow::LockToFloor}},
                                        known, ReadHeightSetups(r));
    }
    if (kind == "CameraSideOn") {
        return Configurer<CameraSideOn>(r, {{"FixedXOffset", &CameraSideOn::FixedXOffset}, {"FOV", &CameraSideOn::FOV}}, known);
    }
    if (kind == "CameraSideLine") {
        return Configurer<CameraSideLine>(r,
                                          {{"FixedXOffset", &CameraSideLine::FixedXOffset},
                                           {"FixedYOffset", &CameraSideLine::FixedYOffset},
                                           {"FOV", &CameraSideLine::FOV},
                                           {"FOV_Minimum", &CameraSideLine::FOV_Minimum},
                                           {"Zoom_DistanceMin", &CameraSideLine::Zoom_DistanceMin},
                                           {"Zoom_DistanceMax", &CameraSideLine::Zoom_DistanceMax},
                                           {"MinimumTargetY", &CameraSideLine::MinimumTargetY},
                                           {"FixedZ", &CameraSideLine::FixedZ},
                                           {"UseFixedZ", nullptr, &CameraSideLine::UseFixedZ}},
                                          known);
    }
    if (kind == "CameraGoalFixed") {
        return Configurer<CameraGoalFixed>(r,
                                           {{"FixedZOffset", &CameraGoalFixed::FixedZOffset},
                                            {"FixedYOffset", &CameraGoalFixed::FixedYOffset},
                                            {"FOV", &CameraGoalFixed::FOV}},
                                           known);
    }
    if (kind == "CameraWire") {
        // PitchOffset is a two-number array, which Setting cannot describe, so its key is
        // registered and its value read by hand, then assigned through the extra step. The second
        // number is the offset along z, not y.
        known.push_back("PitchOffset");
        Engine::Vector2 offset;
        if (r.Has("PitchOffset")) {
            const std::vector<AssetReader> xy = r.Array("PitchOffset");
            if (r.Ok() && xy.size() == 2) {
                offset = {xy[0].AsFloat(), xy[1].AsFloat()};
            } else if (r.Ok()) {
                r.Fail("PitchOffset", "must be two numbers [x, z]");
            }
        }
        return Configurer<CameraWire>(r,
                                      {{"XScale", &CameraWire::XScale},
                                       {"ZScale", &CameraWire::ZScale},
                                       {"YOffset", &CameraWire::YOffset},
                                       {"MinimumOffset", &CameraWire::MinimumOffset},
                                       {"FOV", &CameraWire::FOV},
                                       {"TranslateRigidity", &CameraWire::TranslateRigidity},
                                       {"RotationRigidity", &CameraWire::RotationRigidity}},
                                      known, [offset](CameraWire& wire) { wire.PitchOffset = offset; });
    }
    if (kind == "CameraConversion") {
        return Configurer<CameraConversion>(r,
                                            {{"FOV", &CameraConversion::FOV},
                                             {"DeltaFOV", &CameraConversion::DeltaFOV},
                                             {"DeltaFOVDamping", &CameraConversion::DeltaFOVDamping},
                                             {"OffsetDistance", &CameraConversion::OffsetDistance},
                                             {"PositionY", &CameraConversion::PositionY},
                                             {"TargetY", &CameraConversion::TargetY},
                                             {"ClampX", &CameraConversion::ClampX}},
                                            known);
    }
    if (kind == "CameraDrone") {
        // Only the key is registered here. ReadSet reads the movements itself, because checking
        // their path names takes the set's path list.
        known.push_back("Movements");
        return Configurer<CameraDrone>(r,
                                       {{"SwaySpeed", &CameraDrone::SwaySpeed},
                                        {"SwayHorizontalAmount", &CameraDrone::SwayHorizontalAmount},
                                        {"SwayVerticalAmount", &CameraDrone::SwayVerticalAmount},
                                        {"LocalTransform", nullptr, &CameraDrone::LocalTransform}},
                                       known);
    }
    r.Fail("Camera", "must be one of CameraFollow, CameraSideOn, CameraSideLine, CameraGoalFixed, CameraWire, "
                     "CameraConversion, CameraDrone");
    return {};
}

// Builds the whole set or nothing. Failures are recorded on the readers and tested through Ok() at
// intervals, so several checks may run after the first failure; those that judge a value ask Ok()
// first, so as not to judge one that was never properly read.
std::optional<CameraTemplateSet> ReadSet(AssetReader& r) {
    CheckKeys(r, {"Paths", "Cameras"});
    CameraTemplateSet set;
    for (const AssetReader& p : r.OptionalArray("Paths")) {
        CheckKeys(p, {"Name", "Points", "PrecalcDistanceDelta"});
        CameraPathSetup path;
        path.Name = p.String("Name");
        const std::vector<AssetReader> points = p.Array("Points");
        // Points in CameraPathSetup has room for exactly four. A different count fails the reader
        // here, and the loop's p.Ok() condition then keeps it from writing past the array.
        if (p.Ok() && points.size() != 4) p.Fail("Points", "must hold four points: start, two controls, end");
        for (size_t i = 0; p.Ok() && i < points.size(); ++i) {
            const std::vector<AssetReader> xyz = points[i].Elements();
            if (!p.Ok()) break;
            if (xyz.size() != 3) {
                points[i].Fail("", "must be three numbers [x, y, z]");
                break;
            }
            path.Points[i] = {xyz[0].AsFloat(), xyz[1].AsFloat(), xyz[2].AsFloat()};
        }
        path.PrecalcDistanceDelta = p.Float("PrecalcDistanceDelta", 0.0f);
        // Zero switches precalculation off and is accepted apart from the range. A tiny step such
        // as 1e-30 is not zero and lies below 0.001, so it fails, as do negative values and NaN.
        if (p.Ok() && !(path.PrecalcDistanceDelta == 0.0f || (path.PrecalcDistanceDelta >= 0.001f && path.PrecalcDistanceDelta <= 1000.0f)))
            p.Fail("PrecalcDistanceDelta", "must be 0 (no precalculation) or from 0.001 to 1000 m");
        // This has to come before the push_back, or the path would find itself and be taken for a
        // duplicate.
        if (set.FindPath(path.Name)) p.Fail("Name", "names a path already given");
        set.Paths.push_back(std::move(path));
    }
    const std::vector<std::string_view> slotNames(std::begin(kSlotNames), std::end(kSlotNames));
    for (const AssetReader& c : r.Array("Cameras")) {
        // These keys are common to all camera kinds; ReadKind appends the ones of the chosen kind.
        std::vector<std::string_view> known = {"Slot", "Camera", "Position", "Rotation", "FieldOfView"};
        CameraSlotSetup slot;
        slot.Slot = static_cast<CameraType>(c.OneOf("Slot", slotNames));
        if (c.Ok() && slot.Slot == CameraType::MainScene) c.Fail("Slot", "MainScene is always the scene's main camera");
        // Slots must be unique because BuildTemplates stores each template at its slot's index,
        // where a second entry would replace the first.
        for (const CameraSlotSetup& other : set.Slots) {
            if (c.Ok() && other.Slot == slot.Slot) c.Fail("Slot", "names a slot already given");
        }
        slot.Camera = c.String("Camera");
        ReadVector3(c, "Position", slot.Position);
        ReadVector3(c, "Rotation", slot.Rotation);
        slot.FieldOfView = c.Float("FieldOfView", 60.0f);
        if (c.Ok() && !(slot.FieldOfView >= 1.0f && slot.FieldOfView <= 179.0f)) c.Fail("FieldOfView", "must be from 1 to 179 degrees");
        // Stops before ReadKind, so a missing camera name or a bad slot is not followed by a
        // second complaint about the kind.
        if (!c.Ok()) return std::nullopt;
        slot.Configure = ReadKind(c, slot.Camera, known);
        if (slot.Camera == "CameraDrone") {
            for (const AssetReader& m : c.OptionalArray("Movements")) {
                CameraMovementSetup movement = ReadMovement(m);
                // An empty Path means the movement uses none, so only a given name is looked up.
                // All paths are already in the set at this point.
                if (m.Ok() && !movement.Path.empty() && !set.FindPath(movement.Path)) m.Fail("Path", "names no path of 'Paths'");
                slot.Movements.push_back(std::move(movement));
            }
        }
        // The key check must wait until ReadKind has filled known. Run earlier, it would reject
        // the kind's own settings, such as YOffset on a CameraWire.
        CheckKeys(c, known);
        if (!c.Ok()) return std::nullopt;
        set.Slots.push_back(std::move(slot));
    }
    // With no camera a match would show nothing at all.
    if (r.Ok() && set.Slots.empty()) r.Fail("Cameras", "must hold at least one camera");
    if (!r.Ok()) return std::nullopt;
    return set;
}

// Builds a path's point objects as a scene root of their own: the points are read in world
// space, so they must not ride on the camera that flies along them.
BezierCurvePath* BuildPath(const CameraPathSetup& setup) {
    GameObject* const object = GameObject::Create("Camera path " + setup.Name);
    auto* const path = object->AddComponent<BezierCurvePath>();
    path->precalcDistanceDelta = setup.PrecalcDistanceDelta;
    // The order of these references follows the order of the authored points: start, start
    // control, end control, end. Swapping two would bend the curve differently without any error.
    Engine::Ref<Engine::Transform>* const points[4] = {&path->startPoint, &path->controlPointStart, &path->controlPointEnd,
                                                       &path->endPoint};
    for (int i = 0; i < 4; ++i) {
        GameObject* const point = GameObject::Create("Point", object);
        point->AddComponent<BezierCurvePoint>();
        // The world position is set once the point already has its parent, so the authored
        // coordinates are final.
        point->GetTransform()->SetPosition(setup.Points[i]);
        *points[i] = point->GetTransform();
    }
    return path;
}

}  // namespace

// The pointer refers into Paths and is valid only until that vector changes or the set is
// destroyed. Returns null when no path has the name.
const CameraPathSetup* CameraTemplateSet::FindPath(const std::string_view name) const {
    for (const CameraPathSetup& path : Paths) {
        if (path.Name == name) return &path;
    }
    return nullptr;
}

Engine::AssetResult<CameraTemplateSet> CameraTemplateSet::Load(const std::string_view name) {
    // The loader is registered on the first call, so no separate start-up step is needed, and the
    // test keeps later calls from registering it again.
    if (!Engine::Resources::HasLoader<CameraTemplateSet>()) Engine::Resources::RegisterLoader<CameraTemplateSet>(ReadSet);
    return Engine::Resources::Load<CameraTemplateSet>(name);
}

std::vector<Engine::ObjectTemplate<Engine::Camera>> CameraTemplateSet::BuildTemplates() const {
    std::vector<Engine::ObjectTemplate<Engine::Camera>> templates(kCameraTypeCount);
    // The templates keep the set alive: a copy, shared by all of them.
    const auto self = std::make_shared<const CameraTemplateSet>(*this);
    for (const CameraSlotSetup& slot : self->Slots) {
        // The pointer stays valid because it refers into the shared copy, which the closure holds
        // through self. Looping over this object's own Slots instead would leave it dangling once
        // the set is gone.
        const CameraSlotSetup* const entry = &slot;
        templates[static_cast<size_t>(slot.Slot)] = Engine::ObjectTemplate<Engine::Camera>(
            std::string("Camera ") + std::string(kSlotNames[static_cast<size_t>(slot.Slot)]),
            [self, entry](GameObject& root) {
                root.GetTransform()->SetPositionAndRotation(entry->Position, Engine::Quaternion::Euler(entry->Rotation));
                // The camera component goes on before Configure runs, because a component based on
                // CameraRig looks it up on the same object in its Awake.
                auto* const camera = root.AddComponent<Engine::Camera>();
                camera->SetFieldOfView(entry->FieldOfView);
                if (entry->Configure) entry->Configure(root);
                // The drone exists only after Configure has added it, so it is looked up here.
                // Without authored movements no list is created and PredefinedMovements is left as
                // it was.
                if (CameraDrone* const drone = root.GetComponent<CameraDrone>(); drone && !entry->Movements.empty()) {
                    auto* const list = root.AddComponent<CameraMovementList>();
                    for (const CameraMovementSetup& movement : entry->Movements) {
                        // A copy is changed, since the authored movement is shared by every camera
                        // made from this template. Each camera thus gets path objects of its own.
                        CameraMovementData data = movement.Movement;
                        if (const CameraPathSetup* const path = self->FindPath(movement.Path)) data.BezierPostionPath = BuildPath(*path);
                        list->MovementData.push_back(std::move(data));
                    }
                    drone->PredefinedMovements = list;
                }
                return camera;
            });
    }
    return templates;
}

}  // namespace RugbyBase
