// Building and animating the viewer's scene.
#include "viewer/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Primitives.h"
#include "render/Renderer.h"

namespace Viewer {

using namespace Engine;

namespace {

// Each call makes a separate material, so tinting one object leaves the others alone.
std::shared_ptr<Material> MakeMaterial(const char* shader, const Color& colour) {
    auto material = std::make_shared<Material>(Shader::Find(shader));
    material->SetMainColor(colour);
    return material;
}

const int32_t kColorId = Shader::PropertyToID("_Color");

}  // namespace

// The order matters: root_ comes first because every object hangs under it, BuildPitch creates the
// lineMaterial_ that the trail uses, and both figure materials must exist before the figure loop.
DemoScene::DemoScene(const PitchSize& pitch) : pitch_(pitch) {
    root_ = GameObject::Create("Viewer");
    // Indexed by the side given to SetFigure. SetSideColours replaces entries 0 and 1; entry 2
    // keeps this near-black.
    sideColours_[0] = Color(0.75f, 0.1f, 0.1f, 1.0f);
    sideColours_[1] = Color(0.1f, 0.25f, 0.8f, 1.0f);
    sideColours_[2] = Color(0.1f, 0.1f, 0.1f, 1.0f);

    GameObject* const eye = GameObject::Create("Main Camera", root_);
    eye->SetTag("MainCamera");
    camera_ = eye->AddComponent<Camera>();
    camera_->SetFieldOfView(40.0f);
    camera_->SetNearClipPlane(0.5f);
    camera_->SetFarClipPlane(600.0f);
    eye->GetTransform()->SetPosition({pitch.TouchLineOffset + 25.0f, 20.0f, 0.0f});
    eye->GetTransform()->LookAt(Vector3::zero);

    GameObject* const sun = GameObject::Create("Sun", root_);
    sun->GetTransform()->SetEulerAngles({55.0f, -30.0f, 0.0f});
    Light* const light = sun->AddComponent<Light>();
    light->SetIntensity(1.0f);
    light->SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    RenderSettings::SetSun(light);
    RenderSettings::SetSkybox(Material::Load("materials/SkyboxClear"));
    RenderSettings::SetShadowDistance(70.0f);

    BuildPitch(pitch);

    figureMaterial_ = MakeMaterial("Standard", Color::white);
    shadowMaterial_ = std::make_shared<Material>(Shader::Find("Varnel/PlayerRendering/Ground Shadow MeshProjection"));

    GameObject* const ball = GameObject::Create("Ball", root_);
    ball->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.3f});
    ball->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Sphere(1.0f, 12));
    ball->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Standard", Color(0.95f, 0.92f, 0.8f, 1.0f)));
    ball_ = ball->GetTransform();

    GameObject* const trail = GameObject::Create("Ball Trail", root_);
    trail_ = trail->AddComponent<LineRenderer>();
    trail_->SetSharedMaterial(lineMaterial_);
    // The start of the line is the oldest trail point, so the trail is thin and fully transparent
    // there and widest at the ball.
    trail_->SetStartWidth(0.02f);
    trail_->SetEndWidth(0.12f);
    trail_->SetStartColor(Color(1, 1, 1, 0));
    trail_->SetEndColor(Color(1, 1, 0.6f, 0.8f));
    trail_->SetPositionCount(kTrailPoints);

    for (int32_t i = 0; i < kFigureCount; ++i) {
        Figure& f = figures_[static_cast<std::size_t>(i)];
        f.object = GameObject::Create("Figure", root_);
        f.renderer = Primitives::CreateStandInFigure(*f.object, figureMaterial_);
        // All figures share these two materials, so a figure's colour goes in its own property
        // block and not in the material.
        f.renderer->AddMaterial(shadowMaterial_);
        f.renderer->SetShadowCasting(ShadowCastingMode::On);
        const auto& bones = f.renderer->Bones();
        for (std::size_t b = 0; b < f.bones.size() && b < bones.size(); ++b) f.bones[b] = bones[b];
        // Two rows of fifteen: figure 0 stands at x -28, figure 14 at 28, and figure 15 starts
        // again at -28 in the other row. From index 30 on the side is 2.
        SetFigure(i, {static_cast<float>(i % 15) * 4.0f - 28.0f, 0.0f, i < 15 ? -10.0f : 10.0f}, 0.0f, i < 15 ? 0 : (i < 30 ? 1 : 2));
        // Starting from the real position keeps the first Update from reading the placement as
        // movement.
        f.last = f.object->GetTransform()->Position();
    }
}

DemoScene::~DemoScene() {
    // The render settings are global and were given a light that lives under root_, so they are
    // reset before that light is destroyed.
    RenderSettings::Reset();
    Destroy(root_);
}

