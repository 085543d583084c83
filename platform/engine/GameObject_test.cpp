// Lifecycle order, activation of trees, building under inactive parents, destruction and
// absent references, and the look-ups.
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ObjectTemplate.h"
#include "engine/World.h"

namespace Engine {
namespace {

// Shared log of the whole suite. Tests clear it between steps, so each expectation covers just
// what ran since the last clear.
std::vector<std::string> calls;

// Records every hook as "<object>.<Hook>".
class Probe : public Component {
public:
    // Declaring all four hooks that HooksOf<T>() looks for gives each of them a member pointer
    // type different from Component's, so a Probe is attached with 1 + 2 + 4 + 8 = 15.
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { calls.push_back(Name() + "." + hook); }
};

// Inherits its hooks, so HooksOf gives 0 and nothing is logged. It serves as a second type for the
// look-ups and as the component that stays behind when a Probe is destroyed.
class Other : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // Cleared after Reset(), so that hooks run by the reset cannot leak into the test's first
        // expectation.
        calls.clear();
    }
    void TearDown() override { Reset(); }
    // A frame too short for a fixed step (tests here run far fewer than 20 of them).
    static void Frame() { Loop::RunFrame(0.001f); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToAnActiveObjectAwakesAndEnablesAtOnceAndStartsBeforeTheFirstUpdate) {
    GameObject::Create("A")->AddComponent<Probe>();
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable"}));
    calls.clear();
    Loop::RunFrame(0.02f);  // exactly one fixed step
    // Start comes before FixedUpdate here because the fixed phase is the first to reach the
    // component. Start is absent from the next frame's log, as it runs once.
    EXPECT_EQ(calls, (Calls{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    calls.clear();
    Loop::RunFrame(0.001f);  // no fixed step this time
    EXPECT_EQ(calls, (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentAddedToAnInactiveObjectWaitsForActivation) {
    GameObject* const a = GameObject::Create("A");
    // Deactivated before the Probe is added. On an active object AddComponent would run Awake and
    // OnEnable at once, and the later expectation would prove nothing.
    a->SetActive(false);
    a->AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(calls.empty());
    a->SetActive(true);
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ActivatingATreeAwakesEverythingDepthFirstThenEnables) {
    GameObject* const root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject* const a = GameObject::Create("A", root);
    GameObject* const a1 = GameObject::Create("A1", a);
    GameObject* const b = GameObject::Create("B", root);
    GameObject* const hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    // The order of adding differs from the tree order on purpose. Were hooks run in order of
    // attachment, B.Awake would come first and the expectation below would fail.
    for (GameObject* const o : {b, a1, root, a, hidden}) o->AddComponent<Probe>();
    b->GetComponent<Probe>()->SetEnabled(false);  // awoken, but not enabled
    EXPECT_TRUE(calls.empty());

    root->SetActive(true);
    // Two full passes: four Awakes, then three OnEnables. B is awoken but its Probe is disabled,
    // so it is missing from the second pass; Hidden is inactive itself and is missing from both.
    EXPECT_EQ(calls, (Calls{"Root.Awake", "A.Awake", "A1.Awake", "B.Awake",  //
                            "Root.OnEnable", "A.OnEnable", "A1.OnEnable"}));
    EXPECT_FALSE(hidden->ActiveInHierarchy());
    EXPECT_TRUE(a1->ActiveInHierarchy());

    calls.clear();
    root->SetActive(false);
    // B logs nothing, because its Probe never had an OnEnable to undo.
    EXPECT_EQ(calls, (Calls{"Root.OnDisable", "A.OnDisable", "A1.OnDisable"}));
    // Deactivating a parent changes the child's state in the hierarchy but leaves its own flag
    // set, which is what lets A1 return along with Root.
    EXPECT_TRUE(a1->ActiveSelf());
    EXPECT_FALSE(a1->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ReactivationEnablesAgainWithoutASecondAwakeOrStart) {
    GameObject* const a = GameObject::Create("A");
    a->AddComponent<Probe>();
    // Uses up the first Start, so a Start in the later log could come only from the reactivation.
    Frame();
    a->SetActive(false);
    a->SetActive(true);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, TogglingBetweenFramesLeavesExactlyOneUpdate) {
    Probe* const probe = GameObject::Create("A")->AddComponent<Probe>();
    Frame();
    // Five switches that end on disabled. An entry left behind or added twice in the update list
    // would show up as an Update now, or as a double one after the final enable.
    for (const bool enabled : {false, true, false, true, false}) probe->SetEnabled(enabled);
    calls.clear();
    Frame();
    EXPECT_TRUE(calls.empty());
    probe->SetEnabled(true);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsHooksButNotItsObject) {
    GameObject* const a = GameObject::Create("A");
    Probe* const probe = a->AddComponent<Probe>();
    Frame();
    calls.clear();
    probe->SetEnabled(false);
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    Frame();
    probe->SetEnabled(true);
    // The frame run while disabled adds nothing between the two entries, and enabling again
    // repeats neither Awake nor Start.
    EXPECT_EQ(calls, (Calls{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ATemplateCopyUnderAnInactiveParentDefersEveryHookToItsActivation) {
    ObjectTemplates::Register<Probe>("Copy", [](GameObject& root) {
        // The child's Probe is added before the root's, yet the hooks are expected root first: the
        // order comes from the tree, not from the builder's steps.
        GameObject::Create("Child", &root)->AddComponent<Probe>();
        return root.AddComponent<Probe>();
    });
    GameObject* const holder = GameObject::Create("Holder");
    holder->SetActive(false);
    // Instantiate hands back the component the builder returned, here the one on the copy's root
    // object.
    Probe* const copy = ObjectTemplates::Get<Probe>("Copy").Instantiate(holder);
    ASSERT_NE(copy, nullptr);
    Frame();
    EXPECT_TRUE(calls.empty());
    holder->SetActive(true);
    EXPECT_EQ(calls, (Calls{"Copy(Clone).Awake", "Child.Awake", "Copy(Clone).OnEnable", "Child.OnEnable"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls.front(), "Copy(Clone).Start");
}

TEST_F(LifecycleTest, ATemplateCopyThatIsActiveRunsItsHooksOnceItIsBuilt) {
    ObjectTemplates::Register<Probe>("Copy", [](GameObject& root) {
        Probe* const probe = root.AddComponent<Probe>();
        EXPECT_TRUE(calls.empty());  // nothing runs while the builder works
        GameObject::Create("Child", &root)->AddComponent<Probe>();
        return probe;
    });
    ObjectTemplates::Get<Probe>("Copy").Instantiate();
    // No frame runs in between, so both passes have finished by the time Instantiate returns. The
    // "(Clone)" suffix goes on the root; the child keeps its name.
    EXPECT_EQ(calls, (Calls{"Copy(Clone).Awake", "Child.Awake", "Copy(Clone).OnEnable", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndCascades) {
    GameObject* const parent = GameObject::Create("Parent");
    parent->AddComponent<Probe>();
    // The handles are taken before the destruction because the raw pointers must not be used once
    // the frame has ended.
    const Ref<Probe> childProbe = GameObject::Create("Child", parent)->AddComponent<Probe>();
    const Ref<GameObject> parentRef = parent;
    const Ref<Probe> copy = childProbe;
    Frame();
    calls.clear();

    Destroy(parent);
    Destroy(parent);  // twice: harmless
    // Until the end of the frame a marked object still counts as present; IsDestroying() is what
    // tells it apart from one that stays.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent->IsDestroying());
    Frame();
    // The marked tree still gets its whole last frame. Then OnDisable runs over the tree before
    // the first OnDestroy, so Child is still undestroyed while Parent is being disabled.
    EXPECT_EQ(calls, (Calls{"Parent.Update", "Child.Update", "Parent.LateUpdate", "Child.LateUpdate",  //
                            "Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childProbe);
    EXPECT_FALSE(copy);  // every stored handle at once
    EXPECT_TRUE(copy == nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0);
    calls.clear();
    Destroy(parentRef);  // already gone: a no-op
    Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DestroyImmediateActsAtOnceAndAComponentCanGoAlone) {
    GameObject* const a = GameObject::Create("A");
    Probe* const probe = a->AddComponent<Probe>();
    a->AddComponent<Other>();
    const Ref<Probe> probeRef = probe;
    DestroyImmediate(probe);
    // No Start in the list, since no frame ran between adding and destroying.
    EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    EXPECT_NE(a->GetComponent<Other>(), nullptr);
    const Ref<GameObject> aRef = a;
    DestroyImmediate(a);
    EXPECT_FALSE(aRef);
    DestroyImmediate(aRef);  // no-op
}

TEST_F(LifecycleTest, AnObjectNeverActivatedIsDestroyedWithoutHooks) {
    GameObject* const a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Probe>();
    DestroyImmediate(a);
    // OnDestroy is owed only to components that were awoken, and this one was added while its
    // object was inactive.
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DestroyWithADelayWaitsForGameTime) {
    const Ref<GameObject> a = GameObject::Create("A");
    Destroy(a, 0.1f);
    // Steps of 0.05 s: after one frame 0.05 of the 0.1 s delay has passed and the object remains;
    // after the second the delay is reached and it goes.
    HeadlessDriver driver(0.05f);
    driver.RunFrames(1);
    EXPECT_TRUE(a);
    driver.RunFrames(1);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateJoinTheNextFrame) {
    class Spawner : public Component {
    public:
        void Update() override {
            // The flag limits this to one object, although Update runs again in the second frame.
            if (!spawned) GameObject::Create("Spawned")->AddComponent<Probe>();
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Frame();
    // Awake and OnEnable run inside AddComponent, in the middle of the update phase. The new Probe
    // gets no LateUpdate in this frame either.
    EXPECT_EQ(calls, (Calls{"Spawned.Awake", "Spawned.OnEnable"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (Calls{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, LayersOutsideTheRangeAreRefused) {
    LogCapture log;
    GameObject* const a = GameObject::Create("A");
    a->SetLayer(31);
    a->SetLayer(32);
    a->SetLayer(-1);
    // 31 is the highest layer accepted. The refused 32 and -1 leave it in place and log one error
    // each, hence the count of 2.
    EXPECT_EQ(a->Layer(), 31);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndInCreationOrder) {
    GameObject* const a = GameObject::Create("A");
    GameObject* const b = GameObject::Create("B");
    EXPECT_LT(a->GetInstanceID(), b->GetInstanceID());
    // The Transform is an object with an id of its own, not an alias of its GameObject.
    EXPECT_NE(a->GetTransform()->GetInstanceID(), a->GetInstanceID());
}

// ---- [look-ups]

class LookupTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root);
        a1 = GameObject::Create("A1", a);
        b = GameObject::Create("B", root);
        // B is deactivated before B1 is created, so B1 is inactive in the hierarchy although its
        // own flag is set. The tree is Root(A(A1), B(B1)), with Other on A1 and B1 and Probe on
        // Root and B.
        b->SetActive(false);
        b1 = GameObject::Create("B1", b);
        a1->AddComponent<Other>();
        b1->AddComponent<Other>();
        root->AddComponent<Probe>();
        b->AddComponent<Probe>();
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
};

TEST_F(LookupTest, ComponentsInChildrenAndParents) {
    EXPECT_EQ(root->GetComponentInChildren<Other>()->GetGameObject(), a1);
    EXPECT_EQ(b->GetComponentInChildren<Other>(), nullptr);            // b is inactive
    EXPECT_EQ(b->GetComponentInChildren<Other>(true)->GetGameObject(), b1);
    EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).back()->GetGameObject(), b);  // depth first
    EXPECT_EQ(a1->GetComponentInParent<Probe>()->GetGameObject(), root);
    EXPECT_EQ(b1->GetComponentInParent<Probe>()->GetGameObject(), root);  // b is skipped: inactive
    EXPECT_EQ(b1->GetComponentInParent<Probe>(true)->GetGameObject(), b);
    // GetComponent searches the component list, so this also shows that the Transform is held
    // there like any other component.
    EXPECT_EQ(a1->GetComponent<Transform>(), a1->GetTransform());
}

TEST_F(LookupTest, FindByNamePathTagAndType) {
    EXPECT_EQ(GameObject::Find("A1"), a1);
    EXPECT_EQ(GameObject::Find("Root/A/A1"), a1);
    // A leading slash is accepted and gives the same result as a path without one.
    EXPECT_EQ(GameObject::Find("/Root/A"), a);
    EXPECT_EQ(GameObject::Find("B1"), nullptr);         // inactive
    EXPECT_EQ(GameObject::Find("Root/B/B1"), nullptr);
    EXPECT_EQ(GameObject::Find("Nothing"), nullptr);
    // The path is relative to the transform searched from, so it starts at B and leaves out Root.
    EXPECT_EQ(root->GetTransform()->Find("B/B1"), b1->GetTransform());  // includes inactive
    EXPECT_EQ(root->GetTransform()->Find("B/Nope"), nullptr);
    a->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(FindObjectOfType<Other>()->GetGameObject(), a1);
    EXPECT_EQ(FindObjectsOfType<Other>(true).size(), 2u);
    // Children do not count as roots, even though five objects were created.
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(), std::vector<GameObject*>{root});
}

}  // namespace
}  // namespace Engine
