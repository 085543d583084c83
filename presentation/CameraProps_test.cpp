// Objects that turn toward the viewer: the billboard's facing and highlight size, the prop
// that faces each camera drawing it, and the character's look-at in its IK pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "animation/Animator.h"
#include "engine/Engine.h"
#include "match/Director.h"
#include "match/MatchData.h"
#include "presentation/PresentationTestSupport.h"
#include "presentation/CameraProps.h"
#include "presentation/PresentationDirector.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Material.h"
#include "render/Primitives.h"
#include "render/Renderer.h"

namespace RugbyBase {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

using Testing::ExpectNear;

// Fixture with a camera builder and a driver at 60 frames a second; the tests here depend on
// poses, not on elapsed time.
class PropsTest : public Testing::FreshEngineTest {
protected:
    // Makes a camera at a pose given in Euler degrees. Tagging it as the main camera makes it the
    // billboard's fallback, so it has to exist before the billboard wakes.
    static Engine::Camera* MakeCamera(const Vector3& at, const Vector3& euler, const bool main = false) {
        GameObject* const object = GameObject::Create("Camera");
        if (main) object->SetTag("MainCamera");
        object->GetTransform()->SetPosition(at);
        object->GetTransform()->SetEulerAngles(euler);
        return object->AddComponent<Engine::Camera>();
    }
    Engine::HeadlessDriver driver{1.0f / 60.0f};
};

TEST_F(PropsTest, TheBillboardIsLargestOnTheViewAxisAndSmallestBehindTheCamera) {
    MakeCamera({0, 0, 0}, Vector3::zero, true);
    auto* const billboard = GameObject::Create("Sign")->AddComponent<BillboardFaceCamera>();
    billboard->widthScale = 2.0f;
    billboard->heightScale = 0.5f;
    struct Case {
        Vector3 at;
        float size;
    };
    const float off25 = std::pow(std::cos(25.0f * Engine::Mathf::Deg2Rad), 10.0f);  // about 0.37
    // The cases are straight ahead, directly behind, at 90 degrees and at 25 degrees. Behind and
    // beside, the clamped cosine is 0 and the minimum size of 1 remains; at 25 degrees the size is
    // 1 + 9 × 0.37, about 4.4.
    for (const Case c : {Case{{0, 0, 20}, 10.0f}, Case{{0, 0, -20}, 1.0f}, Case{{20, 0, 0}, 1.0f},
                         Case{{20.0f * std::sin(25.0f * Engine::Mathf::Deg2Rad), 0, 20.0f * std::cos(25.0f * Engine::Mathf::Deg2Rad)},
                              1.0f + 9.0f * off25}}) {
        billboard->GetTransform()->SetPosition(c.at);
        driver.RunFrames(1);
        // Width and height scale the same size separately, so straight ahead gives 20 by 5, while
        // depth stays 1.
        ExpectNear(billboard->GetTransform()->LocalScale(), {2.0f * c.size, 0.5f * c.size, 1.0f});
    }
    // Its forward points at the camera; with no roll its up is the camera's.
    billboard->zRotation = 0.0f;
    billboard->GetTransform()->SetPosition({0, 0, 20});
    driver.RunFrames(1);
    ExpectNear(billboard->GetTransform()->Forward(), {0, 0, -1});
    ExpectNear(billboard->GetTransform()->Up(), {0, 1, 0});
}

// Moves from the fallback to the shown camera without touching the billboard, which shows that the
// choice is made again each frame.
TEST_F(PropsTest, TheBillboardFacesTheCameraThePresentationDirectorShows) {
    MakeCamera({0, 0, 0}, Vector3::zero, true);
    auto* const director = GameObject::Create("Director")->AddComponent<Director>();
    director->DirectorData = std::make_shared<DirectorData>();
    auto* const presentation = GameObject::Create("Presentation")->AddComponent<PresentationDirector>();
    presentation->Object = director;
    presentation->CameraTemplates.resize(kCameraTypeCount);
    presentation->CameraTemplates[static_cast<size_t>(CameraType::Wire)] =
        Engine::ObjectTemplate<Engine::Camera>("Wire", [](GameObject& root) {
            root.GetTransform()->SetPosition({30, 0, 10});
            return root.AddComponent<Engine::Camera>();
        });
    auto* const billboard = GameObject::Create("Sign")->AddComponent<BillboardFaceCamera>();
    billboard->GetTransform()->SetPosition({0, 0, 10});
    driver.RunFrames(1);  // no camera shown yet: the fallback, the main camera
    ExpectNear(billboard->GetTransform()->Forward(), {0, 0, -1});
    presentation->SetActiveCamera(CameraType::Wire, true);
    driver.RunFrames(1);
    // The wire camera stands at (30, 0, 10) and the sign at (0, 0, 10), so the way to it is
    // straight along +x.
    ExpectNear(billboard->GetTransform()->Forward(), {1, 0, 0});
}

// Two cameras draw the same prop in one pass, and its rotation must follow each in turn rather
// than settle once per frame.
TEST_F(PropsTest, APropTurnsAwayFromEachCameraAsItDraws) {
    MakeCamera({0, 0, -10}, Vector3::zero, true);
    Engine::Camera* const side = MakeCamera({10, 0, 0}, {0, -90, 0});
    side->SetDepth(1.0f);  // draws second
    GameObject* const prop = GameObject::Create("Prop");
    // The prop needs a mesh and a material to be drawn at all, and only drawing raises the
    // callback.
    prop->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Primitives::Box(Vector3::one));
    auto* const renderer = prop->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Standard")));
    prop->AddComponent<FaceCamera>();
    std::vector<Vector3> forwards;
    // Added after FaceCamera has subscribed, so it records the prop's forward once the turn for
    // that camera is done.
    renderer->OnWillRenderObject.AddListener(
        [&forwards, prop](const Engine::Camera&) { forwards.push_back(prop->GetTransform()->Forward()); });
    // Renders directly instead of through the driver, so two cameras give exactly two entries.
    Engine::Graphics::RenderScene();
    ASSERT_EQ(forwards.size(), 2u);
    ExpectNear(forwards[0], {0, 0, 1});   // away from the camera behind it
    ExpectNear(forwards[1], {-1, 0, 0});  // then away from the one at its side
}

// Invokes the IK event by hand, so no animation has to play.
TEST_F(PropsTest, ACharacterLooksAtItsTargetOnlyWhenItHasOne) {
    GameObject* const character = GameObject::Create("Character");
    auto* const animator = character->AddComponent<Engine::Animation::Animator>();
    auto* const look = character->AddComponent<LookAtObject>();
    // Recognisable values set beforehand: if they survive the first event, the component wrote
    // nothing while its target was empty.
    animator->SetLookAtPosition({1, 2, 3});
    animator->SetLookAtWeight(0.25f);
    animator->OnAnimatorIK.Invoke(0);
    ExpectNear(animator->LookAtPosition(), {1, 2, 3});
    EXPECT_FLOAT_EQ(animator->LookAtWeight(), 0.25f);
    GameObject* const ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({4, 0, 9});
    look->ViewTarget = ball;
    animator->OnAnimatorIK.Invoke(0);
    ExpectNear(animator->LookAtPosition(), {4, 0, 9});
    // With a target the weight goes to full, replacing the 0.25 set earlier.
    EXPECT_FLOAT_EQ(animator->LookAtWeight(), 1.0f);
}

}  // namespace
}  // namespace RugbyBase
