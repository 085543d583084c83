// The replaced global operator new behind Testing::Allocations().
#include "test_support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}  // namespace

namespace Testing {
long Allocations() { return allocations.load(std::memory_order_relaxed); }
#if defined(__SANITIZE_ADDRESS__)
bool CountsAllocations() { return false; }
#else
bool CountsAllocations() { return true; }
#endif
}  // namespace Testing

#if !defined(__SANITIZE_ADDRESS__)
// These replace the global forms, so malloc and free are the matching pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(const std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* const p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](const std::size_t size) { return operator new(size); }
void operator delete(void* const p) noexcept { std::free(p); }
void operator delete[](void* const p) noexcept { std::free(p); }
void operator delete(void* const p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* const p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
