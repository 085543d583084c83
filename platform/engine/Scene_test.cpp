// Scenes: replacing loads, additive asynchronous loads with progress, the active scene,
// asynchronous unloads, and objects that survive loads.
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/World.h"

namespace Engine {
namespace {

// Drives scene requests through a headless loop, a frame at a time, and checks the state before
// and after each frame. The fixture registers two small scenes whose objects carry a Marker, and
// each Marker writes its hooks into this shared list, so tests can compare the exact order of
// calls. The list is global, so SetUp empties it before each test.
std::vector<std::string> events;

// Records the owning object's name with the hook, giving entries such as "Child.Awake".
class Marker : public Component {
public:
    void Awake() override { events.push_back(Name() + ".Awake"); }
    void OnDestroy() override { events.push_back(Name() + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the registrations because a reset clears the builders.
        Reset();
        events.clear();
        for (const char* name : {"FrontEnd", "Stadium"}) {
            // Capturing the pointer by value is enough: it points to a string literal, which
            // outlives the stored builder.
            SceneManager::RegisterScene(name, [name] {
                GameObject* const root = GameObject::Create(std::string(name) + "Root");
                // The child gets its Marker before the root does, so a parent-first Awake order
                // can't come from the order of adding.
                GameObject::Create("Child", root)->AddComponent<Marker>();
                root->AddComponent<Marker>();
            });
        }
    }
    void TearDown() override { Reset(); }
    void Frame() { driver.RunFrames(1); }
    HeadlessDriver driver;
};

TEST_F(SceneTest, LoadReplacesEveryLoadedSceneAtTheEndOfTheFrame) {
    const Ref<GameObject> loose = GameObject::Create("Loose");  // in "Untitled"
    SceneManager::LoadScene("FrontEnd");
    // The load is only queued at this point, so the old scene's object is still alive.
    EXPECT_TRUE(loose);
    Frame();
    EXPECT_FALSE(loose);
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    const Scene front = SceneManager::GetActiveScene();
    EXPECT_EQ(front.Name(), "FrontEnd");
    ASSERT_EQ(front.RootCount(), 1);
    EXPECT_EQ(front.GetRootGameObjects()[0]->Name(), "FrontEndRoot");
    // Hooks ran once the scene was built: all Awakes of the tree, parent first.
    EXPECT_EQ(events, (std::vector<std::string>{"FrontEndRoot.Awake", "Child.Awake"}));
    EXPECT_EQ(GameObject::Create("Runtime")->GetScene(), front);  // run-time objects join the active scene

    SceneManager::LoadScene("Stadium");
    Frame();
    EXPECT_FALSE(front.IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Stadium");
    // "Runtime" was created while FrontEnd was active, so it went away with that scene.
    EXPECT_EQ(GameObject::Find("Runtime"), nullptr);
}

TEST_F(SceneTest, SurvivingObjectsOutliveLoadsAndAreStillFound) {
    SceneManager::LoadScene("FrontEnd");
    Frame();
    GameObject* const keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Marker>();
    DontDestroyOnLoad(keeper);
    // The weak reference shows whether the object survived; the raw pointer alone couldn't tell.
    const Ref<GameObject> keeperRef = keeper;
    SceneManager::LoadScene("Stadium");
    Frame();
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(keeper->GetScene().Name(), "DontDestroyOnLoad");
    // Only Stadium counts, although the persistent scene now exists and holds the keeper.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneTest, AdditiveAsyncLoadReportsProgressThenFinishes) {
    SceneManager::LoadScene("FrontEnd");
    Frame();
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Stadium", LoadSceneMode::Additive);
    int completed = 0;
    op->Completed.AddListener([&](AsyncOperation&) { ++completed; });
    EXPECT_TRUE(SceneManager::IsBusy());
    EXPECT_EQ(op->Progress(), 0.0f);
    // The first frame only marks the load as halfway; the builder has not run, so no Stadium scene
    // can be found yet.
    Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Stadium").IsValid());
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "FrontEnd");  // additive: not made active
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Stadium")));
    // Run-time objects follow the active scene, so the switch shows in where a new object lands.
    EXPECT_EQ(GameObject::Create("Runtime")->GetScene().Name(), "Stadium");
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Stadium", LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    // The first of the five frames sets 0.9 and the other four stop at the activation check.
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    op->SetAllowSceneActivation(true);
    // One frame is enough, because the halfway step is already behind it.
    Frame();
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, AsyncUnloadDestroysTheSceneAndItsRunTimeObjects) {
    SceneManager::LoadScene("FrontEnd");
    SceneManager::LoadSceneAsync("Stadium", LoadSceneMode::Additive);
    // Frame 1 loads FrontEnd and takes Stadium to 0.9; frame 2 builds Stadium.
    driver.RunFrames(2);  // one operation at a time, in order
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Stadium"));
    const Ref<GameObject> runtime = GameObject::Create("Runtime");
    // Drops the Awake entries from both loads, so only the unload's hooks are compared.
    events.clear();
    AsyncOperationPtr op = SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(runtime);
    // "Runtime" carries no Marker, so its destruction shows only through the reference above.
    EXPECT_EQ(events, (std::vector<std::string>{"StadiumRoot.OnDestroy", "Child.OnDestroy"}));
    // FrontEnd is the only scene left, so it becomes active.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "FrontEnd");
    EXPECT_NE(GameObject::Find("FrontEndRoot"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreReportedAndLoadNothing) {
    // Collects the log so the expected error text can be checked.
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it has not been registered."));
    // A default handle names no scene, so the unload is refused with an operation that is already
    // done.
    EXPECT_TRUE(SceneManager::UnloadSceneAsync(Scene())->IsDone());
    // Nothing was queued, so the frame leaves the start-up scene active.
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
}

TEST_F(SceneTest, UnloadingTheLastSceneLeavesAnEmptyActiveOne) {
    // The start-up scene is the only one loaded, so unloading it empties the list and forces a new
    // one to be added.
    SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
    Frame();
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_TRUE(SceneManager::GetActiveScene().IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0);
}

}  // namespace
}  // namespace Engine
