// The three singleton patterns.
#include "engine/Singleton.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/World.h"

namespace Engine {
namespace {

// Drives the registration helpers through small components that call them from their lifecycle
// hooks, then checks which instance the slot holds. The slots here are plain static Refs that
// outlive a single test, so the fixture resets the engine before and after each one. Destruction
// asked for by a helper is deferred, so the tests run a frame before they check that a component
// or object is gone.
template <Singleton::Duplicate D>
class First : public Component {
public:
    // Each value of D makes its own class with its own slot, so the two halves of the first test
    // don't meet.
    static inline Ref<First> instance;
    void Awake() override { Singleton::RegisterFirst(instance, this, D, "There is already one First."); }
    void OnDestroy() override { Singleton::Unregister(instance, this); }
};

class Latest : public Component {
public:
    static inline Ref<Latest> instance;
    void OnEnable() override { Singleton::RegisterLatest(instance, this); }
};

class Newest : public Component {
public:
    static inline Ref<Newest> instance;
    void Awake() override { Singleton::ReplaceOlder(instance, this); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Frame() { Loop::RunFrame(1.0f / 60.0f); }
};

TEST_F(SingletonTest, FirstInstanceWinsAndALaterOneLogsAndStaysOrDestroysItself) {
    LogCapture log;
    using Stay = First<Singleton::Duplicate::StayUnregistered>;
    Stay* const a = GameObject::Create("A")->AddComponent<Stay>();
    // Held by Ref because it reads absent after destruction, where a raw pointer would dangle.
    const Ref<Stay> b = GameObject::Create("B")->AddComponent<Stay>();
    EXPECT_EQ(Stay::instance.Get(), a);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is already one First."));
    Frame();
    EXPECT_TRUE(b);

    using Self = First<Singleton::Duplicate::DestroySelf>;
    Self* const c = GameObject::Create("C")->AddComponent<Self>();
    GameObject* const dObject = GameObject::Create("D");
    const Ref<Self> d = dObject->AddComponent<Self>();
    Frame();
    EXPECT_FALSE(d);
    EXPECT_TRUE(Ref<GameObject>(dObject));  // only the component went
    EXPECT_EQ(Self::instance.Get(), c);
    // Takes effect without a frame, so the slot must read empty on the very next line.
    DestroyImmediate(c->GetGameObject());
    EXPECT_FALSE(Self::instance);
}

TEST_F(SingletonTest, LastEnabledWins) {
    Latest* const a = GameObject::Create("A")->AddComponent<Latest>();
    Latest* const b = GameObject::Create("B")->AddComponent<Latest>();
    EXPECT_EQ(Latest::instance.Get(), b);
    // Enabling again reruns OnEnable, so a takes the slot back although b is still enabled.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Latest::instance.Get(), a);
}

TEST_F(SingletonTest, NewestReplacesTheOlderByDestroyingIt) {
    const Ref<Newest> a = GameObject::Create("A")->AddComponent<Newest>();
    Newest* const b = GameObject::Create("B")->AddComponent<Newest>();
    EXPECT_EQ(Newest::instance.Get(), b);
    Frame();
    EXPECT_FALSE(a);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

}  // namespace
}  // namespace Engine
