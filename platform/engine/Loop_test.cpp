// The frame: phase order, fixed steps and their cap, the execution-order table, the
// clocks, the headless driver, and a steady frame that allocates nothing.
#include "engine/Loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ExecutionOrder.h"
#include "engine/GameObject.h"
#include "engine/IdleHooks.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "test_support/AllocationCounter.h"

namespace Engine {
namespace {

std::vector<std::string> trace;

class Phases : public Component {
public:
    void Start() override { trace.push_back("Start"); }
    void FixedUpdate() override { trace.push_back("FixedUpdate " + std::to_string(Time::DeltaTime())); }
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
};

Routine Each() {
    for (;;) {
        trace.push_back("Routine");
        co_yield NextFrame;
    }
}

struct ScopedHook {
    ScopedHook(const FramePhase phase, std::string name) : id(Loop::AddHook(phase, [name] { trace.push_back(name); })) {}
    ~ScopedHook() { Loop::RemoveHook(id); }
    HookId id;
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        trace.clear();
    }
    void TearDown() override { Reset(); }
};

TEST_F(LoopTest, AFrameRunsItsPhasesInTheDocumentedOrder) {
    const ScopedHook input(FramePhase::Input, "Input");
    const ScopedHook physics(FramePhase::Physics, "Physics");
    const ScopedHook animators(FramePhase::Animators, "Animators");
    const ScopedHook drawing(FramePhase::Drawing, "Drawing");
    Phases* const phases = GameObject::Create("P")->AddComponent<Phases>();
    phases->StartRoutine(Each());
    trace.clear();
    Loop::RunFrame(0.045f);  // two fixed steps, 0.005 s carried over
    EXPECT_EQ(trace, (std::vector<std::string>{"Input", "Start", "FixedUpdate 0.020000", "Physics", "FixedUpdate 0.020000",
                                               "Physics", "Update", "Routine", "Animators", "LateUpdate", "Drawing"}));
    trace.clear();
    Loop::RunFrame(0.015f);  // 0.005 + 0.015 makes one more step
    EXPECT_EQ(trace[1], "FixedUpdate 0.020000");
}

// Within a phase by order, ties as added, whatever the other phases hold; a hook added in a
// pass joins after it (later phases of the same frame run it, its own phase from the next
// frame), and one removed in a pass is skipped at once.
TEST_F(LoopTest, HooksOfAPhaseRunByOrderAndJoinAfterThePassTheyWereAddedIn) {
    std::vector<HookId> ids;
    const auto add = [&](const FramePhase phase, const std::string& name, const int order) {
        ids.push_back(Loop::AddHook(phase, [name] { trace.push_back(name); }, order));
    };
    add(FramePhase::Frame, "F0", 0);
    add(FramePhase::Input, "I5", 5);
    add(FramePhase::Frame, "F-1", -1);
    add(FramePhase::Input, "I0", 0);
    add(FramePhase::Frame, "F0b", 0);
    add(FramePhase::Drawing, "D0", 0);
    add(FramePhase::Input, "I0b", 0);
    const HookId late = ids[1];  // I5, removed in the second frame by a hook that runs before it
    int frame = 0;
    ids.push_back(Loop::AddHook(
        FramePhase::Input,
        [&] {
            trace.push_back("I1");
            if (++frame == 2) Loop::RemoveHook(late);
            if (frame != 1) return;
            add(FramePhase::Input, "I2", 2);
            add(FramePhase::Drawing, "D-1", -1);
        },
        1));
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"I0", "I0b", "I1", "I5", "F-1", "F0", "F0b", "D-1", "D0"}));
    trace.clear();
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"I0", "I0b", "I1", "I2", "F-1", "F0", "F0b", "D-1", "D0"}));
    for (const HookId id : ids) Loop::RemoveHook(id);
    trace.clear();
    Loop::RunFrame(0.01f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(LoopTest, AHookRunsInTheFramesOfItsWorldAndOutlivesItsReset) {
    const ScopedHook here(FramePhase::Frame, "here");
    {
        World other;
        WorldScope current(other);
        const ScopedHook there(FramePhase::Frame, "there");
        Loop::RunFrame(0.02f);
        Reset();
        Loop::RunFrame(0.02f);
    }
    Loop::RunFrame(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"there", "there", "here"}));
}

