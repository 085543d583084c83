// Transform: world pose through parents, the three parenting forms, axes, and activation
// following the parent.
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Engine {
namespace {

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesTheParentChain) {
    Transform* const parent = GameObject::Create("P")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});  // +z turns toward +x
    parent->SetLocalScale({2, 2, 2});
    Transform* const child = GameObject::Create("C", parent->GetGameObject())->GetTransform();
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->Right(), {0, 0, -1});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    child->SetPosition({10, 0, 4});
    ExpectNear(child->LocalPosition(), {-2, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(child->EulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, ParentingKeepsLocalKeepsWorldOrResetsLocal) {
    Transform* const parent = GameObject::Create("P")->GetTransform();
    parent->SetPosition({5, 0, 0});
    for (const ParentMode mode : {ParentMode::KeepLocal, ParentMode::KeepWorld, ParentMode::ResetLocal}) {
        Transform* const t = GameObject::Create("T")->GetTransform();
        t->SetPosition({1, 2, 3});
        t->SetParent(parent, mode);
        EXPECT_EQ(t->Parent(), parent);
        switch (mode) {
            case ParentMode::KeepLocal: ExpectNear(t->Position(), {6, 2, 3}); break;
            case ParentMode::KeepWorld: ExpectNear(t->Position(), {1, 2, 3}); break;
            case ParentMode::ResetLocal: ExpectNear(t->Position(), {5, 0, 0}); break;
        }
    }
    EXPECT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(parent->GetChild(2)->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivatesAndRefusesCycles) {
    GameObject* const parent = GameObject::Create("P");
    GameObject* const child = GameObject::Create("C");
    parent->SetActive(false);
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_FALSE(child->ActiveInHierarchy());
    LogCapture log;
    parent->GetTransform()->SetParent(child->GetTransform());  // would be a cycle
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot parent 'P' under itself or one of its children."));
    child->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 2);
}

}  // namespace
}  // namespace Engine
