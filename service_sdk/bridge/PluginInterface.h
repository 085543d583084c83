#pragma once
// Lattice::PluginInterface: sets the native service library up once per process, lazily,
// and tears it down once, at quit or at the end of the process.
//
// Set-up hands the library its two data folders (each ending in exactly one "/"), the log
// callback, the product name, version and bundle id, then the 14 callback entry points.
// Teardown is final: set-up never runs again after it.
#include <cstdint>

namespace Lattice {

class PluginInterface {
public:
    enum class ErrorLevel : int32_t { Info = 0, Warning = 1, Error = 2, Critical = 3 };
    using DebugDelegate = void (*)(int32_t errorLevel, const char* debugString);

    // Safe to call from anywhere, any number of times; an error of set-up passes on.
    static void EnsureSetup();
    static void EnsureDestroy();

    static bool IsSetup();
    static bool IsDestroyed();

    // The log callback handed to the library: level 1 a warning, 0 information, else an error.
    static void DebugOutput(int32_t errorLevel, const char* debugString);

private:
    static void DoSetup();
    static void DoDestroy();
};

}  // namespace Lattice
