#pragma once
// Counts the heap allocations made through operator new, for the tests and benchmarks that show
// a steady frame allocates nothing. Linking a program that calls Allocations() replaces its
// global operator new with a counting one (plain malloc underneath).
//
//   const long before = Testing::Allocations();
//   driver.RunFrames(30);
//   EXPECT_EQ(Testing::Allocations() - before, 0);
//
// Under AddressSanitizer, which owns operator new itself, nothing is counted: check
// CountsAllocations() and skip.
namespace Testing {

// Allocations made since the program started.
long Allocations();

// False under AddressSanitizer; Allocations() then stays 0.
bool CountsAllocations();

}  // namespace Testing