void DemoScene::Line(const Vector3& a, const Vector3& b, const float width, const Color& colour) {
    GameObject* const o = GameObject::Create("Marking", root_);
    LineRenderer* const line = o->AddComponent<LineRenderer>();
    line->SetSharedMaterial(lineMaterial_);
    // Raised slightly above the grass, which lies at height 0, so the two surfaces do not flicker
    // through each other.
    const Vector3 points[] = {a + Vector3(0, 0.02f, 0), b + Vector3(0, 0.02f, 0)};
    line->SetPositions(points);
    line->SetStartWidth(width);
    line->SetEndWidth(width);
    line->SetStartColor(colour);
    line->SetEndColor(colour);
}

void DemoScene::Block(const char* name, const Vector3& at, const Vector3& size, std::shared_ptr<Material> material) {
    GameObject* const o = GameObject::Create(name, root_);
    o->GetTransform()->SetPosition(at);
    o->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box(size));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
}

void DemoScene::BuildPitch(const PitchSize& p) {
    // Must come before the first Line call, which draws with it.
    lineMaterial_ = std::make_shared<Material>(Shader::Find("Varnel/Controls/Trail"));
    const float width = p.TouchLineOffset * 2.0f;
    // DeadLineOffset counts from the try line, not from the centre: offsets of 50 and 10 give a
    // length of 120.
    const float length = (p.TryLineOffset + p.DeadLineOffset) * 2.0f;

    GameObject* const surround = GameObject::Create("Surround", root_);
    // Sits just below the pitch, because the two planes overlap.
    surround->GetTransform()->SetPosition({0, -0.01f, 0});
    surround->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Ground(width + 40.0f, length + 40.0f));
    surround->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Standard", Color(0.2f, 0.42f, 0.18f, 1.0f)));

    GameObject* const grass = GameObject::Create("Pitch", root_);
    grass->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Ground(width + 10.0f, length + 4.0f));
    auto pitchMaterial = MakeMaterial("Varnel/Stadium/Pitch", Color(0.28f, 0.55f, 0.22f, 1.0f));
    pitchMaterial->SetFloat("_StripeWidth", 10.0f);
    pitchMaterial->SetColor("_StripeColor", Color(0.9f, 1.0f, 0.88f, 1.0f));
    grass->AddComponent<MeshRenderer>()->SetSharedMaterial(pitchMaterial);

    const Color white(1, 1, 1, 0.9f);
    const float x = p.TouchLineOffset;
    const float dead = p.TryLineOffset + p.DeadLineOffset;
    Line({-x, 0, -dead}, {-x, 0, dead}, 0.12f, white);
    Line({x, 0, -dead}, {x, 0, dead}, 0.12f, white);
    for (const float z : {-dead, -p.TryLineOffset, -22.0f, -10.0f, 0.0f, 10.0f, 22.0f, p.TryLineOffset, dead}) {
        // Exact float comparison works here because the loop values are the same offsets, only
        // negated. Halfway and try lines get 0.14, the others 0.1.
        Line({-x, 0, z}, {x, 0, z}, z == 0.0f || std::fabs(z) == p.TryLineOffset ? 0.14f : 0.1f, white);
    }

    auto posts = MakeMaterial("Standard", Color(0.95f, 0.95f, 0.95f, 1.0f));
    for (const float z : {-p.TryLineOffset, p.TryLineOffset}) {
        // Blocks are placed by their centre, so a height of 15 at 7.5 stands on the ground.
        for (const float side : {-p.GoalPostOffset, p.GoalPostOffset}) Block("Upright", {side, 7.5f, z}, {0.15f, 15.0f, 0.15f}, posts);
        Block("Crossbar", {0, 3.0f, z}, {p.GoalPostOffset * 2.0f, 0.12f, 0.12f}, posts);
    }
    auto boards = std::make_shared<Material>(Shader::Find("Varnel/Stadium/Ad Boards"));
    boards->SetMainColor(Color(0.1f, 0.15f, 0.35f, 1.0f));
    for (const float side : {-x - 5.0f, x + 5.0f}) Block("Boards", {side, 0.5f, 0}, {0.2f, 1.0f, length}, boards);
}

void DemoScene::SetSideColours(const Color& home, const Color& away) {
    sideColours_[0] = home;
    sideColours_[1] = away;
    // Figures keep their old colour until then. -1 differs from the sides 0 to 2, which forces the
    // repaint.
    for (Figure& f : figures_) f.side = -1;  // repaint at the next SetFigure
}

