#pragma once
// Shared pieces of the economy's tests: the pump, the stand-ins of entry points, running a
// case in a fresh copy of the program (for the caches a run keeps), and the listing prefix.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/HXObject.h"
#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeLibrary.h"
#include "cloud/testing/CloudTesting.h"

namespace LatticeTesting {

inline void Pump() { Lattice::Helpers::MainThreadDispatcher::Instance()->UpdateNative(); }

// "Name<0x...>[" for a wrapper's listing.
inline std::string ListingOf(const Lattice::Types::HXObject& object, const char* name) {
    char digits[17];
    std::snprintf(digits, sizeof(digits), "%016llX", static_cast<unsigned long long>(object.Ptr()));
    return std::string(name) + "<0x" + digits + ">[";
}

// Moves the library's clock for the scope.
struct ClockOffset {
    explicit ClockOffset(const int64_t seconds) { LATTICE_NATIVE(kqEconomyDiagnostics_setClockOffset)(seconds); }
    ~ClockOffset() { LATTICE_NATIVE(kqEconomyDiagnostics_setClockOffset)(0); }
};

}  // namespace LatticeTesting

// Runs `body` (which returns an empty text on success, else what failed) in a fresh copy of
// the test program, where no cache of the run has been filled yet.
#define EXPECT_IN_FRESH_PROCESS(body)                                                     \
    EXPECT_EXIT(                                                                          \
        {                                                                                 \
            const std::string failure = (body)();                                         \
            if (!failure.empty()) std::fprintf(stderr, "FAILED: %s\n", failure.c_str());  \
            std::exit(failure.empty() ? 0 : 1);                                           \
        },                                                                                \
        testing::ExitedWithCode(0), "")
