/*
 * Registers listeners more than once, on events with and without an argument, and then invokes the
 * event. The listeners record their calls, which shows how often and in what order each was
 * reached.
 */
#include "utilities/EngineEventExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RugbyBase {
namespace {

struct Listener {
    // Both listeners write to the same vector, so the order between them can be seen.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnScore(int points) { calls->push_back(name + std::to_string(points)); }
};

TEST(EngineEventExtensions, RegistersOnceAndLast) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Engine::Event<int> event;
    event.AddListener(&a, &Listener::OnScore);
    event.AddListener(&b, &Listener::OnScore);
    // Here a stands before b. Removing and re-adding it puts it behind b, and the repeat leaves it
    // there, so Invoke(3) records b3, then a3.
    EngineEventExtensions::AddListenerIfNotPresent(event, &a, &Listener::OnScore);
    EngineEventExtensions::AddListenerIfNotPresent(event, &a, &Listener::OnScore);
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3", "a3"}));
    EXPECT_EQ(event.ListenerCount(), 2);
}

TEST(EngineEventExtensions, WorksForEventsWithoutArguments) {
    int calls = 0;
    struct Counter {
        int* calls;
        void Tick() { ++*calls; }
    } counter{&calls};
    Engine::Event<> event;
    EngineEventExtensions::AddListenerIfNotPresent(event, &counter, &Counter::Tick);
    EngineEventExtensions::AddListenerIfNotPresent(event, &counter, &Counter::Tick);
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace RugbyBase
