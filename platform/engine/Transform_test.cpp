// Transform: world pose through parents, the three parenting forms, axes, and activation
// following the parent.
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PoseChanges.h"
#include "engine/World.h"

namespace Engine {
namespace {

// Reset runs on both sides of each test, so objects made by one test are not met by the next.
// Counts taken over the whole scene, such as the two roots expected in the cycle test, rely on
// starting empty.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

// Compares component by component within 1e-4, which leaves room for the rounding of sines,
// cosines and divisions. Tests that need an exact match use Equals or Detail::SameBits instead.
void ExpectVectorNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Uses a parent that is moved, turned and scaled at once, so a step applied in the wrong order
// shows up in the result. The child's pose is first read from its local values, then set in world
// space and read back as local.
TEST_F(TransformTest, WorldPoseComposesTheParentChain) {
    Transform* const parent = GameObject::Create("P")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});  // +z turns toward +x
    parent->SetLocalScale({2, 2, 2});
    Transform* const child = GameObject::Create("C", parent->GetGameObject())->GetTransform();
    child->SetLocalPosition({0, 0, 1});
    // Scale applies first, then rotation, then the offset: (0, 0, 1) doubles to (0, 0, 2), the
    // quarter turn carries it to (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    ExpectVectorNear(child->Position(), {12, 0, 0});
    ExpectVectorNear(child->Forward(), {1, 0, 0});
    ExpectVectorNear(child->Right(), {0, 0, -1});
    ExpectVectorNear(child->LossyScale(), {2, 2, 2});
    // Setting a world position has to undo the parent's pose. The offset from the parent is (0, 0,
    // 4); turned back by 90 degrees it is (-4, 0, 0), and halving for the scale gives the local
    // (-2, 0, 0).
    child->SetPosition({10, 0, 4});
    ExpectVectorNear(child->LocalPosition(), {-2, 0, 0});
    // Going out to world space and back must return the same point, whatever rotation and scale
    // lie in between.
    ExpectVectorNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectVectorNear(child->EulerAngles(), {0, 90, 0});
}

// Runs the three modes against the same parent at (5, 0, 0). The parent has no rotation or scale,
// so the expected positions differ only in what happens to the offset.
TEST_F(TransformTest, ParentingKeepsLocalKeepsWorldOrResetsLocal) {
    Transform* const parent = GameObject::Create("P")->GetTransform();
    parent->SetPosition({5, 0, 0});
    for (const ParentMode mode : {ParentMode::KeepLocal, ParentMode::KeepWorld, ParentMode::ResetLocal}) {
        Transform* const t = GameObject::Create("T")->GetTransform();
        // The object is still a root here, so (1, 2, 3) is both its local and its world position.
        // That is what lets one starting value tell the modes apart after parenting.
        t->SetPosition({1, 2, 3});
        t->SetParent(parent, mode);
        EXPECT_EQ(t->Parent(), parent);
        switch (mode) {
            // KeepLocal reads the old (1, 2, 3) as an offset from the parent, giving x = 5 + 1 =
            // 6. KeepWorld has to rewrite the local position to (-4, 2, 3) to stay in place, and
            // ResetLocal drops the offset and lands on the parent.
            case ParentMode::KeepLocal: ExpectVectorNear(t->Position(), {6, 2, 3}); break;
            case ParentMode::KeepWorld: ExpectVectorNear(t->Position(), {1, 2, 3}); break;
            case ParentMode::ResetLocal: ExpectVectorNear(t->Position(), {5, 0, 0}); break;
        }
    }
    // Each pass leaves its object attached, so the three children add up, and the last one
    // attached holds index 2.
    EXPECT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(parent->GetChild(2)->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivatesAndRefusesCycles) {
    GameObject* const parent = GameObject::Create("P");
    GameObject* const child = GameObject::Create("C");
    // Only the parent is switched off. The child keeps its own active state, and that is what
    // allows it to come back once it is detached.
    parent->SetActive(false);
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The capture has to exist before the refused call, so that the error logged by that call is
    // recorded.
    LogCapture log;
    parent->GetTransform()->SetParent(child->GetTransform());  // would be a cycle
    // A refused parenting changes nothing: P stays a root. Had it been accepted, a walk up the
    // parents from either object would never end.
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot parent 'P' under itself or one of its children."));
    child->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
    // Both objects count as roots: C because it was detached again, and P although it is inactive.
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 2);
}

