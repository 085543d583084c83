#include "behavior/Variable.h"

#include <gtest/gtest.h>

#include <string>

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
    number.SetValue(-0.0f);  // equal as numbers, not as values a test may read
    EXPECT_EQ(number.Version(), start + 3);
    number.Clear();
    EXPECT_EQ(number.Version(), start + 4);
    const TypedVariable<float> other("Other", "BT.SharedFloat", 5.0f);
    EXPECT_TRUE(number.CopyValueFrom(other));
    EXPECT_EQ(number.Version(), start + 5);
}

TEST(VariableVersion, ValuesThatAreNotPlainNumbersCountEveryWrite) {
    TypedVariable<std::string> text("Name", "BT.SharedString", "a");
    const uint64_t start = text.Version();
    text.SetValue(std::string("a"));
    EXPECT_EQ(text.Version(), start + 1);
}

TEST(VariableVersion, WritesToUnnamedVariablesAreCountedTogether) {
    const uint64_t start = Variable::UnnamedWrites();
    TypedVariable<bool> named("Flag", "BT.SharedBool");
    named.SetValue(true);
    EXPECT_EQ(Variable::UnnamedWrites(), start);
    const SharedBool constant = false;
    constant.SetValue(true);
    EXPECT_EQ(Variable::UnnamedWrites(), start + 1);
}

}  // namespace
}  // namespace BT
