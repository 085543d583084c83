// Step routines: frames and costs, nesting with value hand-out and pick-by-type, waits,
// start and stop, and routines stopping with their object.
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "test_support/AllocationCounter.h"

namespace Engine {
namespace {

std::vector<std::string> trace;

class Host : public Component {};
class Built : public Component {};
class Other : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        trace.clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override { Reset(); }
    void Frames(const int n) { driver.RunFrames(n); }
    Host* host = nullptr;
    HeadlessDriver driver;
};

Routine Steps(const std::string name, const int pauses) {
    for (int i = 0; i < pauses; ++i) {
        trace.push_back(name + std::to_string(i));
        co_yield NextFrame;
    }
    trace.push_back(name + "end");
}

TEST_F(RoutineTest, TheFirstStepRunsInsideStartAndEachPauseCostsOneFrame) {
    const RoutineHandle h = host->StartRoutine(Steps("a", 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(trace.back(), "a1");
    Frames(1);
    EXPECT_EQ(trace.back(), "aend");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ARoutineThatNeverYieldsCostsNoFrame) {
    const RoutineHandle h = host->StartRoutine(Steps("a", 0));
    EXPECT_EQ(trace, (std::vector<std::string>{"aend"}));
    EXPECT_FALSE(h.IsRunning());
}

Routine Builder(Built* const built, Other* const other) {
    co_yield NextFrame;
    co_yield other;  // a value of another type
    co_yield built;  // the built object, as the value of the last step
}

Routine Outer(std::vector<int>& frames) {
    frames.push_back(Time::FrameCount());
    co_yield Steps("instant", 0);  // costs nothing
    frames.push_back(Time::FrameCount());
    co_yield Builder(nullptr, nullptr);
    frames.push_back(Time::FrameCount());
}

TEST_F(RoutineTest, AnOuterRoutineRunsAnInnerToItsEndAndPicksItsValuesByType) {
    Built* const built = GameObject::Create("B")->AddComponent<Built>();
    Other* const other = GameObject::Create("O")->AddComponent<Other>();
    Built* picked = nullptr;
    Ref<Other> pickedOther;
    std::vector<Value> handedOut;
    struct Watch {
        static Routine Run(Built* b, Other* o, Built*& picked, Ref<Other>& pickedOther) {
            co_yield Builder(b, o).PickInto(picked);
            co_yield Builder(b, o).PickInto(pickedOther);
        }
    };
    Routine outer = Watch::Run(built, other, picked, pickedOther);
    // Drive by hand to see every value the outer hands out as its own.
    while (outer.MoveNext()) handedOut.push_back(outer.Current().value);
    ASSERT_EQ(handedOut.size(), 6u);
    EXPECT_FALSE(handedOut[0].HasValue());
    EXPECT_EQ(handedOut[1].As<Other>(), other);
    EXPECT_EQ(handedOut[2].As<Built>(), built);
    EXPECT_EQ(handedOut[2].As<Other>(), nullptr);
    EXPECT_EQ(picked, built);
    EXPECT_EQ(pickedOther.Get(), other);
}

TEST_F(RoutineTest, NestedStepsTakeOneFrameEachUnderTheScheduler) {
    std::vector<int> frames;
    host->StartRoutine(Outer(frames));
    EXPECT_EQ(frames, (std::vector<int>{0, 0}));  // the instant inner cost nothing
    Frames(3);  // the inner's three pauses
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 3}));
}

TEST_F(RoutineTest, WaitsForScaledAndRealSecondsAndForAnOperation) {
    auto operation = std::make_shared<AsyncOperation>();
    struct Waits {
        static Routine Run(AsyncOperationPtr op) {
            co_yield WaitForSeconds{0.5f};
            trace.push_back("scaled " + std::to_string(Time::FrameCount()));
            co_yield WaitForSecondsRealtime{0.25f};
            trace.push_back("real " + std::to_string(Time::FrameCount()));
            co_yield op;
            trace.push_back("op " + std::to_string(Time::FrameCount()));
        }
    };
    Time::SetTimeScale(0.5f);  // 0.5 s of game time takes 60 frames of 1/60 s
    host->StartRoutine(Waits::Run(operation));
    Frames(59);
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_EQ(trace.back(), "scaled 60");
    Frames(15);  // real time ignores the scale
    EXPECT_EQ(trace.back(), "real 75");
    Frames(5);
    EXPECT_EQ(trace.size(), 2u);
    operation->Finish();
    Frames(1);
    EXPECT_EQ(trace.back(), "op 81");
}

