// Event dispatch: order, snapshot semantics, removal forms, add-if-not-present, and
// member listeners on destroyed components.
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {
namespace {

// The two methods record opposite signs, so the order and sign of the values in seen show which
// member function ran.
struct Listener {
    std::vector<int>* seen;
    void OnValue(int v) { seen->push_back(v); }
    void OnOther(int v) { seen->push_back(-v); }
};

TEST(EventTest, DispatchesInRegistrationOrderWithUpToFourArguments) {
    std::string order;
    Event<int, float, const std::string&, bool> event;
    // The float is cast to int before it becomes text, so 2.0f adds "2" and this listener leaves
    // "1xT2".
    event.AddListener([&](int a, float b, const std::string& c, bool d) { order += std::to_string(a) + c + (d ? "T" : "F") + std::to_string(static_cast<int>(b)); });
    event.AddListener([&](int, float, const std::string&, bool) { order += "|second"; });
    event.Invoke(1, 2.0f, "x", true);
    EXPECT_EQ(order, "1xT2|second");
    Event<> none;
    int count = 0;
    none.AddListener([&] { ++count; });
    none();
    EXPECT_EQ(count, 1);
}

TEST(EventTest, ARemovedListenerStillRunsInTheCurrentDispatchAndAnAddedOneDoesNot) {
    Event<> event;
    std::vector<std::string> ran;
    ListenerToken second;
    event.AddListener([&] {
        ran.push_back("first");
        // second is captured by reference because its token arrives only after this listener is
        // registered. The two adds are stamped 1 and 2, so Invoke's snapshot is 3. This removal is
        // stamped 3, which is not below the snapshot, so the second listener still runs; the
        // listener added next is stamped 4 and lies past the counted entries.
        event.RemoveListener(second);
        event.AddListener([&] { ran.push_back("added"); });
    });
    second = event.AddListener([&] { ran.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    ran.clear();
    // Drops the first listener as well, which would otherwise run again and add one more.
    event.RemoveAllListeners();
    event.AddListener([&] { ran.push_back("again"); });
    event.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"again"}));
}

TEST(EventTest, ANestedDispatchTakesItsOwnSnapshot) {
    Event<int> event;
    std::vector<int> seen;
    ListenerToken late;
    event.AddListener([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            event.RemoveListener(late);
            // The removal was stamped 3 and this inner snapshot is 4, so late is skipped here. The
            // outer dispatch, with snapshot 3, still reaches it and records 100.
            event.Invoke(1);  // late is gone for this dispatch
        }
    });
    late = event.AddListener([&](int depth) { seen.push_back(100 + depth); });
    event.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 100}));
}

TEST(EventTest, MemberListenersAreIdentifiedByTargetAndMethod) {
    std::vector<int> seen;
    Listener a{&seen}, b{&seen};
    Event<int> event;
    EXPECT_TRUE(event.AddListenerIfNotPresent(&a, &Listener::OnValue));
    EXPECT_FALSE(event.AddListenerIfNotPresent(&a, &Listener::OnValue));
    EXPECT_TRUE(event.AddListenerIfNotPresent(&a, &Listener::OnOther));
    EXPECT_TRUE(event.AddListenerIfNotPresent(&b, &Listener::OnValue));
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 1}));
    EXPECT_TRUE(event.RemoveListener(&a, &Listener::OnValue));
    EXPECT_FALSE(event.RemoveListener(&a, &Listener::OnValue));
    seen.clear();
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{-2, 2}));
    event.RemoveListeners(&b);
    // The key &a ties this callable to the member listener still bound to a, so one
    // RemoveListeners call must drop both.
    event.AddListener([&](int v) { seen.push_back(v * 10); }, &a);  // keyed callable
    event.RemoveListeners(&a);
    EXPECT_EQ(event.ListenerCount(), 0);
}

class Counter : public Component {
public:
    void Hit() { ++hits; }
    int hits = 0;
};

TEST(EventTest, AMemberListenerOnADestroyedComponentIsSkipped) {
    Reset();
    Event<> event;
    Counter* const counter = GameObject::Create("C")->AddComponent<Counter>();
    event.AddListener(counter, &Counter::Hit);
    event.Invoke();
    EXPECT_EQ(counter->hits, 1);
    // counter dangles after this call, so hits is not read again.
    DestroyImmediate(counter->GetGameObject());
    event.Invoke();  // would call into freed memory without the guard (ASan checks)
    Reset();
}

}  // namespace
}  // namespace Engine
