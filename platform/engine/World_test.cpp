// Worlds keep apart: each has its own objects, clocks and library state, on any thread.
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

// Checks that a WorldLocal's state belongs to the world current at each access and is freed when
// that world ends. The first two tests write and read back in nested scopes; the thread test uses
// no scope at all. In the last two, Noted destructors append to the list behind endings, so the
// order of freeing can be compared as text.
struct Counter {
    int value = 0;
};
Engine::WorldLocal<Counter> counter;

// Null outside the two tests that record, so a Noted freed at any other time writes nothing; each
// test resets it before its local list goes away.
std::vector<std::string>* endings = nullptr;
struct Noted {
    std::string name;
    ~Noted() {
        if (endings) endings->push_back(name);
    }
};
Engine::WorldLocal<Noted> first;
Engine::WorldLocal<Noted> second;

TEST(WorldTest, EachWorldHasItsOwnStateAndTheScopeChoosesWhichIsRead) {
    Engine::World a;
    Engine::World b;
    {
        Engine::WorldScope scope(a);
        counter->value = 3;
        Engine::GameObject::Create("InA");
        Engine::Time::SetFixedDeltaTime(0.5f);
        {
            Engine::WorldScope inner(b);
            EXPECT_EQ(counter->value, 0);
            EXPECT_EQ(Engine::GameObject::Find("InA"), nullptr);
            EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f);
            counter->value = 5;
        }
        EXPECT_EQ(counter->value, 3);
        EXPECT_NE(Engine::GameObject::Find("InA"), nullptr);
    }
    Engine::WorldScope scope(b);
    EXPECT_EQ(counter->value, 5);
}

// The inline clock reads follow the scope into each world and back out.
TEST(WorldTest, TheClocksReadAreThoseOfTheCurrentWorld) {
    Engine::World a;
    Engine::World b;
    Engine::WorldScope scope(a);
    Engine::Loop::RunFrame(0.1f);
    {
        Engine::WorldScope inner(b);
        EXPECT_EQ(Engine::Time::FrameCount(), 0);
        EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.0f);
        Engine::Loop::RunFrame(0.05f);
        Engine::Loop::RunFrame(0.05f);
        EXPECT_EQ(Engine::Time::FrameCount(), 2);
        EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.05f);
    }
    EXPECT_EQ(Engine::Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.1f);
}

TEST(WorldTest, AThreadWithoutAWorldGetsItsOwn) {
    counter->value = 7;
    // Starts at -1 so that the 0 expected below can only come from the other thread's fresh
    // Counter.
    int seen = -1;
    std::thread other([&] {
        seen = counter->value;
        counter->value = 9;
    });
    other.join();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(counter->value, 7);
}

TEST(WorldTest, ItsObjectsGoFirstAndThenItsStateNewestFirst) {
    std::vector<std::string> order;
    endings = &order;
    {
        Engine::World world;
        Engine::WorldScope scope(world);
        // Access makes the state: second is touched first and so is the older, which is why first
        // is freed before it.
        second->name = "second";
        first->name = "first";
    }
    endings = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// A state whose end reaches another state of its world, freed before it.
struct ReachesLater {
    ~ReachesLater();
};
Engine::WorldLocal<ReachesLater> reachesLater;
Engine::WorldLocal<Noted> reached;
ReachesLater::~ReachesLater() {
    // The newer state, reached, is already freed by now, so this access makes a fresh one with an
    // empty name; naming it leaves a second entry when it is freed in turn.
    if (reached->name.empty()) reached->name = "made again";
}

TEST(WorldTest, AStateMadeAgainWhileTheWorldEndsIsFreedToo) {
    std::vector<std::string> order;
    endings = &order;
    {
        Engine::World world;
        Engine::WorldScope scope(world);
        (void)*reachesLater;
        reached->name = "reached";
    }
    endings = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"reached", "made again"}));
}

}  // namespace
