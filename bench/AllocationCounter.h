#pragma once
// Counts the heap allocations made through operator new, so each benchmark can report
// what a steady frame allocates (it should allocate nothing).
namespace Bench {

// Allocations made since the program started.
long Allocations();

// False under AddressSanitizer, which owns operator new itself; Allocations() then stays 0.
bool CountsAllocations();

}  // namespace Bench
