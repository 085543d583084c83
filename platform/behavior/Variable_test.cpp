/*
 * Pins down which writes move a variable's counters, because a reader that remembers a count
 * relies on it to notice a changed value. Each test reads the count first and compares later
 * counts with that start. Variables are built directly, without a tree.
 */
#include "behavior/Variable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace BT {
namespace {

TEST(VariableVersion, EveryWriteThatChangesTheValueCounts) {
    TypedVariable<float> number("Speed", "BT.SharedFloat", 1.0f);
    const uint64_t start = number.Version();
    number.SetValue(1.0f);  // the same bits: nothing changes
    EXPECT_EQ(number.Version(), start);
    number.SetValue(2.0f);
    EXPECT_EQ(number.Version(), start + 1);
    number.SetValue(0.0f);
    // Floats are compared by their bytes, and the sign bit differs here, so this counts: 2.0, 0.0
    // and -0.0 make start + 3.
    number.SetValue(-0.0f);  // equal as numbers, not as values a test may read
    EXPECT_EQ(number.Version(), start + 3);
    // Clear and CopyValueFrom skip the check for a value already held, so they count even when
    // nothing changes.
    number.Clear();
    EXPECT_EQ(number.Version(), start + 4);
    const TypedVariable<float> other("Other", "BT.SharedFloat", 5.0f);
    EXPECT_TRUE(number.CopyValueFrom(other));
    EXPECT_EQ(number.Version(), start + 5);
}

TEST(VariableVersion, ValuesThatAreNotPlainNumbersCountEveryWrite) {
    TypedVariable<std::string> text("Name", "BT.SharedString", "a");
    const uint64_t start = text.Version();
    // Strings have no such check either, so writing an equal one still counts.
    text.SetValue(std::string("a"));
    EXPECT_EQ(text.Version(), start + 1);
}

TEST(VariableVersion, WritesToUnnamedVariablesAreCountedTogether) {
    const uint64_t start = Variable::UnnamedWrites();
    TypedVariable<bool> named("Flag", "BT.SharedBool");
    named.SetValue(true);
    EXPECT_EQ(Variable::UnnamedWrites(), start);
    // Making the constant is not a write; only the SetValue below moves the shared count.
    const SharedBool constant = false;
    constant.SetValue(true);
    EXPECT_EQ(Variable::UnnamedWrites(), start + 1);
}

TEST(VariableVersion, WritingTheHandleAlreadyHeldIsNoWrite) {
    Engine::Reset();
    Engine::GameObject* const a = Engine::GameObject::Create("A");
    Engine::GameObject* const b = Engine::GameObject::Create("B");
    TypedVariable<Engine::Ref<Engine::GameObject>> pick("Pick", "Test.SharedObject");
    uint64_t counted = 0;
    pick.AlsoCountWritesIn(&counted);
    const uint64_t start = pick.Version();
    pick.SetValue(Engine::Ref<Engine::GameObject>());  // empty over empty
    pick.SetValue(a);
    pick.SetValue(Engine::Ref<Engine::GameObject>(a));  // a fresh handle to the same object
    EXPECT_EQ(pick.Version(), start + 1);
    pick.SetValue(b);
    // Emptying a held handle is a change: a, b and null give the three writes.
    pick.SetValue(nullptr);
    EXPECT_EQ(pick.Version(), start + 3);
    EXPECT_EQ(counted, 3u);  // the owner's counter sees every counted write
    Engine::Reset();
}

}  // namespace
}  // namespace BT
