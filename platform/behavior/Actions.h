#pragma once
// The runtime's standard actions and conditionals.
//
//   Wait            Running until WaitTime seconds of the tree's scaled time have passed
//                   since it started (WaitTime is read at start; a paused tree's time stands)
//   Idle            Running for ever (until the tree interrupts it)
//   Log             writes Text to the engine log (as an error with LogError); Success
//   SetVariableValue<T> Target <- Value; Success            ("BT.SetFloat", "BT.SetInt", ...)
//   CompareNumber<T> Success when A Operation B holds  ("BT.CompareFloat", "BT.CompareInt")
//   CompareEqual<T>  Success when A equals B           ("BT.CompareBool", "BT.CompareString")
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Fields.h"

namespace BT {

class Wait : public Action {
public:
    SharedFloat WaitTime = 1.0f;

    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    float startTime_ = 0.0f;
    float duration_ = 0.0f;

public:
    ENGINE_FIELDS(Wait, WaitTime)
};

class Idle : public Action {
public:
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

class Log : public Action {
public:
    SharedString Text;
    bool LogError = false;

    TaskStatus OnUpdate() override;

    ENGINE_FIELDS(Log, Text, LogError)
};

template <class T>
class SetVariableValue : public Action {
public:
    SharedVariable<T> Target;
    SharedVariable<T> Value = T{};

    TaskStatus OnUpdate() override {
        Target.SetValue(Value.Value());
        return TaskStatus::Success;
    }
};

enum class CompareOperation : int32_t {
    LessThan = 0,
    LessThanOrEqualTo = 1,
    EqualTo = 2,
    NotEqualTo = 3,
    GreaterThanOrEqualTo = 4,
    GreaterThan = 5,
};

template <class T>
bool CompareHolds(const T a, const CompareOperation operation, const T b) {
    switch (operation) {
        case CompareOperation::LessThan: return a < b;
        case CompareOperation::LessThanOrEqualTo: return a <= b;
        case CompareOperation::EqualTo: return a == b;
        case CompareOperation::NotEqualTo: return a != b;
        case CompareOperation::GreaterThanOrEqualTo: return a >= b;
        case CompareOperation::GreaterThan: return a > b;
    }
    return false;
}

template <class T>
class CompareNumber : public Conditional {
public:
    SharedVariable<T> A = T{};
    CompareOperation Operation = CompareOperation::EqualTo;
    SharedVariable<T> B = T{};

    TaskStatus OnUpdate() override {
        return CompareHolds(A.Value(), Operation, B.Value()) ? TaskStatus::Success : TaskStatus::Failure;
    }
    int ResultInputs(const Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {A.GetVariable().get(), B.GetVariable().get()});
    }
};

template <class T>
class CompareEqual : public Conditional {
public:
    SharedVariable<T> A = T{};
    SharedVariable<T> B = T{};

    TaskStatus OnUpdate() override { return A.Value() == B.Value() ? TaskStatus::Success : TaskStatus::Failure; }
    int ResultInputs(const Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {A.GetVariable().get(), B.GetVariable().get()});
    }
};

}  // namespace BT