TEST_F(RoutineTest, AnInnerRoutinesConditionalWaitIsTheOutersStepAndIsClearedAfterIt) {
    bool open = false;
    struct Gate {
        static Routine Inner(const bool* open) {
            co_yield WaitUntil{[open] { return *open; }};
            trace.push_back("through " + std::to_string(Time::FrameCount()));
            co_yield NextFrame;
        }
        static Routine Outer(const bool* open) {
            co_yield Inner(open);
            trace.push_back("outer " + std::to_string(Time::FrameCount()));
        }
    };
    Routine outer = Gate::Outer(&open);
    ASSERT_TRUE(outer.MoveNext());
    EXPECT_EQ(outer.Current().kind, RoutineStep::Kind::Until);
    EXPECT_FALSE(outer.Current().Ready());
    open = true;
    EXPECT_TRUE(outer.Current().Ready());
    ASSERT_TRUE(outer.MoveNext());
    EXPECT_EQ(outer.Current().kind, RoutineStep::Kind::Frame);
    EXPECT_FALSE(outer.Current().condition);
    EXPECT_FALSE(outer.MoveNext());
    EXPECT_EQ(outer.Current().kind, RoutineStep::Kind::None);
    EXPECT_EQ(trace, (std::vector<std::string>{"through 0", "outer 0"}));

    // Under the scheduler the wait is checked once a frame.
    trace.clear();
    open = false;
    host->StartRoutine(Gate::Outer(&open));
    Frames(3);
    EXPECT_TRUE(trace.empty());
    open = true;
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"through 4"}));
    Frames(1);
    EXPECT_EQ(trace.back(), "outer 5");
}

TEST_F(RoutineTest, StopByHandle) {
    const RoutineHandle h = host->StartRoutine(Steps("a", 5));
    Frames(1);
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1"}));
}

// Records when a routine's frame (and so this local) is freed.
struct FreedMark {
    std::string name;
    ~FreedMark() { trace.push_back(name + " freed"); }
};

Routine Holding(const std::string name) {
    const FreedMark mark{name};
    while (true) co_yield NextFrame;
}

// Stops another routine as its own frame is freed.
Routine StoppingOnFree(Host* const host, const RoutineHandle* const other) {
    struct StopOther {
        Host* host;
        const RoutineHandle* other;
        ~StopOther() { host->StopRoutine(*other); }
    } const stop{host, other};
    while (true) co_yield NextFrame;
}

TEST_F(RoutineTest, AStoppedRoutinesFrameIsFreedByTheNextPassHoweverQuietThePassesBefore) {
    const RoutineHandle a = host->StartRoutine(Holding("a"));
    const RoutineHandle b = host->StartRoutine(Holding("b"));
    Frames(3);
    EXPECT_TRUE(trace.empty());
    host->StopRoutine(a);
    EXPECT_TRUE(trace.empty());  // the scheduler frees it, not the stop
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a freed"}));
    Frames(2);
    host->StopRoutine(b);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a freed", "b freed"}));
}

TEST_F(RoutineTest, ARoutineStoppedAsAnotherIsFreedIsFreedInTheFollowingPass) {
    RoutineHandle held;
    const RoutineHandle stopper = host->StartRoutine(StoppingOnFree(host, &held));
    held = host->StartRoutine(Holding("held"));
    Frames(1);
    host->StopRoutine(stopper);
    Frames(1);  // frees the stopper, which stops the held routine
    EXPECT_FALSE(held.IsRunning());
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"held freed"}));
}