TEST_F(LoopTest, FixedStepsAreCappedAndFollowTheTimeScale) {
    int steps = 0;
    const HookId hook = Loop::AddHook(FramePhase::Physics, [&] { ++steps; });
    Loop::RunFrame(5.0f);  // a stall: capped at a third of a second
    EXPECT_EQ(steps, 16);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    steps = 0;
    Time::SetTimeScale(0.0f);
    Loop::RunFrame(0.1f);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    Loop::RemoveHook(hook);
}

TEST_F(LoopTest, ClocksOfTheHeadlessDriver) {
    HeadlessDriver driver;
    Time::SetTimeScale(2.0f);
    EXPECT_EQ(driver.RunFrames(60), 60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::TimeSinceStart(), 2.0f, 1e-4f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::FixedTime(), 2.0f, 0.02f);
    EXPECT_EQ(driver.RunUntil([] { return Time::FrameCount() == 70; }, 100), 10);
    Application::Quit();
    EXPECT_EQ(driver.RunFrames(5), 0);
}

// A window system whose clock the test moves: each frame takes `frameCost` seconds.
class ScriptedPlatform : public FramePlatform {
public:
    double now = 10.0;
    double frameCost = 0.0;
    std::vector<double> waits;
    double Now() override { return now; }
    void PollInput() override { trace.push_back("Poll"); }
    void Present() override {
        trace.push_back("Present");
        now += frameCost;
    }
    void WaitUntil(const double time) override {
        waits.push_back(time);
        now = std::max(now, time);
    }
};

TEST_F(LoopTest, TheWindowedDriverKeepsTheFrameOrder) {
    const ScopedHook input(FramePhase::Input, "Input");
    const ScopedHook physics(FramePhase::Physics, "Physics");
    const ScopedHook animators(FramePhase::Animators, "Animators");
    const ScopedHook frame(FramePhase::Frame, "Frame");
    const ScopedHook drawing(FramePhase::Drawing, "Drawing");
    Phases* const phases = GameObject::Create("P")->AddComponent<Phases>();
    phases->StartRoutine(Each());
    trace.clear();
    ScriptedPlatform platform;
    platform.frameCost = 0.035;
    Application::SetTargetFrameRate(-1);
    WindowedDriver driver(platform);
    driver.RunFrame();  // the first frame counts as one sixtieth: no fixed step yet
    trace.clear();
    driver.RunFrame();  // 0.035 s of real time on top: two fixed steps
    EXPECT_EQ(trace, (std::vector<std::string>{"Poll", "Input", "FixedUpdate 0.020000", "Physics", "FixedUpdate 0.020000",
                                               "Physics", "Update", "Routine", "Animators", "LateUpdate", "Frame",
                                               "Drawing", "Present"}));
}

