/*
 * Maps pausing and resuming onto LeakSanitizer's per-thread disable and enable, which must be
 * balanced, or onto empty bodies.
 */
#include "test_support/WindowLeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace Testing {
void PauseLeakCheck() { __lsan_disable(); }
void ResumeLeakCheck() { __lsan_enable(); }
}  // namespace Testing
#else
namespace Testing {
void PauseLeakCheck() {}
void ResumeLeakCheck() {}
}  // namespace Testing
#endif
