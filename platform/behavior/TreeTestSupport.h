#pragma once
// Test support for the runtime's tests: probe tasks that journal their hooks, and loading
// of JSON trees given as text against a registry holding them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "behavior/ExternalBehaviorTree.h"
#include "behavior/Registry.h"
#include "behavior/Tree.h"
#include "engine/Log.h"

namespace BT::Testing {

// Every hook of every probe, in call order: "A.start", "A.update", "A.end", ...
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

inline std::string JournalText() {
    std::string text;
    for (const std::string& line : Journal()) text += (text.empty() ? "" : " ") + line;
    return text;
}

// An action whose result is its Result variable (Success unless given).
class Probe : public Action {
public:
    std::string Label = "P";
    SharedVariable<TaskStatus> Result = TaskStatus::Success;
    SharedFloat Utility = 0.0f;
    float Priority = 0.0f;
    int Starts = 0;

    void OnAwake() override { Journal().push_back(Label + ".awake"); }
    void OnStart() override {
        ++Starts;
        Journal().push_back(Label + ".start");
    }
    TaskStatus OnUpdate() override {
        Journal().push_back(Label + ".update");
        return Result.Value();
    }
    void OnFixedUpdate() override { Journal().push_back(Label + ".fixed"); }
    void OnEnd() override { Journal().push_back(Label + ".end"); }
    void OnPause(const bool paused) override { Journal().push_back(Label + (paused ? ".pause" : ".resume")); }
    float GetPriority() override { return Priority; }
    float GetUtility() override { return Utility.Value(); }
};

// A conditional that journals "C?true" or "C?false".
class Check : public Conditional {
public:
    std::string Label = "C";
    SharedBool Value = true;

    TaskStatus OnUpdate() override {
        Journal().push_back(Label + (Value.Value() ? "?true" : "?false"));
        return Value.Value() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

// A conditional with start and end hooks of its own: "H.start", "H?true", "H.end".
class HookedCheck : public Check {
public:
    HookedCheck() { Label = "H"; }
    void OnStart() override { Journal().push_back(Label + ".start"); }
    void OnEnd() override { Journal().push_back(Label + ".end"); }
};

// A test of its Value alone that says so, counting its runs.
class CountedCheck : public Conditional {
public:
    SharedBool Value = true;
    int Runs = 0;

    TaskStatus OnUpdate() override {
        ++Runs;
        return Value.Value() ? TaskStatus::Success : TaskStatus::Failure;
    }
    int ResultInputs(const Variable** inputs, const int capacity) const override {
        return BoundInputs(inputs, capacity, {Value.GetVariable().get()});
    }
};

// A test of state outside the tree (Holds), which names that state's write counter.
class StateCheck : public Conditional {
public:
    inline static bool Holds = false;
    inline static uint64_t Changes = 0;
    static void Set(const bool holds) {
        Holds = holds;
        ++Changes;
    }
    int Runs = 0;

    TaskStatus OnUpdate() override {
        ++Runs;
        return Holds ? TaskStatus::Success : TaskStatus::Failure;
    }
    int ResultInputs(const Variable** inputs, const int capacity) const override {
        (void)inputs;
        (void)capacity;
        return 0;
    }
    int StateInputs(const uint64_t** counters, const int capacity) const override {
        if (capacity < 1) return -1;
        counters[0] = &Changes;
        return 1;
    }
};

// A test that names no inputs and, each time it runs, copies Source into Target; it fails.
class CopyingCheck : public Conditional {
public:
    SharedBool Source = false;
    SharedBool Target = false;

    TaskStatus OnUpdate() override {
        Target.SetValue(Source.Value());
        return TaskStatus::Failure;
    }
};

// An authored record with variables inside, like an event a task posts.
struct KickValues {
    std::string EventName;
    SharedFloat PitchAngle = 0.0f;
    SharedFloat Velocity = 0.0f;
};

class FireKick : public Action {
public:
    KickValues EventValues;
    Probe* Partner = nullptr;
    SharedVariable<std::shared_ptr<KickValues>> ResultEvent;

    TaskStatus OnUpdate() override {
        ResultEvent.SetValue(std::make_shared<KickValues>(EventValues));
        return TaskStatus::Success;
    }
};

inline TaskRegistry& Registry() {
    static TaskRegistry* const registry = [] {
        auto* r = new TaskRegistry();
        r->RegisterVariableType<TaskStatus>("Test.SharedStatus");
        r->Register<Probe>("Test.Probe")
            .Field("Label", &Probe::Label)
            .Field("Result", &Probe::Result)
            .Field("Utility", &Probe::Utility)
            .Field("Priority", &Probe::Priority);
        r->Register<Check>("Test.Check").Field("Label", &Check::Label).Field("Value", &Check::Value);
        r->Register<HookedCheck>("Test.HookedCheck").Field("Value", &HookedCheck::Value);
        r->Register<CountedCheck>("Test.CountedCheck").Field("Value", &CountedCheck::Value);
        r->Register<StateCheck>("Test.StateCheck");
        r->Register<CopyingCheck>("Test.CopyingCheck")
            .Field("Source", &CopyingCheck::Source)
            .Field("Target", &CopyingCheck::Target);
        r->RegisterRecord<KickValues>("Test.KickValues")
            .Field("EventName", &KickValues::EventName)
            .Field("PitchAngle", &KickValues::PitchAngle)
            .Field("Velocity", &KickValues::Velocity);
        r->RegisterVariableType<std::shared_ptr<KickValues>>("Test.SharedKickValues");
        r->Register<FireKick>("Test.FireKick")
            .Field("ResultEvent", &FireKick::ResultEvent)
            .Field("EventValues", &FireKick::EventValues, FieldOption::Required)
            .Field("Partner", &FireKick::Partner);
        return r;
    }();
    return *registry;
}

// The error of loading text as a tree asset named "Test.json" ("" when it loads).
inline std::string LoadError(const std::string& text) {
    const Engine::LogCapture quiet;
    auto asset = ExternalBehaviorTree::FromText("Test.json", text, Registry());
    asset->Init();
    return asset->Error();
}

// A started tree from text; fails the test when the text does not load.
inline std::unique_ptr<Tree> Load(const std::string& text) {
    auto asset = ExternalBehaviorTree::FromText("Test.json", text, Registry());
    std::unique_ptr<Tree> tree = asset->Instantiate();
    EXPECT_TRUE(tree) << asset->Error();
    if (tree) tree->Start();
    Journal().clear();
    return tree;
}

}  // namespace BT::Testing