// The cached world pose must follow every change above it. Each case reads the child's
// pose first (filling the cache), changes the parent, and reads again.
TEST_F(TransformTest, ChildWorldPoseFollowsItsParentAfterACachedRead) {
    // The change is a plain function pointer, which works because the lambdas in the table capture
    // nothing and receive the parent as an argument. The three vectors are the child's expected
    // world pose after the change, not the parent's.
    struct Case {
        const char* name;
        void (*change)(Transform&);
        Vector3 position, forward, scale;
    };
    // Each row starts from a parent with an untouched pose and a child at local (0, 0, 1). A
    // quarter turn about y therefore carries the offset and the forward axis alike to (1, 0, 0). A
    // scale of (2, 3, 4) stretches the offset to (0, 0, 4) through its z part alone and leaves the
    // forward axis as it was.
    const Case cases[] = {
        {"move", [](Transform& p) { p.SetLocalPosition({3, 0, 0}); }, {3, 0, 1}, {0, 0, 1}, {1, 1, 1}},
        {"world move", [](Transform& p) { p.SetPosition({0, 4, 0}); }, {0, 4, 1}, {0, 0, 1}, {1, 1, 1}},
        {"translate", [](Transform& p) { p.Translate({1, 1, 0}); }, {1, 1, 1}, {0, 0, 1}, {1, 1, 1}},
        {"rotate", [](Transform& p) { p.SetLocalEulerAngles({0, 90, 0}); }, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        {"turn", [](Transform& p) { p.Rotate(0, 90, 0); }, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        {"world rotate", [](Transform& p) { p.SetRotation(Quaternion::Euler(0, -90, 0)); }, {-1, 0, 0}, {-1, 0, 0},
         {1, 1, 1}},
        {"look at", [](Transform& p) { p.LookAt({5, 0, 0}); }, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        {"scale", [](Transform& p) { p.SetLocalScale({2, 3, 4}); }, {0, 0, 4}, {0, 0, 1}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets only around the whole test, so each case clears the world itself.
        // Otherwise objects from earlier cases would stay in the scene. Pointers from the previous
        // pass must not be used after this.
        Reset();
        Transform* const parent = GameObject::Create("P")->GetTransform();
        Transform* const child = GameObject::Create("C", parent->GetGameObject())->GetTransform();
        child->SetLocalPosition({0, 0, 1});
        // These reads are needed for more than their values: they fill the child's cache, so a
        // change that failed to mark the child would show as an old pose below.
        ExpectVectorNear(child->Position(), {0, 0, 1});
        ExpectVectorNear(child->Forward(), {0, 0, 1});
        c.change(*parent);
        ExpectVectorNear(child->Position(), c.position);
        ExpectVectorNear(child->Forward(), c.forward);
        ExpectVectorNear(child->LossyScale(), c.scale);
        // The child's own world position must map back to its origin. This checks that the inverse
        // mapping was refreshed as well, not just the position and the axes.
        ExpectVectorNear(child->InverseTransformPoint(c.position), {0, 0, 0});
        ExpectVectorNear(child->TransformPoint({0, 0, 0}), c.position);
    }
}

// The old parent only shifts, while the new one shifts, turns and scales. A leaf below the moved
// transform shows whether the change of parent also reaches descendants whose poses were already
// cached.
TEST_F(TransformTest, ReparentingAfterACachedReadUsesTheNewParent) {
    Transform* const from = GameObject::Create("From")->GetTransform();
    from->SetPosition({1, 0, 0});
    Transform* const to = GameObject::Create("To")->GetTransform();
    to->SetPosition({0, 0, 10});
    to->SetLocalEulerAngles({0, 90, 0});
    to->SetLocalScale({2, 2, 2});
    for (const ParentMode mode : {ParentMode::KeepLocal, ParentMode::KeepWorld, ParentMode::ResetLocal}) {
        Transform* const t = GameObject::Create("T", from->GetGameObject())->GetTransform();
        Transform* const leaf = GameObject::Create("Leaf", t->GetGameObject())->GetTransform();
        t->SetLocalPosition({0, 0, 1});
        leaf->SetLocalPosition({0, 0, 1});
        // The chain adds up without any turn: x = 1 from the old parent, and z = 1 + 1 from the
        // two local offsets.
        ExpectVectorNear(leaf->Position(), {1, 0, 2});  // fills both caches
        t->SetParent(to, mode);
        switch (mode) {
            case ParentMode::KeepLocal:
                // Under the new parent the local (0, 0, 1) doubles and turns to (2, 0, 0), giving
                // (2, 0, 10). The leaf sits at local z = 2 in total, so it lands at (4, 0, 10).
                ExpectVectorNear(t->Position(), {2, 0, 10});
                ExpectVectorNear(leaf->Position(), {4, 0, 10});
                ExpectVectorNear(leaf->Forward(), {1, 0, 0});
                ExpectVectorNear(leaf->LossyScale(), {2, 2, 2});
                break;
            case ParentMode::KeepWorld:
                // Keeping the world pose also covers rotation and scale: the local scale has to
                // become 0.5 to cancel the new parent's 2, which is why the leaf still reads (1,
                // 1, 1).
                ExpectVectorNear(t->Position(), {1, 0, 1});
                ExpectVectorNear(leaf->Position(), {1, 0, 2});
                ExpectVectorNear(leaf->Forward(), {0, 0, 1});
                ExpectVectorNear(leaf->LossyScale(), {1, 1, 1});
                break;
            case ParentMode::ResetLocal:
                // With its local pose cleared, the transform takes over the new parent's pose. The
                // leaf keeps its own offset of 1, doubled and turned to (2, 0, 0).
                ExpectVectorNear(t->Position(), {0, 0, 10});
                ExpectVectorNear(leaf->Position(), {2, 0, 10});
                ExpectVectorNear(leaf->Forward(), {1, 0, 0});
                ExpectVectorNear(leaf->LossyScale(), {2, 2, 2});
                break;
        }
        t->SetParent(nullptr, ParentMode::KeepLocal);  // back to a root: local is world
        // The expected value is built by hand from the local parts, as the leaf sits at local (0,
        // 0, 1). After KeepWorld those parts are position (4.5, 0, 0.5), a turn of -90 degrees and
        // scale 0.5, so the leaf should be at (4, 0, 0.5).
        ExpectVectorNear(leaf->Position(),
                   t->LocalPosition() + t->LocalRotation() * Vector3::Scale(t->LocalScale(), {0, 0, 1}));
    }
}

// A change high up must reach every descendant, across siblings and depths, including
// ones whose caches were filled in a different order.
TEST_F(TransformTest, AGrandParentChangeReachesTheWholeSubtree) {
    Transform* const grand = GameObject::Create("G")->GetTransform();
    // Leaf k hangs under middle k / 2 and is raised by k % 2, so its place in the array gives its
    // expected position. Leaf 3, for example, starts at (1, 1, 0).
    Transform* leaves[4] = {};
    for (int i = 0; i < 2; ++i) {
        Transform* const middle = GameObject::Create("M", grand->GetGameObject())->GetTransform();
        middle->SetLocalPosition({static_cast<float>(i), 0, 0});
        for (int j = 0; j < 2; ++j) {
            leaves[i * 2 + j] = GameObject::Create("L", middle->GetGameObject())->GetTransform();
            leaves[i * 2 + j]->SetLocalPosition({0, static_cast<float>(j), 0});
        }
    }
    // Fills the caches of every leaf before the grandparent moves; without these reads there would
    // be no old pose to detect.
    for (Transform* const leaf : leaves) (void)leaf->Position();
    leaves[3]->SetLocalPosition({0, 1, 0});  // one leaf already stale when the grand-parent moves
    grand->SetPosition({0, 0, 5});
    for (int k = 0; k < 4; ++k) ExpectVectorNear(leaves[k]->Position(), {static_cast<float>(k / 2), static_cast<float>(k % 2), 5});
    (void)leaves[0]->Position();  // refresh part of the subtree only, then change again
    grand->SetLocalEulerAngles({0, 0, 90});  // +x turns toward +y
    // A quarter turn about z sends (x, y) to (-y, x). Leaf 1 goes from (0, 1) to (-1, 0) and leaf
    // 3 from (1, 1) to (-1, 1), while z stays at 5 because the grandparent's own position does not
    // turn.
    for (int k = 0; k < 4; ++k) ExpectVectorNear(leaves[k]->Position(), {-static_cast<float>(k % 2), static_cast<float>(k / 2), 5});
}

// The cached pose is refreshed in parts: whichever is read first, every reading matches
// a transform whose pose was read in full, after every kind of change.
TEST_F(TransformTest, PosePartsAgreeWhateverIsReadFirst) {
    // Two separate parent and child pairs receive identical values. The order of reading is the
    // only difference between them, so any mismatch comes from how the cache was refreshed.
    Transform* const parents[2] = {GameObject::Create("P0")->GetTransform(), GameObject::Create("P1")->GetTransform()};
    Transform* const children[2] = {GameObject::Create("C0", parents[0]->GetGameObject())->GetTransform(),
                                    GameObject::Create("C1", parents[1]->GetGameObject())->GetTransform()};
    // Each step changes position, rotation and scale on both levels, so every cached part has to
    // be worked out again. The values depend on the step, which keeps a pose left over from the
    // previous step from passing.
    const auto change = [&](const int step) {
        for (int i = 0; i < 2; ++i) {
            parents[i]->SetLocalPosition({1.0f + step, 2.0f, -3.0f});
            parents[i]->SetLocalEulerAngles({10.0f * step, 35.0f, 5.0f});
            parents[i]->SetLocalScale({1.0f, 2.0f + step, 1.0f});
            children[i]->SetLocalPosition({0.5f, -1.0f, 2.0f * step});
            children[i]->SetLocalEulerAngles({0.0f, 20.0f * step, 0.0f});
        }
    };
    const Vector3 point(0.3f, -0.7f, 1.9f);
    for (int step = 0; step < 3; ++step) {
        change(step);
        // Child 0 reads its rotation, then its inverse, then its position; child 1 maps a point first.
        const Quaternion rotation = children[0]->Rotation();
        const Vector3 back = children[0]->InverseTransformDirection(point);
        const Vector3 position = children[0]->Position();
        const Vector3 mapped = children[1]->TransformPoint(point);
        // Both pairs did the same arithmetic on the same inputs, so Equals is used here instead of
        // the 1e-4 helper.
        EXPECT_TRUE(rotation.Equals(children[1]->Rotation())) << step;
        EXPECT_TRUE(back.Equals(children[1]->InverseTransformDirection(point))) << step;
        EXPECT_TRUE(position.Equals(children[1]->Position())) << step;
        EXPECT_TRUE(mapped.Equals(children[0]->TransformPoint(point))) << step;
        EXPECT_TRUE(children[0]->LossyScale().Equals(children[1]->LossyScale())) << step;
        // The point was mapped by child 1 and is taken back by child 0, which works only if both
        // hold the same pose. The tolerance is needed because inverting a pose rounds.
        ExpectVectorNear(children[0]->InverseTransformPoint(mapped), point);
    }
    // A world rotation set under a turned parent reads back, and so does its inverse.
    children[0]->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The parent is still turned from the last step, so the local rotation must make up the
    // difference for the world rotation to come out as 90 degrees. World +x is then the child's
    // own forward, (0, 0, 1), when taken back.
    ExpectVectorNear(children[0]->Forward(), {1, 0, 0});
    ExpectVectorNear(children[0]->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

// A move leaves the cached rotations in place and marks only what a position feeds: after
// every part of a chain was read, a move at each level reads back exactly as a chain whose
// pose was never read.
TEST_F(TransformTest, AMoveAfterEveryPartWasReadMatchesAChainNeverRead) {
    // Builds root, middle and leaf with turns on the upper two and an uneven scale on the root, so
    // a move higher up passes through both on its way down. It only sets values and reads no pose,
    // which is what keeps the second chain fresh.
    const auto chain = [](const char* name) {
        Transform* const root = GameObject::Create(name)->GetTransform();
        Transform* const middle = GameObject::Create("M", root->GetGameObject())->GetTransform();
        Transform* const leaf = GameObject::Create("L", middle->GetGameObject())->GetTransform();
        root->SetLocalEulerAngles({0.0f, 30.0f, 10.0f});
        root->SetLocalScale({1.0f, 2.0f, 1.5f});
        middle->SetLocalPosition({0.5f, 1.0f, -2.0f});
        middle->SetLocalEulerAngles({15.0f, 40.0f, 0.0f});
        leaf->SetLocalPosition({1.0f, 0.0f, 3.0f});
        return std::array<Transform*, 3>{root, middle, leaf};
    };
    const Vector3 point(0.3f, -0.7f, 1.9f);
    // Calls a reader for each kind of cached part on every level. The results are thrown away,
    // since only the filled caches matter.
    const auto readAll = [&](const std::array<Transform*, 3>& c) {
        for (Transform* const t : c) {
            (void)t->Rotation();
            (void)t->Forward();
            (void)t->InverseTransformDirection(point);
            (void)t->TransformPoint(point);
            (void)t->InverseTransformPoint(point);
        }
    };
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        // Each level needs a chain that was never read, so both are built anew instead of being
        // reused from the previous pass.
        Reset();
        const std::array<Transform*, 3> read = chain("Read");
        const std::array<Transform*, 3> fresh = chain("Fresh");
        readAll(read);
        // The move is given in world space, so below the root it also has to be converted through
        // the parent's pose. Both chains get the same target, and the level picks which of the
        // three transforms moves.
        for (const std::array<Transform*, 3>* c : {&read, &fresh}) (*c)[level]->SetPosition({4.0f, -1.0f, 2.5f});
        // All three levels are compared, not just the moved one: those above must be untouched and
        // those below must have followed.
        for (int i = 0; i < 3; ++i) {
            const Transform& a = *read[i];
            const Transform& b = *fresh[i];
            EXPECT_TRUE(a.Position().Equals(b.Position())) << i;
            EXPECT_TRUE(a.Rotation().Equals(b.Rotation())) << i;
            EXPECT_TRUE(a.Forward().Equals(b.Forward())) << i;
            EXPECT_TRUE(a.InverseTransformDirection(point).Equals(b.InverseTransformDirection(point))) << i;
            EXPECT_TRUE(a.TransformPoint(point).Equals(b.TransformPoint(point))) << i;
            EXPECT_TRUE(a.InverseTransformPoint(point).Equals(b.InverseTransformPoint(point))) << i;
        }
        // A turn after the move still reaches the parts the move left alone.
        readAll(read);
        // The turn is made at the root and checked at the leaf, so it has to travel the full depth
        // of the chain.
        for (const std::array<Transform*, 3>* c : {&read, &fresh}) (*c)[0]->SetLocalEulerAngles({0.0f, 75.0f, 0.0f});
        EXPECT_TRUE(read[2]->Rotation().Equals(fresh[2]->Rotation()));
        EXPECT_TRUE(read[2]->Forward().Equals(fresh[2]->Forward()));
        EXPECT_TRUE(read[2]->InverseTransformPoint(point).Equals(fresh[2]->InverseTransformPoint(point)));
    }
}

// The kept forward axis is the world rotation's, bit for bit, after each change that can turn
// it, read before the change and after.
TEST_F(TransformTest, TheKeptForwardFollowsEveryTurn) {
    Transform* const root = GameObject::Create("R")->GetTransform();
    Transform* const other = GameObject::Create("O")->GetTransform();
    Transform* const leaf = GameObject::Create("L", root->GetGameObject())->GetTransform();
    // The second parent is turned differently from the first, so moving the leaf under it with
    // KeepLocal really changes the leaf's world rotation.
    other->SetLocalEulerAngles({10.0f, -120.0f, 0.0f});
    // The changes run in order on one tree and build on each other: the leaf goes from root to
    // other, back to root, and finally to no parent at all. Reordering them changes what the later
    // ones test.
    const std::array<std::function<void()>, 8> changes{
        [&] { leaf->SetLocalEulerAngles({0.0f, 35.0f, 0.0f}); },
        [&] { leaf->SetRotation(Quaternion::Euler(5.0f, 200.0f, 0.0f)); },
        [&] { leaf->SetForward({-0.0f, 0.0f, -1.0f}); },
        [&] { root->SetLocalEulerAngles({0.0f, 80.0f, 20.0f}); },
        [&] { root->SetLocalScale({1.0f, 2.0f, 1.0f}); },
        [&] { leaf->SetParent(other, ParentMode::KeepLocal); },
        [&] { leaf->SetParent(root, ParentMode::KeepWorld); },
        [&] { leaf->SetParent(nullptr, ParentMode::ResetLocal); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        (void)leaf->Forward();
        changes[i]();
        // The expected axis is worked out afresh from the rotation after the change. Comparing
        // bits also separates 0.0 from -0.0, which an ordinary float comparison treats as equal.
        const Vector3 expected = leaf->Rotation() * Vector3::forward;
        EXPECT_TRUE(Detail::SameBits(leaf->Forward(), expected)) << i;
    }
}

// Writing back the value held keeps the cached pose (it is still right); a write that
// differs only in the sign of a zero is a change and reaches the children.
TEST_F(TransformTest, WritingTheHeldValueKeepsThePoseAndASignedZeroIsAChange) {
    Transform* const parent = GameObject::Create("P")->GetTransform();
    Transform* const child = GameObject::Create("C", parent->GetGameObject())->GetTransform();
    parent->SetLocalPosition({1, 0, 2});
    parent->SetLocalEulerAngles({0, 90, 0});
    child->SetLocalPosition({0, 0, 1});
    const Vector3 before = child->Position();
    const Quaternion turned = child->Rotation();
    // Both writes hand back exactly what is stored, so the child must read the same pose as
    // before, without even a rounding difference.
    parent->SetLocalPosition(parent->LocalPosition());
    parent->SetLocalRotation(parent->LocalRotation());
    EXPECT_TRUE(child->Position().Equals(before));
    EXPECT_TRUE(child->Rotation().Equals(turned));

    // A real change after the repeated writes must still get through. The child's offset is turned
    // to (1, 0, 0), giving (2, 0, 3); once the rotation is cleared it points along z again, giving
    // (1, 0, 4).
    parent->SetLocalPosition({1, 0, 3});
    ExpectVectorNear(child->Position(), {2, 0, 3});
    parent->SetLocalRotation(Quaternion::identity);
    ExpectVectorNear(child->Position(), {1, 0, 4});

    parent->SetLocalPosition({0.0f, 0.0f, 0.0f});
    (void)child->Position();
    // Since -0.0f == 0.0f is true, a setter that looked for changes with == would drop this write.
    // The sign bit is therefore checked on both the stored local value and the world value taken
    // from it.
    parent->SetLocalPosition({-0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::signbit(parent->Position().x));
    EXPECT_TRUE(std::signbit(parent->LocalPosition().x));
}

// Marking stops at a transform whose children all have the parts stale; a child read since
// must still be reached. Through changes at each height, reads of single parts in between and a
// re-parenting, every pose reads back exactly as a copy of the tree that was never read.
TEST_F(TransformTest, ChangesReachTheChildrenReadSinceTheLastMark) {
    // The root has two children and only one of them has a child of its own. Marking can thus stop
    // early on one branch while the other still has to be followed.
    Transform* const root = GameObject::Create("R")->GetTransform();
    Transform* const hand = GameObject::Create("H", root->GetGameObject())->GetTransform();
    Transform* const middle = GameObject::Create("M", root->GetGameObject())->GetTransform();
    Transform* const leaf = GameObject::Create("L", middle->GetGameObject())->GetTransform();
    root->SetLocalEulerAngles({0.0f, 30.0f, 10.0f});
    hand->SetLocalPosition({0.2f, 1.0f, 0.3f});
    middle->SetLocalPosition({0.5f, 1.0f, -2.0f});
    middle->SetLocalScale({1.0f, 2.0f, 1.5f});
    leaf->SetLocalPosition({1.0f, 0.0f, 3.0f});
    const Transform* const all[] = {root, hand, middle, leaf};
    const Vector3 point(0.3f, -0.7f, 1.9f);
    // A copy of t (and of its parents) with the same local poses, nothing of it read yet.
    const std::function<Transform*(const Transform*)> copy = [&](const Transform* t) {
        // Goes up to the root first, so each copy is created under a parent that is already
        // copied. Only the path above t is rebuilt, without siblings or children, since nothing
        // else feeds its world pose.
        Transform* const parent = t->Parent() != nullptr ? copy(t->Parent()) : nullptr;
        Transform* const c = GameObject::Create("Copy", parent != nullptr ? parent->GetGameObject() : nullptr)->GetTransform();
        // The local values are taken over unchanged, so both trees compute from identical inputs.
        // That is what makes a comparison bit by bit possible.
        c->SetLocalPosition(t->LocalPosition());
        c->SetLocalRotation(t->LocalRotation());
        c->SetLocalScale(t->LocalScale());
        return c;
    };
    const std::function<void(Transform*)> reads[] = {
        [](Transform* t) { (void)t->Position(); },
        [](Transform* t) { (void)t->Rotation(); },
        [](Transform* t) { (void)t->Forward(); },
        [&](Transform* t) { (void)t->TransformPoint(point); },
        [&](Transform* t) { (void)t->InverseTransformPoint(point); },
        [&](Transform* t) { (void)t->InverseTransformDirection(point); },
    };
    // Each change starts from the current local value, so it yields a new value at every step and
    // is not mistaken for writing back what is held.
    const std::function<void(Transform*)> changes[] = {
        [](Transform* t) { t->SetLocalPosition(t->LocalPosition() + Vector3(0.7f, -0.2f, 1.1f)); },
        [](Transform* t) { t->SetLocalRotation(t->LocalRotation() * Quaternion::Euler(5.0f, 20.0f, 0.0f)); },
        [](Transform* t) { t->SetLocalScale(t->LocalScale() * 1.25f); },
    };
    Transform* const nodes[] = {root, hand, middle, leaf};
    for (int step = 0; step < 96; ++step) {
        SCOPED_TRACE(step);
        // Two changes with a single read between: the first marks, the second finds most of the
        // tree marked already and only the transform read (and its parents) fresh.
        Transform* const read = nodes[(step / 3) % 4];
        // Within each 48 steps, the first 24 change the root, the next 12 the middle and the last
        // 12 the leaf. Steps 12 to 23 would select hand and are sent to the root instead, so hand
        // is changed only through its parents.
        changes[step % 3](nodes[(step / 12) % 4 == 1 ? 0 : (step / 12) % 4]);
        reads[step % 6](read);
        // Uses the next kind of change in the cycle, so the two changes of one step always differ
        // in kind. Even steps hit the root and odd steps the middle.
        changes[(step + 1) % 3](nodes[step % 2 == 0 ? 0 : 2]);
        // Halfway through, hand moves from the root to the middle, so the second half runs on a
        // tree of another shape. It happens after both changes, when parts of the tree are already
        // marked.
        if (step == 48) hand->SetParent(middle, ParentMode::KeepLocal);
        for (const Transform* const t : all) {
            // The copy is made after all changes of the step. Comparing reads every transform in
            // full, so the next step starts with the whole tree fresh again.
            const Transform* const c = copy(t);
            EXPECT_TRUE(Detail::SameBits(t->Position(), c->Position()));
            EXPECT_TRUE(Detail::SameBits(t->Rotation(), c->Rotation()));
            EXPECT_TRUE(Detail::SameBits(t->Forward(), c->Forward()));
            EXPECT_TRUE(Detail::SameBits(t->LossyScale(), c->LossyScale()));
            EXPECT_TRUE(Detail::SameBits(t->TransformPoint(point), c->TransformPoint(point)));
            EXPECT_TRUE(Detail::SameBits(t->InverseTransformPoint(point), c->InverseTransformPoint(point)));
            EXPECT_TRUE(Detail::SameBits(t->InverseTransformDirection(point), c->InverseTransformDirection(point)));
        }
    }
}

// A watcher told "no change" keeps the world pose it last read, whoever read the transform
// since: a change anywhere up the chain reaches it, even below parts others left fresh.
TEST_F(TransformTest, AWatcherToldNoChangeHoldsTheWorldPoseItLastRead) {
    Transform* const root = GameObject::Create("R")->GetTransform();
    Transform* const middle = GameObject::Create("M", root->GetGameObject())->GetTransform();
    Transform* const watched = GameObject::Create("W", middle->GetGameObject())->GetTransform();
    Transform* const hand = GameObject::Create("H", watched->GetGameObject())->GetTransform();
    Transform* const other = GameObject::Create("O", root->GetGameObject())->GetTransform();
    root->SetLocalEulerAngles({0.0f, 30.0f, 10.0f});
    middle->SetLocalPosition({0.5f, 1.0f, -2.0f});
    watched->SetLocalPosition({1.0f, 0.0f, 3.0f});
    // The cases share one tree and run in order, each starting from the state the last one left.
    // The changed flag is the answer the watcher should get.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool readByOthers;  // the watched transform (so its chain) read again before the watcher asks
        bool changed;
    };
    const Vector3 step(0.7f, -0.2f, 1.1f);
    const Case cases[] = {
        {"nothing", [] {}, true, false},
        {"the root moved", [&] { root->SetLocalPosition(root->LocalPosition() + step); }, true, true},
        {"nothing again", [] {}, false, false},
        {"the middle turned", [&] { middle->Rotate(5.0f, 20.0f, 0.0f); }, true, true},
        {"itself scaled", [&] { watched->SetLocalScale({1.0f, 2.0f, 1.5f}); }, false, true},
        {"its held position written back", [&] { watched->SetLocalPosition(watched->LocalPosition()); }, true, false},
        {"its child moved", [&] { hand->SetLocalPosition(step); }, true, false},
        {"a sibling of its parent moved", [&] { other->SetLocalPosition(step); }, true, false},
        {"the root moved twice, read between",
         [&] {
             // Reading the hand between the moves refreshes the whole chain above it, including
             // the watched transform. The second move must mark that chain again, and the watcher
             // still gets a single answer for both.
             root->SetLocalPosition(root->LocalPosition() + step);
             (void)hand->Position();
             root->SetLocalPosition(root->LocalPosition() + step);
         },
         true, true},
        {"parented under the sibling", [&] { watched->SetParent(other, ParentMode::KeepLocal); }, true, true},
        {"its new parent moved", [&] { other->SetLocalPosition(other->LocalPosition() + step); }, true, true},
        {"its old parent moved", [&] { middle->SetLocalPosition(middle->LocalPosition() + step); }, true, false},
    };
    (void)TakeWorldPoseChange(*watched);
    // The answer taken just before clears whatever building the tree left behind, so these values
    // are the pose the watcher holds when the first case starts.
    Vector3 position = watched->Position();
    Quaternion rotation = watched->Rotation();
    Vector3 scale = watched->LossyScale();
    for (const Case& c : cases) {
        c.change();
        // This refreshes the watched transform on behalf of someone else, so it no longer looks
        // stale when the watcher asks. The watcher's answer must not depend on that.
        if (c.readByOthers) (void)watched->TransformPoint(step);
        const bool changed = TakeWorldPoseChange(*watched);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_FALSE(TakeWorldPoseChange(*watched)) << c.what << ": the answer is taken";
        // Only a "no change" answer promises anything about the old values, so the stored pose is
        // compared in that case alone, and bit by bit.
        if (!changed) {
            EXPECT_TRUE(Detail::SameBits(watched->Position(), position)) << c.what;
            EXPECT_TRUE(Detail::SameBits(watched->Rotation(), rotation)) << c.what;
            EXPECT_TRUE(Detail::SameBits(watched->LossyScale(), scale)) << c.what;
        }
        // Reads the pose again after every case, so the next comparison is made against what the
        // watcher saw last and not against the first pose.
        position = watched->Position();
        rotation = watched->Rotation();
        scale = watched->LossyScale();
    }
}

}  // namespace
}  // namespace Engine