TEST_F(LoopTest, TheWindowedDriverRunsOnCappedRealTimeAndPacesFrames) {
    ScriptedPlatform platform;
    std::vector<float> unscaled;
    const HookId hook = Loop::AddHook(FramePhase::Frame, [&] { unscaled.push_back(Time::UnscaledDeltaTime()); });
    Application::SetTargetFrameRate(-1);
    WindowedDriver driver(platform);
    driver.RunFrame();
    platform.now += 0.25;  // a quarter second passes: taken as it is
    driver.RunFrame();
    platform.now += 5.0;  // a stall: capped, so the fixed steps do not pile up
    Time::SetTimeScale(0.0f);  // paused game time: frame hooks still see real time
    driver.RunFrame();
    ASSERT_EQ(unscaled.size(), 3u);
    EXPECT_NEAR(unscaled[0], 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(unscaled[1], 0.25f, 1e-6f);
    EXPECT_NEAR(unscaled[2], Time::MaximumDeltaTime(), 1e-6f);
    EXPECT_TRUE(platform.waits.empty());

    Application::SetTargetFrameRate(50);
    const double start = platform.now;
    driver.RunFrame();
    ASSERT_EQ(platform.waits.size(), 1u);
    EXPECT_NEAR(platform.waits[0], start + 0.02, 1e-9);
    Application::SetTargetFrameRate(-1);
    Loop::RemoveHook(hook);

    Application::Quit();
    EXPECT_FALSE(driver.RunFrame());
    EXPECT_EQ(driver.Run(5), 0);
}

class Early : public Component {
public:
    void Update() override { trace.push_back("Early" + std::to_string(GetInstanceID())); }
};
class Plain : public Component {
public:
    void Update() override { trace.push_back("Plain"); }
};

TEST_F(LoopTest, FreezeTokensRestoreThePreFreezeScaleWhenTheLastIsGivenBack) {
    Time::SetTimeScale(0.5f);
    Time::FreezeTime();
    Time::FreezeTime();  // two overlapping takers, given back in either order
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::UnfreezeTime();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTimeScale(2.0f);  // while frozen: only the scale to restore changes
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Loop::RunFrame(0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    Time::UnfreezeTime();
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    Time::UnfreezeTime();  // no token held: nothing
    EXPECT_EQ(Time::TimeFreezeCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 2.0f);

    Time::FreezeTime();
    Time::FreezeTime();
    Time::ClearTimeFreezes();  // the end of a match: every taker is gone
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    Time::UnfreezeTime();  // a late give-back changes nothing
    EXPECT_EQ(Time::TimeScale(), 2.0f);
}

TEST_F(LoopTest, UpdatesFollowTheExecutionOrderThenCreationOrder) {
    ExecutionOrder::OverrideForTests(ExecutionOrder::TypeName<Early>(), -10);
    EXPECT_EQ(ExecutionOrder::TypeName<Early>(), "Engine::{anonymous}::Early");
    GameObject* const o = GameObject::Create("O");
    o->AddComponent<Plain>();
    const Early* const first = o->AddComponent<Early>();
    const Early* const second = GameObject::Create("Q")->AddComponent<Early>();
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"Early" + std::to_string(first->GetInstanceID()),
                                               "Early" + std::to_string(second->GetInstanceID()), "Plain"}));
}

// Wakes or idles its partner's Update from its own, earlier in the same pass.
class Waker : public Component {
public:
    Component* Partner = nullptr;
    bool Idle = false;
    void Update() override {
        trace.push_back("Waker");
        SetHookIdle(*Partner, PerFrameHook::Update, Idle);
    }
};

TEST_F(LoopTest, AnIdleHookIsSkippedWhereItStandsAndAWokenOneRunsInTheSamePass) {
    GameObject* const o = GameObject::Create("O");
    auto* const waker = o->AddComponent<Waker>();
    auto* const phases = o->AddComponent<Phases>();
    waker->Partner = phases;
    Loop::RunFrame(0.01f);  // the first frame starts them
    trace.clear();
    SetHookIdle(*phases, PerFrameHook::FixedUpdate, true);
    SetHookIdle(*phases, PerFrameHook::LateUpdate, true);
    SetHookIdle(*waker, PerFrameHook::LateUpdate, true);  // a hook it does not have: nothing
    waker->Idle = true;
    Loop::RunFrame(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"Waker"}));
    trace.clear();
    waker->Idle = false;  // woken from inside the pass: called when the pass reaches it
    SetHookIdle(*phases, PerFrameHook::FixedUpdate, false);
    o->SetActive(false);  // the idle flags outlast leaving and rejoining the lists
    o->SetActive(true);
    Loop::RunFrame(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate " + std::to_string(0.02f), "Waker", "Update"}));
}

class Named : public Component {
public:
    std::string name;
    void Update() override { trace.push_back(name); }
};

// Idles itself before it is first enabled; Adder idles the Named it adds in its own Update.
class IdleFromAwake : public Component {
public:
    void Awake() override { SetHookIdle(*this, PerFrameHook::Update, true); }
    void Update() override { trace.push_back("IdleFromAwake"); }
};
class Adder : public Component {
public:
    Named* Added = nullptr;
    void Update() override {
        if (Added != nullptr) return;
        Added = GameObject::Create("N")->AddComponent<Named>();
        Added->name = "Added";
        SetHookIdle(*Added, PerFrameHook::Update, true);  // its entry waits to join the list
    }
};