// Counts its ticks in the trace and ends after `ticks`; notes when it is freed.
struct CountedStep final : FrameStep {
    CountedStep(std::string name, const int ticks) : name(std::move(name)), ticks(ticks) {}
    ~CountedStep() override { trace.push_back(name + " freed"); }
    bool Tick() override {
        trace.push_back(name + std::to_string(done));
        return ++done < ticks;
    }
    std::string name;
    int ticks;
    int done = 0;
};

// A routine of frame steps runs its first step inside start, then one a frame in its place
// among the routines in start order, and is freed, like a frame, as the pass it ends in closes.
TEST_F(RoutineTest, ARoutineOfFrameStepsTakesOneStepAFrameInItsPlaceInStartOrder) {
    host->StartRoutine(Steps("a", 3));
    const RoutineHandle s = host->StartRoutine(Routine::EveryFrame(std::make_unique<CountedStep>("s", 3)));
    host->StartRoutine(Steps("b", 3));
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "s0", "b0"}));
    Frames(2);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a0", "s0", "b0", "a1", "s1", "b1", "a2", "s2", "b2", "s freed"}));
    EXPECT_FALSE(s.IsRunning());
    Frames(1);
    EXPECT_EQ(trace.back(), "bend");
}

TEST_F(RoutineTest, ARoutineOfFrameStepsStopsByHandleAndWithItsObject) {
    const RoutineHandle s = host->StartRoutine(Routine::EveryFrame(std::make_unique<CountedStep>("s", 100)));
    GameObject* const other = GameObject::Create("Other");
    other->AddComponent<Host>()->StartRoutine(Routine::EveryFrame(std::make_unique<CountedStep>("t", 100)));
    Frames(1);
    host->StopRoutine(s);
    Destroy(other);
    Frames(2);
    // The object goes at the end of the next frame, so its step takes that frame's too.
    EXPECT_EQ(trace, (std::vector<std::string>{"s0", "t0", "s1", "t1", "t2", "s freed", "t freed"}));
}