void DemoScene::SetFigure(const int32_t index, const Vector3& position, const float yawDegrees, const int32_t side,
                          const bool shown) {
    // An index out of range is ignored.
    if (index < 0 || index >= kFigureCount) return;
    Figure& f = figures_[static_cast<std::size_t>(index)];
    if (f.object->ActiveSelf() != shown) f.object->SetActive(shown);
    f.object->GetTransform()->SetPositionAndRotation(position, Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    if (f.side != side) {
        f.side = side;
        MaterialPropertyBlock block;
        // A side outside 0 to 2 takes the nearest colour, so 5 is painted as 2.
        block.SetColor(kColorId, sideColours_[std::clamp(side, 0, 2)]);
        f.renderer->SetPropertyBlock(block);
    }
}

// Moves the ball only; the trail and camera follow at the next Update, so positions should be set
// before it.
void DemoScene::SetBall(const Vector3& position) { ball_->SetPosition(position); }

void DemoScene::Update(const float seconds) {
    // The floor keeps the speed division below from dividing by zero when no time has passed.
    const float dt = Mathf::Max(seconds, 1e-4f);
    for (Figure& f : figures_) {
        if (!f.object->ActiveSelf()) continue;
        const Vector3 now = f.object->GetTransform()->Position();
        const float speed = (now - f.last).Magnitude() / dt;
        f.last = now;
        // The cap at 10 and the blend soften a sudden jump in position: with dt 1/60 the speed
        // moves about 13% of the way each frame.
        f.speed = Mathf::Lerp(f.speed, Mathf::Min(speed, 10.0f), Mathf::Clamp01(dt * 8.0f));
        // About one stride a second at a jog, quicker when sprinting; the swing grows with speed.
        f.phase += dt * (2.0f + f.speed * 0.9f);
        // The swing peaks at 40 degrees from speed 7 up and at 20 degrees at 3.5. At rest it is
        // zero, although the phase keeps running.
        const float swing = std::sin(f.phase * Mathf::PI) * Mathf::Min(f.speed / 7.0f, 1.0f) * 40.0f;
        using Primitives::StandInBone;
        f.bones[StandInBone::LeftUpperLeg]->SetLocalRotation(Quaternion::Euler(swing, 0, 0));
        f.bones[StandInBone::RightUpperLeg]->SetLocalRotation(Quaternion::Euler(-swing, 0, 0));
        // A knee bends only while its own thigh swings negative: a swing of 40 bends the right
        // knee by 48 degrees and leaves the left straight.
        f.bones[StandInBone::LeftLowerLeg]->SetLocalRotation(Quaternion::Euler(Mathf::Max(0.0f, -swing) * 1.2f, 0, 0));
        f.bones[StandInBone::RightLowerLeg]->SetLocalRotation(Quaternion::Euler(Mathf::Max(0.0f, swing) * 1.2f, 0, 0));
        // Each arm swings against the leg on its own side, at 0.8 of the angle.
        f.bones[StandInBone::LeftUpperArm]->SetLocalRotation(Quaternion::Euler(-swing * 0.8f, 0, 0));
        f.bones[StandInBone::RightUpperArm]->SetLocalRotation(Quaternion::Euler(swing * 0.8f, 0, 0));
        f.bones[StandInBone::Spine]->SetLocalRotation(Quaternion::Euler(f.speed * 1.5f, 0, 0));
    }

    // The trail keeps a point every twentieth of a second, the newest at the end.
    const Vector3 ball = ball_->Position();
    // Uses the raw seconds, not the floored dt, so the trail does not age while time stands still.
    trailClock_ += seconds;
    if (trailClock_ >= 0.05f) {
        trailClock_ = 0.0f;
        for (int32_t i = 0; i + 1 < kTrailPoints; ++i) trailPoints_[static_cast<std::size_t>(i)] = trailPoints_[static_cast<std::size_t>(i + 1)];
    }
    // Rewritten every frame, even between shifts, so the trail stays attached to the ball.
    trailPoints_[kTrailPoints - 1] = ball;
    for (int32_t i = 0; i < kTrailPoints; ++i) trail_->SetPosition(i, trailPoints_[static_cast<std::size_t>(i)]);

    // The camera watches from beyond the right touch line, level with the ball, a little behind.
    Transform* const eye = camera_->GetTransform();
    // Only half the ball's sideways offset is followed: a ball at x 30 moves the camera by 15.
    const Vector3 target{ball.x * 0.5f, 0.0f, ball.z};
    // The aim height is half the ball's, counted up to 6, so a high kick raises the aim to 3 at
    // most.
    lookAt_ = Vector3::Lerp(lookAt_, Vector3(ball.x, Mathf::Min(ball.y, 6.0f) * 0.5f, ball.z), Mathf::Clamp01(dt * 3.0f));
    const Vector3 wanted = target + Vector3(pitch_.TouchLineOffset + 22.0f, 22.0f, -18.0f);
    // cameraVelocity_ carries the damping from frame to frame. LookAt comes after the move because
    // the direction depends on the new position.
    eye->SetPosition(Vector3::SmoothDamp(eye->Position(), wanted, cameraVelocity_, 0.6f, 60.0f, dt));
    eye->LookAt(lookAt_);
}

}  // namespace Viewer