// The list's copy of the idle flag follows the component's wherever it is set: before the
// component has an entry, while its entry waits to join the list, and after it left and
// rejoined it; a disabled component's flag waits for it.
TEST_F(LoopTest, AHookIdledBeforeItJoinsItsListOrWhileItWaitsToJoinIsSkipped) {
    GameObject* const o = GameObject::Create("O");
    auto* const idle = o->AddComponent<IdleFromAwake>();
    auto* const adder = GameObject::Create("A")->AddComponent<Adder>();
    Loop::RunFrame(0.01f);
    Loop::RunFrame(0.01f);
    ASSERT_NE(adder->Added, nullptr);
    EXPECT_TRUE(trace.empty());
    idle->SetEnabled(false);
    SetHookIdle(*idle, PerFrameHook::Update, false);
    idle->SetEnabled(true);
    SetHookIdle(*adder->Added, PerFrameHook::Update, false);
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"IdleFromAwake", "Added"}));
    trace.clear();
    SetHookIdle(*idle, PerFrameHook::Update, true);
    o->SetActive(false);
    o->SetActive(true);
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"Added"}));
}

// Adds a component of updates and late updates to a new object from its first Update.
class Starter : public Component {
public:
    class Late : public Component {
    public:
        void Start() override { trace.push_back("Start"); }
        void Update() override { trace.push_back("Update"); }
        void LateUpdate() override { trace.push_back("LateUpdate"); }
    };
    Late* Added = nullptr;
    void Update() override {
        if (Added == nullptr) Added = GameObject::Create("L")->AddComponent<Late>();
    }
};

// A component's hooks are due from its Start on: one enabled during the update pass joins
// the late list before its Start, which waits for the next frame, and so does its late
// update; disabled and enabled again, it is due at once.
TEST_F(LoopTest, AComponentJoiningDuringAFrameIsFirstCalledAfterItsStart) {
    auto* const starter = GameObject::Create("S")->AddComponent<Starter>();
    Loop::RunFrame(0.01f);
    EXPECT_TRUE(trace.empty());
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
    trace.clear();
    starter->Added->SetEnabled(false);
    starter->Added->SetEnabled(true);
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"Update", "LateUpdate"}));
}

// Enough joiners to outgrow the list's storage, and a leaver further on: a pass calls the
// entries it began with, where they stand, and none twice.
class Crowder : public Component {
public:
    Component* Leaver = nullptr;
    void Update() override {
        trace.push_back("Crowder");
        if (Leaver == nullptr) return;
        for (int i = 0; i < 100; ++i) GameObject::Create("J")->AddComponent<Named>()->name = "Joiner";
        Leaver->SetEnabled(false);
        Leaver = nullptr;
    }
};

TEST_F(LoopTest, APassCallsTheEntriesItBeganWithWhileOthersJoinAndLeave) {
    auto* const crowder = GameObject::Create("C")->AddComponent<Crowder>();
    auto* const stayer = GameObject::Create("S")->AddComponent<Named>();
    stayer->name = "Stayer";
    auto* const leaver = GameObject::Create("L")->AddComponent<Named>();
    leaver->name = "Leaver";
    auto* const last = GameObject::Create("Z")->AddComponent<Named>();
    last->name = "Last";
    Loop::RunFrame(0.01f);
    trace.clear();
    crowder->Leaver = leaver;
    Loop::RunFrame(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"Crowder", "Stayer", "Last"}));
    trace.clear();
    Loop::RunFrame(0.01f);
    std::vector<std::string> expected{"Crowder", "Stayer", "Last"};
    expected.insert(expected.end(), 100, "Joiner");
    EXPECT_EQ(trace, expected);
}

class Busy : public Component {
public:
    void FixedUpdate() override { ++count; }
    void Update() override { ++count; }
    void LateUpdate() override { ++count; }
    long count = 0;
};

Routine Forever(long& steps) {
    for (;;) {
        ++steps;
        co_yield NextFrame;
    }
}

TEST_F(LoopTest, ASteadyFrameAllocatesNothing) {
    if (!Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    long steps = 0;
    for (int i = 0; i < 200; ++i) {
        Busy* const busy = GameObject::Create("B")->AddComponent<Busy>();
        busy->StartRoutine(Forever(steps));
    }
    HeadlessDriver driver;
    driver.RunFrames(3);  // warm up: starts, list capacities
    const long before = Testing::Allocations();
    driver.RunFrames(30);
    EXPECT_EQ(Testing::Allocations() - before, 0);
    EXPECT_EQ(steps, 200 * (1 + 33));  // the first step ran inside StartRoutine
}

}  // namespace
}  // namespace Engine