// Driven by hand it reads as a routine pausing a frame a step, then as an ended one.
TEST(RoutineFrameStepTest, DrivenByHandEachStepIsAFramePause) {
    trace.clear();
    Routine routine = Routine::EveryFrame(std::make_unique<CountedStep>("h", 2));
    EXPECT_TRUE(routine.Valid());
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().kind, RoutineStep::Kind::Frame);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(routine.Done());
    EXPECT_EQ(routine.Current().kind, RoutineStep::Kind::None);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(trace, (std::vector<std::string>{"h0", "h1"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheComponent) {
    const RoutineHandle h = host->StartRoutine(Steps("a", 10));
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(trace.back(), "a1");  // a disabled component's routines go on
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    host->GetGameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(trace.back(), "a1");

    const RoutineHandle second = host->StartRoutine(Steps("b", 10));
    Destroy(host->GetGameObject());
    Frames(1);
    EXPECT_FALSE(second.IsRunning());
    Frames(2);
    EXPECT_EQ(trace.back(), "b1");  // stepped in the frame it was destroyed, never again
}

TEST_F(RoutineTest, ARoutineDeactivatingItsOwnObjectEndsCleanly) {
    struct Self {
        static Routine Run(Host* h) {
            co_yield NextFrame;
            h->GetGameObject()->SetActive(false);
            trace.push_back("after");  // the step finishes; no further step comes
            co_yield NextFrame;
            trace.push_back("never");
        }
    };
    host->StartRoutine(Self::Run(host));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after"}));
}

TEST_F(RoutineTest, AHandleKeptAcrossAResetNeverNamesANewRoutine) {
    const RoutineHandle old = host->StartRoutine(Steps("a", 5));
    Reset();
    Host* const fresh = GameObject::Create("Fresh")->AddComponent<Host>();
    const RoutineHandle current = fresh->StartRoutine(Steps("b", 5));
    EXPECT_FALSE(old.IsRunning());
    EXPECT_TRUE(current.IsRunning());
    EXPECT_NE(old, current);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndStartsNothing) {
    LogCapture log;
    host->GetGameObject()->SetActive(false);
    const RoutineHandle h = host->StartRoutine(Steps("a", 1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A routine couldn't be started because the game object 'Host' is inactive."));
}

TEST_F(RoutineTest, AnExceptionInANestedFirstStepReachesTheDriver) {
    struct Nested {
        static Routine Throwing() {
            throw std::runtime_error("inner");
            co_return;
        }
        static Routine Outer() { co_yield Throwing(); }
    };
    Routine outer = Nested::Outer();
    EXPECT_THROW(outer.MoveNext(), std::runtime_error);
    EXPECT_FALSE(outer.MoveNext());
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
    LogCapture log;
    struct Throws {
        static Routine Run() {
            co_yield NextFrame;
            throw std::runtime_error("boom");
        }
    };
    const RoutineHandle h = host->StartRoutine(Throws::Run());
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A routine ended with an exception: boom"));
}

// A step's exception ends a routine of frame steps as it ends a coroutine: logged by the
// scheduler, the routine stopped and freed; driven by hand, it reads as ended afterwards.
TEST_F(RoutineTest, AnExceptionEndsARoutineOfFrameStepsWithAnError) {
    struct ThrowingStep final : FrameStep {
        ~ThrowingStep() override { trace.push_back("freed"); }
        bool Tick() override {
            if (ticks++ == 1) throw std::runtime_error("step");
            return true;
        }
        int ticks = 0;
    };
    LogCapture log;
    const RoutineHandle h = host->StartRoutine(Routine::EveryFrame(std::make_unique<ThrowingStep>()));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A routine ended with an exception: step"));
    EXPECT_EQ(trace, (std::vector<std::string>{"freed"}));

    Routine byHand = Routine::EveryFrame(std::make_unique<ThrowingStep>());
    EXPECT_TRUE(byHand.MoveNext());
    EXPECT_THROW(byHand.MoveNext(), std::runtime_error);
    EXPECT_TRUE(byHand.Done());
    EXPECT_EQ(byHand.Current().kind, RoutineStep::Kind::None);
    EXPECT_FALSE(byHand.MoveNext());
}

// ---- [The routine pool]

// A short wait, like the one a player's possession starts to put his layer back.
Routine WaitThenCount(int& ended) {
    co_yield WaitForSeconds{0.05f};
    ++ended;
}

// Counts its own pauses in a local of its frame and reports them at its end.
Routine CountingPauses(const int pauses, int& reported) {
    int counted = 0;
    for (int i = 0; i < pauses; ++i) {
        ++counted;
        co_yield NextFrame;
    }
    reported = counted;
}

// Once a routine of a kind has run and ended, starting and ending more of them allocates
// nothing: their frames and scheduler entries come back from the pool.
TEST_F(RoutineTest, OnceWarmStartingAndEndingRoutinesAllocatesNothing) {
    if (!Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    int ended = 0;
    const auto startTwoAndRunOut = [&] {
        host->StartRoutine(WaitThenCount(ended));
        host->StartRoutine(WaitThenCount(ended));
        Frames(10);
    };
    startTwoAndRunOut();  // warm: two frames, two entries, the lists' room
    const long before = Testing::Allocations();
    for (int i = 0; i < 5; ++i) startTwoAndRunOut();
    EXPECT_EQ(Testing::Allocations() - before, 0);
    EXPECT_EQ(ended, 12);
}

// A frame goes back to the pool only when its routine is freed: routines that start and end
// around a running one never take its frame, so its locals survive them.
TEST_F(RoutineTest, ARunningRoutinesFrameIsNeverHandedToAnother) {
    int reported = 0;
    int shortReported = 0;
    host->StartRoutine(CountingPauses(20, reported));
    for (int i = 0; i < 6; ++i) {
        host->StartRoutine(CountingPauses(1, shortReported));
        Frames(3);
        EXPECT_EQ(shortReported, 1);
        shortReported = 0;
    }
    Frames(5);
    EXPECT_EQ(reported, 20);
}

}  // namespace
}  // namespace Engine
